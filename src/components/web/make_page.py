#!/usr/bin/python3
"""Makes the program's page: one HTML file that holds the module's script (with the module
inside it) and the page's style, and whose Content-Security-Policy allows exactly those two and
the compiling of the module, nothing else.

make_page.py SCRIPT STYLE PAGE"""

import base64
import hashlib
import sys


def source_hash(text):
    digest = hashlib.sha256(text.encode("utf-8")).digest()
    return "'sha256-" + base64.b64encode(digest).decode("ascii") + "'"


def main():
    script_path, style_path, page_path = sys.argv[1:4]
    with open(script_path, encoding="utf-8") as f:
        script = f.read()
    with open(style_path, encoding="utf-8") as f:
        style = f.read()
    # An element's text ends at its closing tag, whatever comes before.
    if "</script" in script.lower() or "</style" in style.lower():
        sys.exit("make_page.py: a closing tag inside the script or the style")
    policy = "; ".join([
        "default-src 'none'",
        "script-src " + source_hash(script) + " 'wasm-unsafe-eval'",
        "style-src " + source_hash(style),
        "img-src 'none'",
        "connect-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    page = f"""<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="{policy}">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Form1</title>
<style>{style}</style>
</head>
<body>
<noscript><p>The program runs with JavaScript and WebAssembly.</p></noscript>
<script>{script}</script>
</body>
</html>
"""
    with open(page_path, "w", encoding="utf-8") as f:
        f.write(page)


if __name__ == "__main__":
    main()
