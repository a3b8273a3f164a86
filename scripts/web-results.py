#!/usr/bin/env python3
"""One line for each browser engine the page's tests ran in: its version and how its groups of
tests ended, read from ctest's JUnit report (the argument). The page's tests are named
web_page.ENGINE.GROUP; the site's (web_site.GROUP, in Chromium) and the core's (under Node.js)
get a line each."""
import collections
import glob
import subprocess
import sys
import xml.etree.ElementTree as ElementTree


def first_line(command):
    try:
        return subprocess.run(command, capture_output=True, text=True,
                              check=False).stdout.strip().splitlines()[0]
    except (OSError, IndexError):
        return ""


def webkit_version():
    """WebKitGTK's version: that of the Debian package holding the MiniBrowser."""
    for path in sorted(glob.glob("/usr/lib/*/webkit*gtk-*/MiniBrowser")):
        owner = first_line(["dpkg-query", "-S", path]).split(":")[0]
        version = first_line(["dpkg-query", "-W", "-f=${Version}", owner])
        if version:
            return "WebKitGTK " + version.split("-")[0]
    return "WebKitGTK"


def engine_names():
    return {
        "chromium": first_line(["chromium", "--version"]).split(" built on")[0] or "Chromium",
        "firefox": first_line(["firefox-esr", "--version"]).replace("Mozilla ", "") or "Firefox",
        "webkit": webkit_version(),
    }


def main(report):
    ended = collections.defaultdict(collections.Counter)
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        parts = case.get("name").split(".")
        if parts[0] == "web_page" and len(parts) > 2:
            where = parts[1]
        else:
            where = "the site in Chromium" if parts[0] == "web_site" else "the core under Node.js"
        status = case.get("status")
        ended[where][{"run": "passed", "fail": "failed", "notrun": "skipped"}.get(status, status)] += 1
    names = engine_names()
    for where in sorted(ended, key=lambda w: (w not in names, w)):
        counts = ", ".join(f"{count} {status}" for status, count in sorted(ended[where].items()))
        label = f"the page in {names[where]}" if where in names else where
        print(f"web tests, {label}: {counts}")


if __name__ == "__main__":
    main(sys.argv[1])
