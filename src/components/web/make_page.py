#!/usr/bin/python3
"""Makes the program's page: one HTML file that holds the module's script (with the module
inside it) and the page's style, and whose Content-Security-Policy allows exactly those two and
the compiling of the module, nothing else.

With --site REGISTER, the page of the installable site (site/index.html): the same page, which
also runs the script REGISTER, which names the site's manifest and registers its service worker;
its policy allows, besides, that script, and the manifest, its icons and a worker from the page's
own origin.

make_page.py SCRIPT STYLE PAGE [--site REGISTER]"""

import base64
import hashlib
import sys


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def main():
    arguments = sys.argv[1:]
    if len(arguments) not in (3, 5) or (len(arguments) == 5 and arguments[3] != "--site"):
        sys.exit(__doc__.splitlines()[-1])
    script_path, style_path, page_path = arguments[:3]
    script = read(script_path)
    style = read(style_path)
    register = read(arguments[4]) if len(arguments) == 5 else None
    # An element's text ends at its closing tag, whatever comes before.
    scripts = [script] if register is None else [script, register]
    if any("</script" in s.lower() for s in scripts) or "</style" in style.lower():
        sys.exit("make_page.py: a closing tag inside a script or the style")
    policy = [
        "default-src 'none'",
        "script-src " + " ".join(source_hash(s) for s in scripts) + " 'wasm-unsafe-eval'",
        "style-src " + source_hash(style),
        "img-src 'none'",
        "connect-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ]
    if register is not None:
        # The manifest's icons load as the page's images do.
        policy[policy.index("img-src 'none'")] = "img-src 'self'"
        policy += ["manifest-src 'self'", "worker-src 'self'"]
    script_elements = "".join(f"<script>{s}</script>\n" for s in scripts)
    page = f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="{"; ".join(policy)}">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Form1</title>
<style>{style}</style>
</head>
<body>
<noscript><p>The program runs with JavaScript and WebAssembly.</p></noscript>
{script_elements}</body>
</html>
"""
    with open(page_path, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
