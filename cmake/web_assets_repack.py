#!/usr/bin/env python3
"""Copies the baked assets for the browser build, deflating each PNG's pixels again at zlib's
highest level. The art baker's PNG writer favours speed over size; the page downloads every
byte, and the pixels (filters included) stay exactly as baked.

Usage: web_assets_repack.py SOURCE_FOLDER DESTINATION_FOLDER
"""
import pathlib
import shutil
import struct
import sys
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


class BadPng(Exception):
    pass


def chunks(data):
    at = len(SIGNATURE)
    while at < len(data):
        if at + 12 > len(data):
            raise BadPng("a chunk is cut short")
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if len(body) != length:
            raise BadPng(f"chunk {kind!r} is cut short")
        yield kind, body
        at += 12 + length


def chunk(kind, body):
    crc = zlib.crc32(kind + body) & 0xFFFFFFFF
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)


def repacked(data):
    if not data.startswith(SIGNATURE):
        raise BadPng("no PNG signature")
    parts = list(chunks(data))
    pixels = b"".join(body for kind, body in parts if kind == b"IDAT")
    if not pixels:
        raise BadPng("no IDAT chunk")
    try:
        raw = zlib.decompress(pixels)
    except zlib.error as error:
        raise BadPng(f"its pixels do not inflate ({error})") from None
    packer = zlib.compressobj(9, zlib.DEFLATED, 15, 9, zlib.Z_FILTERED)
    deflated = packer.compress(raw) + packer.flush()
    out = [SIGNATURE]
    for kind, body in parts:
        if kind == b"IDAT":
            if deflated is not None:
                out.append(chunk(b"IDAT", deflated))
                deflated = None
        else:
            out.append(chunk(kind, body))
    result = b"".join(out)
    return result if len(result) < len(data) else data


def main(argv):
    if len(argv) != 3:
        print("usage: web_assets_repack.py SOURCE_FOLDER DESTINATION_FOLDER", file=sys.stderr)
        return 2
    source, destination = pathlib.Path(argv[1]), pathlib.Path(argv[2])
    if not source.is_dir():
        print(f"web_assets_repack: {source}: not a folder", file=sys.stderr)
        return 1
    if destination.exists():
        shutil.rmtree(destination)
    for file in sorted(source.rglob("*")):
        target = destination / file.relative_to(source)
        if file.is_dir():
            target.mkdir(parents=True, exist_ok=True)
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        if file.suffix.lower() != ".png":
            shutil.copyfile(file, target)
            continue
        try:
            target.write_bytes(repacked(file.read_bytes()))
        except BadPng as error:
            print(f"web_assets_repack: {file}: {error}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
