#!/usr/bin/env python3
"""Whether a map lies under the cells on a scaled screen as it does at 100 %.

Usage: map_lines.py REFERENCE SHOT

Each argument names the files that scaled_screen.sh left: NAME.png, a screenshot with the
map shown, and NAME.txt, the map area's top-left device pixel, the cell side k in device
pixels and the painted cell's row and column. REFERENCE is the one at 100 % (k = 15).

From the reference it takes points spread over the grid: in each of 6 × 6 blocks the dark
pixel on a line (one with at least two dark pixels beside it) nearest to the block's
middle, and the white pixel nearest to it in an open area (white 4 pixels around). On the
scaled screen the picture is drawn with the factor f = k / 15 from the grid's corner, which
lies on the device pixel nearest to f × (1, 7): a pixel p of the reference covers the
device pixels from corner + f × (p - (1, 7)) on, f wide. Its middle must have a dark pixel
within one device pixel for a dark point, and only light ones there for a white point.
"""
import subprocess
import sys

AREA = (753, 757)
GRID = (1, 7)  # the grid's corner in the map area at 100 %
GRID_SIZE = 750
BLOCKS = 6
DARK = 0x40  # the brightest channel of a dark pixel at 100 %
DARK_SCALED = 0x60  # and on a scaled screen, where the line may be smoothed
LIGHT_SCALED = 0xC0


def read_shot(name):
    with open(name + ".txt") as f:
        x, y, k, row, column = map(int, f.read().split())
    width, height = (AREA[0] * k // 15 + 2, AREA[1] * k // 15 + 2)
    ppm = subprocess.run(["convert", name + ".png", "-crop", f"{width}x{height}+{x}+{y}", "+repage",
                          "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout
    _, size, _, pixels = ppm.split(b"\n", 3)
    width, height = map(int, size.split())

    def level(px, py):
        if not (0 <= px < width and 0 <= py < height):
            return 0xFF  # beyond the picture's part of the map area, which stays white
        i = 3 * (py * width + px)
        return max(pixels[i:i + 3])
    return level, k, (row, column)


def near_cell(point, cell):
    """Whether a point of the map area lies on the painted cell or close to it."""
    row, column = cell
    x, y = point[0] - GRID[0] - 15 * column, point[1] - GRID[1] - 15 * row
    return -4 <= x < 19 and -4 <= y < 19


def reference_points(level, cell):
    """The dark and the white points, one of each per block where there is one."""
    def is_dark(x, y):
        return level(x, y) <= DARK and sum(level(x + dx, y + dy) <= DARK
                                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))) >= 2

    def is_open(x, y):
        return all(level(x + dx, y + dy) == 0xFF for dx in range(-4, 5) for dy in range(-4, 5))

    side = (GRID_SIZE - 16) // BLOCKS
    dark, white = [], []
    for top in range(GRID[1] + 8, GRID[1] + 8 + BLOCKS * side, side):
        for left in range(GRID[0] + 8, GRID[0] + 8 + BLOCKS * side, side):
            middle = (left + side // 2, top + side // 2)
            block = sorted(((x, y) for y in range(top, top + side) for x in range(left, left + side)
                            if not near_cell((x, y), cell)),
                           key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)
            for found, test in ((dark, is_dark), (white, is_open)):
                found.extend(next(([p] for p in block if test(*p)), []))
    return dark, white


def scaled(point, k):
    """The device pixel, counted from the map area's corner, under the middle of a pixel at 100 %."""
    f = k / 15
    return tuple(int(round(f * g) + f * (p - g + 0.5)) for p, g in zip(point, GRID))


def main(reference, shot):
    ref_level, _, cell = read_shot(reference)
    level, k, _ = read_shot(shot)
    dark, white = reference_points(ref_level, cell)
    if len(dark) < 20 or len(white) < 10:
        sys.exit(f"the map at 100 % shows {len(dark)} points on lines and {len(white)} open ones")

    def levels_around(point):
        x, y = scaled(point, k)
        return [level(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)]
    missed = [f"line point {p} not dark at {scaled(p, k)}" for p in dark if min(levels_around(p)) > DARK_SCALED]
    missed += [f"open point {p} not light at {scaled(p, k)}" for p in white if min(levels_around(p)) < LIGHT_SCALED]
    if missed:
        sys.exit(f"{shot}, k = {k}:\n  " + "\n  ".join(missed))
    print(f"k = {k}: {len(dark)} points on lines and {len(white)} open ones in place")


if __name__ == "__main__":
    main(*sys.argv[1:])
