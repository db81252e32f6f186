#!/usr/bin/env python3
"""Draws the program's icon: icon/zellora.svg, the PNGs icon/zellora-<size>.png and the
Windows icon icon/zellora.ico made of them.

    python3 desktop/make-icon.py

The picture is a piece of the program's own window: a map (sea and a coast) under
a grid of cells, one cell painted yellow as the sun is painted, one white cell
holding a high-pressure mark "H". It is laid out on a 16 x 16 pixel grid, every
edge on a whole pixel, so that the 16 px icon is sharp and each line stays one
pixel wide there; the larger sizes are the same shapes scaled up. The PNGs come
from rsvg-convert (Debian package librsvg2-bin).
"""
import os
import struct
import subprocess

SIZES = (16, 24, 32, 48, 64, 128, 256)

SEA = "#cfe8f8"
LAND = "#9fd48a"
COAST = "#4f8f3c"
GRID = "#5d7487"
FRAME = "#2c5577"
SUN = "#f7c52b"
CELL = "#ffffff"
MARK = "#1b4fb5"

# A continent in the north-west whose coast runs through the two cells that show the map.
LAND_OUTLINE = [(0, 0), (12, 0), (11, 2), (13, 4), (10, 5), (9, 8), (6, 9), (4, 10),
                (5, 12), (2, 13), (0, 12)]

# Cells of the 2 x 2 grid: the grid line lies on pixel 7, inside a one-pixel frame.
LEFT, RIGHT = (1, 6), (8, 7)  # first pixel and width of each column (rows alike)

# "H" in the bottom-right cell, five pixels square, one-pixel strokes.
MARK_PIXELS = [(9, 9, 1, 5), (13, 9, 1, 5), (10, 11, 3, 1)]


def rect(x, y, w, h, fill):
    return f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"/>'


def svg():
    land = " ".join(f"{x},{y}" for x, y in LAND_OUTLINE)
    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">',
        '  <clipPath id="inside"><rect x="0" y="0" width="16" height="16" rx="2.5"/></clipPath>',
        '  <g clip-path="url(#inside)">',
        rect(0, 0, 16, 16, SEA),
        f'  <polygon points="{land}" fill="{LAND}" stroke="{COAST}" stroke-width="0.5"'
        ' stroke-linejoin="round"/>',
        rect(LEFT[0], LEFT[0], LEFT[1], LEFT[1], SUN),
        rect(RIGHT[0], RIGHT[0], RIGHT[1], RIGHT[1], CELL),
        *(rect(x, y, w, h, MARK) for x, y, w, h in MARK_PIXELS),
        rect(7, 1, 1, 14, GRID),
        rect(1, 7, 14, 1, GRID),
        '  </g>',
        f'  <rect x="0.5" y="0.5" width="15" height="15" rx="2" fill="none" stroke="{FRAME}"/>',
        '</svg>',
    ]
    return "\n".join(parts) + "\n"


def write_ico(path, pngs):
    """A Windows icon file holding the PNGs as they are (Windows Vista and later read
    PNG entries of every size); 256 is written as 0 in the one-byte size fields."""
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = len(header) + 16 * len(pngs)
    entries, data = b"", b""
    for size, png in pngs:
        side = 0 if size == 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(png), offset + len(data))
        data += png
    with open(path, "wb") as f:
        f.write(header + entries + data)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icon")
    os.makedirs(folder, exist_ok=True)
    scalable = os.path.join(folder, "zellora.svg")
    with open(scalable, "w", encoding="utf-8") as f:
        f.write(svg())
    for size in SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        os.path.join(folder, f"zellora-{size}.png"), scalable], check=True)
    pngs = []
    for size in (16, 24, 32, 48, 64, 256):
        with open(os.path.join(folder, f"zellora-{size}.png"), "rb") as f:
            pngs.append((size, f.read()))
    write_ico(os.path.join(folder, "zellora.ico"), pngs)


if __name__ == "__main__":
    main()
