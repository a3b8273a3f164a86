"""The installable site (build/web/site/) in a real browser, served from this machine by a static
web server the test starts and stops itself: installable at a host's root and at a path below
it, working with the server stopped once visited, and showing a page published anew after one
reload.

MC_SITE names the site's folder; python3 site_test.py [TestClass ...]"""

import functools
import http.server
import json
import os
import re
import shutil
import socket
import struct
import tempfile
import threading
import unittest
import urllib.request

import browser
from page_test import CAPTION, PageTest

# Where the site is published on the host: its root, and a school's path below it.
PATHS = ["/", "/school/pi/"]
TITLE = CAPTION
# What tells a page published anew from the page built.
MARK = '<meta name="description" content="published anew">'


class Host:
    """A static web server on 127.0.0.1 publishing a copy of the site at each of PATHS, stopped and
    started again at the same address as a host going off line and back."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="mc-site-")
        for path in PATHS:
            shutil.copytree(os.environ["MC_SITE"], self.folder + path, dirs_exist_ok=True)
        self.port = 0
        self.server = None

    def start(self):
        handler = functools.partial(StaticHostHandler, directory=self.folder)
        self.server = Server(("127.0.0.1", self.port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        if self.server is not None:
            self.server.shutdown()
            self.server.server_close()
            self.server.close_connections()
            self.server = None

    def remove(self):
        self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def url(self, path, name=""):
        return "http://127.0.0.1:%d%s%s" % (self.port, path, name)

    def publish(self, path, name, change):
        """Replaces a file of the copy at path by change(its text), as a new upload would."""
        file = self.folder + path + name
        with open(file, encoding="utf-8") as f:
            text = f.read()
        changed = change(text)
        assert changed != text, "the change changes nothing"
        with open(file, "w", encoding="utf-8") as f:
            f.write(changed)
        # Uploaded later than the file it replaces, by the server's clock, which counts seconds.
        later = os.stat(file).st_mtime + 10
        os.utime(file, (later, later))


class Server(http.server.ThreadingHTTPServer):
    """A server that, stopped, also closes the connections it has taken: a browser opens some
    ahead of its requests and would otherwise still be answered over them."""

    def __init__(self, *arguments):
        self.connections = set()
        self.connections_lock = threading.Lock()
        super().__init__(*arguments)

    def process_request(self, request, client_address):
        with self.connections_lock:
            self.connections.add(request)
        super().process_request(request, client_address)

    def shutdown_request(self, request):
        with self.connections_lock:
            self.connections.discard(request)
        super().shutdown_request(request)

    def close_connections(self):
        with self.connections_lock:
            connections = list(self.connections)
        for connection in connections:
            try:
                connection.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass


class StaticHostHandler(http.server.SimpleHTTPRequestHandler):
    """Answers as static hosts do (GitHub Pages, for one): each file with its type, and with leave
    to keep it for ten minutes, so that only a worker that asks past the browser's HTTP cache
    sees a page published anew at once."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".webmanifest": "application/manifest+json", ".js": "text/javascript"}

    def end_headers(self):
        self.send_header("Cache-Control", "max-age=600")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class SiteTest(PageTest):
    def setUp(self):
        self.host = Host()
        self.host.start()
        self.addCleanup(self.host.remove)

    def visit(self, url):
        """Opens the page at url and waits for the program and for the copy's own worker, which on
        a first visit has kept the site's files before it takes the page over. (A copy at the
        host's root has a worker whose scope holds every other copy's page too: it may control a
        page below it at once, long before that copy's own worker has kept its files.)"""
        self.driver.get(url)
        self.wait_for_the_program()
        browser.wait_until(lambda: self.driver.execute_script(
            "const worker = navigator.serviceWorker.controller;"
            "return worker !== null && worker.scriptURL === new URL('sw.js', location.href).href"),
            "the copy's own worker to take the page")

    def reload(self):
        self.driver.refresh()
        self.wait_for_the_program()

    def wait_for_the_program(self):
        browser.wait_until(lambda: self.driver.execute_script(
            "return document.activeElement !== null && document.activeElement.id === 'Edit1'"),
            "the window, with the focus in Edit1")

    def assert_a_run_gives_results(self):
        area, pi = self.run_with("100", "999")
        self.assertRegex(pi, r"^[23]\.\d+$")
        self.assertAlmostEqual(float(area), 10000 * float(pi), delta=1e-6 * float(area))

    def cache_names(self):
        return self.driver.execute_async_script(
            "caches.keys().then(arguments[arguments.length - 1])")

    def shows_the_page_published_anew(self):
        return self.driver.execute_script(
            "return document.querySelector('meta[name=description]') !== null")

    def severe_messages(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]


