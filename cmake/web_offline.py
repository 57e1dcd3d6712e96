#!/usr/bin/env python3
"""Finishes the page's folder for offline play and for servers that send brotli.

web_offline.py SITE TEMPLATE

Writes SITE/service_worker.js from TEMPLATE with the list of the page's files and a build stamp
(a digest of their names and contents, so any change to the page makes a new worker, which the
browser installs), and a brotli copy (FILE.br) beside each file that compresses, made again only
when the file is newer than its copy.
"""
import hashlib
import json
import os
import subprocess
import sys

WORKER = "service_worker.js"
# Already compressed: a brotli copy would save nothing.
KEPT_AS_THEY_ARE = (".png",)


def page_files(site):
    return sorted(
        name
        for name in os.listdir(site)
        if os.path.isfile(os.path.join(site, name)) and not name.endswith(".br") and name != WORKER
    )


def stamp(site, files, template):
    digest = hashlib.sha256(template.encode())
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as file:
            digest.update(hashlib.sha256(file.read()).digest())
    return digest.hexdigest()[:16]


def write_worker(site, template_path):
    with open(template_path, encoding="utf-8") as file:
        template = file.read()
    files = page_files(site)
    worker = template.replace("@BUILD@", stamp(site, files, template)).replace(
        "@FILES@", json.dumps(files))
    path = os.path.join(site, WORKER)
    with open(path + ".part", "w", encoding="utf-8") as file:
        file.write(worker)
    os.replace(path + ".part", path)


def write_brotli_copies(site):
    for name in os.listdir(site):
        if name.endswith(".br") and not os.path.exists(os.path.join(site, name[:-3])):
            os.remove(os.path.join(site, name))
    for name in page_files(site) + [WORKER]:
        if name.endswith(KEPT_AS_THEY_ARE):
            continue
        source = os.path.join(site, name)
        copy = source + ".br"
        if os.path.exists(copy) and os.path.getmtime(copy) >= os.path.getmtime(source):
            continue
        subprocess.run(["brotli", "--force", "--best", "--output=" + copy, source], check=True)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web_offline.py SITE TEMPLATE")
    site, template = sys.argv[1:]
    write_worker(site, template)
    write_brotli_copies(site)


if __name__ == "__main__":
    main()
