#!/usr/bin/env python3
"""Renders maps to PNG so they can be looked at.

  python3 tools/mapgen/preview.py MAP.tmj OUT.png [--scale 4]
  python3 tools/mapgen/preview.py --sheet DIR OUT.png   (all map_<n>.tmj of DIR as thumbnails)
  python3 tools/mapgen/preview.py --tileset OUT.png     (the 80x16 strip Tiled shows for the tiles)
"""
import argparse
import json
import os
import struct
import sys
import zlib

COLOURS = {0: (24, 24, 28), 1: (178, 84, 40), 2: (150, 150, 160), 3: (40, 90, 200), 4: (40, 130, 50),
           5: (90, 70, 60)}
MARKS = {"player": (250, 230, 40), "bot": (230, 40, 40), "base": (255, 255, 255)}
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b) tuples."""
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def load(path):
    doc = json.load(open(path))
    tiles = next(layer for layer in doc["layers"] if layer["type"] == "tilelayer")
    objs = next(layer for layer in doc["layers"] if layer["type"] == "objectgroup")["objects"]
    w = doc["width"]
    data = [gid & 0x1FFFFFFF for gid in tiles["data"]]
    return w, [data[r * w:(r + 1) * w] for r in range(len(data) // w)], objs


def render(path, scale):
    w, rows, objs = load(path)
    img = [[COLOURS.get(k, (255, 0, 255)) for k in row for _ in range(scale)] for row in rows
           for _ in range(scale)]
    for o in objs:
        colour = MARKS.get(o.get("type", ""), (250, 140, 250))
        cx, cy = int(o["x"] / 16 * scale), int(o["y"] / 16 * scale)
        half = max(1, scale)
        for y in range(cy - half, cy + half + 1):
            for x in range(cx - half, cx + half + 1):
                if 0 <= y < len(img) and 0 <= x < len(img[0]):
                    img[y][x] = colour
    return img


def draw_number(img, x0, y0, n, colour=(255, 255, 255)):
    for k, ch in enumerate(str(n)):
        bits = DIGITS[int(ch)]
        for i, b in enumerate(bits):
            if b == "1":
                for dy in range(2):
                    for dx in range(2):
                        img[y0 + (i // 3) * 2 + dy][x0 + k * 8 + (i % 3) * 2 + dx] = colour


def sheet(folder, out, cols=10, scale=2):
    size = 82 * scale
    pad = 14
    count = 95
    lines = (count + cols - 1) // cols
    width, height = cols * (size + 4) + 4, lines * (size + pad + 4) + 4
    img = [[(10, 10, 12)] * width for _ in range(height)]
    for i in range(count):
        thumb = render(os.path.join(folder, f"map_{i + 1}.tmj"), scale)
        x0, y0 = 4 + (i % cols) * (size + 4), 4 + (i // cols) * (size + pad + 4)
        draw_number(img, x0, y0, i + 1)
        for y, row in enumerate(thumb):
            img[y0 + pad + y][x0:x0 + size] = row
    write_png(out, width, height, img)


def tileset_strip(out):
    img = [[COLOURS[k + 1] for k in range(5) for _ in range(16)] for _ in range(16)]
    write_png(out, 80, 16, img)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("paths", nargs="+")
    ap.add_argument("--sheet", action="store_true")
    ap.add_argument("--tileset", action="store_true")
    ap.add_argument("--scale", type=int, default=4)
    args = ap.parse_args(argv)
    if args.tileset:
        tileset_strip(args.paths[0])
    elif args.sheet:
        sheet(args.paths[0], args.paths[1])
    else:
        img = render(args.paths[0], args.scale)
        write_png(args.paths[1], len(img[0]), len(img), img)


if __name__ == "__main__":
    main(sys.argv[1:])