class Installable(SiteTest):
    def test_installable_at_the_root_and_below_it(self):
        for path in PATHS:
            with self.subTest(path=path):
                base = self.host.url(path)
                self.visit(base)
                self.assertEqual(self.driver.execute_cdp_cmd(
                    "Page.getInstallabilityErrors", {})["installabilityErrors"], [])
                manifest = self.driver.execute_cdp_cmd("Page.getAppManifest", {})
                self.assertEqual(manifest["url"], base + "manifest.webmanifest")
                self.assertEqual(manifest["errors"], [])
                data = json.loads(manifest["data"])
                self.assertEqual((data["name"], data["display"]), ("Monte Carlo π", "standalone"))
                # Without an id of its own, the app is its start address: each copy an app.
                self.assertEqual(self.driver.execute_cdp_cmd("Page.getAppId", {})["appId"], base)
                scope = self.driver.execute_async_script(
                    "navigator.serviceWorker.ready.then("
                    " r => arguments[arguments.length - 1](r.scope))")
                self.assertEqual(scope, base)
                self.assertEqual(self.driver.title, TITLE)
                self.assert_a_run_gives_results()
                self.assertEqual(self.severe_messages(), [])

    def test_icons_are_served_at_their_stated_sizes(self):
        base = self.host.url("/school/pi/")
        with urllib.request.urlopen(base + "manifest.webmanifest") as response:
            icons = json.load(response)["icons"]
        purposes = set()
        for icon in icons:
            with self.subTest(icon=icon["src"]):
                with urllib.request.urlopen(base + icon["src"]) as response:
                    content = response.read()
                purposes.add(icon.get("purpose", "any"))
                if icon["type"] == "image/svg+xml":
                    self.assertEqual(icon["sizes"], "any")
                    self.assertIn(b"<svg", content)
                    continue
                self.assertEqual(content[:8], b"\x89PNG\r\n\x1a\n")
                width, height = struct.unpack(">II", content[16:24])
                self.assertEqual("%dx%d" % (width, height), icon["sizes"])
        self.assertEqual(purposes, {"any", "maskable"})

    def test_the_policy_allows_only_the_page_its_manifest_and_its_worker(self):
        self.visit(self.host.url("/"))
        policy = self.driver.execute_script(
            "return document.querySelector('meta[http-equiv=\"Content-Security-Policy\"]')"
            ".content")
        directives = dict(d.strip().split(" ", 1) for d in policy.split(";"))
        self.assertEqual(directives["default-src"], "'none'")
        self.assertEqual(directives["manifest-src"], "'self'")
        self.assertEqual(directives["worker-src"], "'self'")
        self.assertEqual(directives["img-src"], "'self'")
        self.assertEqual(directives["connect-src"], "'none'")
        self.assertRegex(directives["script-src"],
                         r"^'sha256-[A-Za-z0-9+/=]+' 'sha256-[A-Za-z0-9+/=]+' 'wasm-unsafe-eval'$")
        self.assertNotIn("unsafe-inline", policy)
        self.assertNotIn("'unsafe-eval'", policy)


class Offline(SiteTest):
    def test_once_visited_each_copy_runs_with_the_server_stopped(self):
        for path in PATHS:
            self.visit(self.host.url(path))
        self.host.stop()
        for path in PATHS:
            with self.subTest(path=path):
                self.driver.get(self.host.url(path))
                self.reload()
                self.assertEqual(self.driver.title, TITLE)
                self.assert_a_run_gives_results()
        # The installed app starts at its start address; the page's second name is the same page.
        self.driver.get(self.host.url("/school/pi/", "index.html"))
        self.wait_for_the_program()


class Update(SiteTest):
    def test_a_page_published_anew_is_shown_after_one_reload_and_kept(self):
        base = self.host.url("/school/pi/")
        self.visit(base)
        self.host.publish("/school/pi/", "index.html",
                          lambda page: page.replace("</title>", "</title>" + MARK))
        self.reload()
        self.assertTrue(self.shows_the_page_published_anew())
        self.host.stop()
        self.reload()
        self.assertTrue(self.shows_the_page_published_anew())
        self.assert_a_run_gives_results()

    def test_a_new_version_takes_over_and_deletes_its_copys_older_caches(self):
        for path in PATHS:
            self.visit(self.host.url(path))
        before = set(self.cache_names())
        self.assertEqual(len(before), len(PATHS), before)
        # A new build: a changed page and manifest, and the worker naming a new version.
        self.host.publish("/", "index.html",
                          lambda page: page.replace("</title>", "</title>" + MARK))
        self.host.publish("/", "manifest.webmanifest", lambda manifest: manifest.replace(
            '"description": "', '"description": "Anew: '))
        self.host.publish("/", "sw.js", lambda worker: re.sub(
            r'const version = "([0-9a-f]+)"', r'const version = "\g<1>2"', worker))
        self.driver.get(self.host.url("/"))
        self.wait_for_the_program()
        self.assertTrue(self.shows_the_page_published_anew())
        root_prefix = "monte-carlo-pi %s " % self.host.url("/")
        old_root = {name for name in before if name.startswith(root_prefix)}
        browser.wait_until(lambda: (set(self.cache_names()) - before)
                           and not (set(self.cache_names()) & old_root),
                           "the new worker's cache in place of the old one")
        after = set(self.cache_names())
        self.assertEqual(len(after), len(PATHS), after)
        # The other copy's cache stays.
        self.assertEqual(after - {n for n in after if n.startswith(root_prefix)}, before - old_root)
        self.host.stop()
        self.reload()
        self.assertTrue(self.shows_the_page_published_anew())
        manifest = json.loads(self.driver.execute_cdp_cmd("Page.getAppManifest", {})["data"])
        self.assertTrue(manifest["description"].startswith("Anew: "), manifest["description"])
        self.assert_a_run_gives_results()


class FromDisk(PageTest):
    """The site's page opened from disk: the program runs, and no worker is asked for."""

    def setUp(self):
        self.driver.get("file://" + os.path.abspath(os.path.join(os.environ["MC_SITE"],
                                                                 "index.html")))

    def test_runs_without_a_worker_and_without_errors(self):
        browser.wait_until(lambda: self.driver.execute_script(
            "return document.activeElement !== null && document.activeElement.id === 'Edit1'"),
            "the window, with the focus in Edit1")
        area, pi = self.run_with("100", "999")
        self.assertRegex(pi, r"^[23]\.\d+$")
        self.assertEqual(self.driver.execute_script("return navigator.serviceWorker ?"
                                                    " navigator.serviceWorker.controller : null"),
                         None)
        messages = [entry["message"] for entry in self.driver.get_log("browser")
                    if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(messages, [])


if __name__ == "__main__":
    unittest.main()
