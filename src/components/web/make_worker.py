#!/usr/bin/python3
"""Makes the installable site's service worker from its template: the site's version, a hash of
the names and bytes of the site's files, and the files' names as the worker fetches them (the
page, index.html, as the site's own address "./"). The same files give the same worker; any
changed file, a new worker, which browsers then install in place of the old one.

make_worker.py TEMPLATE SITE WORKER FILE..."""

import hashlib
import json
import os
import sys


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__.splitlines()[-1])
    template_path, site, worker_path = sys.argv[1:4]
    names = sys.argv[4:]
    digest = hashlib.sha256()
    for name in names:
        with open(os.path.join(site, name), "rb") as f:
            content = f.read()
        # Each name and length first, so that no two lists of files hash alike.
        digest.update(f"{name}\0{len(content)}\0".encode("utf-8"))
        digest.update(content)
    addresses = ["./" if name == "index.html" else name for name in names]
    with open(template_path, encoding="utf-8") as f:
        worker = f.read()
    for placeholder, value in (('"@VERSION@"', json.dumps(digest.hexdigest()[:16])),
                               ('["@FILES@"]', json.dumps(addresses, ensure_ascii=False))):
        if worker.count(placeholder) != 1:
            sys.exit(f"make_worker.py: {placeholder} is not in the template once")
        worker = worker.replace(placeholder, value)
    with open(worker_path, "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
