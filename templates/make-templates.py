#!/usr/bin/env python3
"""Writes the five prepared weather drawings of the "Vorlagen" menu.

    python3 templates/make-templates.py                  # the five .txt files
    python3 templates/make-templates.py --preview DIR    # also DIR/<name>.png

Each drawing is described in the coordinates of its map (degrees of longitude
and latitude, or kilometres for the town plan of Floeha), carried through the
same projection as the map picture (the parameters of resources/mapmaker/*.js;
keep them in step when a picture is remade) and the placement the program gives
the picture, and turned into cells: 50 x 50 cells of 15 x 15 pixels, the cell
in column c and row r covering x 15c+1..15c+15 and y 15r+7..15r+21 of the
753 x 757 map area.

The files are written exactly as the program saves a drawing, so opening a
template and saving it again gives the same bytes: line 1 the region number,
then one word per cell in row-major order, Windows-1252, every line ended by
CR LF. Marks are written as "H" and "T"; they come back as letters over the
map, without a fill of their own.

--preview composes what the program shows: the map picture scaled
nearest-neighbour into the map area, the painted cells as opaque squares and
the marks as bold letters at each cell's top-left. The script needs only
Python 3's standard library; --preview also needs ImageMagick's `convert`.
"""
import argparse
import math
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
MAPS = os.path.join(HERE, '..', 'resources', 'maps')

CELLS = 50
CELL_PX = 15
AREA_W, AREA_H = 753, 757

# The palette's colours as they are written to a map file, and their RGB for
# the preview. Only the colours the drawings use are listed.
RGB = {
    'Navy': '#000080', 'Violett': '#800080', 'Grau': '#c0c0c0', 'Rot': '#ff0000',
    'Gelb': '#ffff00', 'Dublau': '#0000ff', 'T\u00fcrkis': '#00ffff',
}
EMPTY = 'Wei\u00df'
RAIN, HEAVY = 'Dublau', 'Navy'
COLD, SUN = 'T\u00fcrkis', 'Gelb'
COLD_FRONT, WARM_FRONT, OCCLUSION = 'Dublau', 'Rot', 'Violett'
ISOBAR = 'Grau'


# --- Projections, as the map pictures were drawn --------------------------

def laea(lon0, lat0):
    """Lambert azimuthal equal-area on the sphere, km around (lon0, lat0)."""
    rad = math.pi / 180
    sin0, cos0 = math.sin(lat0 * rad), math.cos(lat0 * rad)

    def project(lon, lat):
        lam, phi = (lon - lon0) * rad, lat * rad
        k = math.sqrt(2 / (1 + sin0 * math.sin(phi) + cos0 * math.cos(phi) * math.cos(lam)))
        return (6371 * k * math.cos(phi) * math.sin(lam),
                6371 * k * (cos0 * math.sin(phi) - sin0 * math.cos(phi) * math.cos(lam)))
    return project


def equal_earth(lon, lat):
    a1, a2, a3, a4 = 1.340264, -0.081106, 0.000893, 0.003796
    m = math.sqrt(3) / 2
    t = math.asin(m * math.sin(math.radians(lat)))
    t2 = t * t
    t6 = t2 * t2 * t2
    x = math.radians(lon) * math.cos(t) / (m * (a1 + 3 * a2 * t2 + t6 * (7 * a3 + 9 * a4 * t2)))
    return x, t * (a1 + a2 * t2 + t6 * (a3 + a4 * t2))


def framed(project, centre, px_per_unit, cx, cy):
    """Projected units (y up) to picture pixels (y down), centre at (cx, cy)."""
    x0, y0 = project(*centre)
    return lambda lon, lat: (cx + (project(lon, lat)[0] - x0) * px_per_unit,
                             cy - (project(lon, lat)[1] - y0) * px_per_unit)


class Map:
    """A map picture: its file, how a point lands on it, and where the
    program draws it in the map area (drawn rectangle, nearest-neighbour)."""

    def __init__(self, region, picture, size, to_picture, left, top, drawn):
        self.region, self.picture, self.size = region, picture, size
        self.to_picture = to_picture
        self.left, self.top, self.drawn = left, top, drawn

    def to_area(self, a, b):
        px, py = self.to_picture(a, b)
        return (self.left + px * self.drawn[0] / self.size[0],
                self.top + py * self.drawn[1] / self.size[1])


WELT = Map(0, 'welt.jpg', (848, 465),
           framed(equal_earth, (0, 0), 736 / (2 * equal_earth(180, 0)[0]), 432, 232),
           -56, 136, (848, 465))
EUROPA = Map(1, 'europa.jpg', (753, 808),
             framed(laea(10, 52), (12, 53.5), 1 / 6.4, 6 + 741 / 2, 6 + 745 / 2),
             0, 0, (753, 808))
DEUTSCHLAND = Map(2, 'deutschland.jpg', (1012, 1246),
                  framed(laea(10.4, 51.2), (10.45, 51.15), 1 / 0.95, 485, 700),
                  0, -155, (769, 948))
SACHSEN = Map(3, 'sachsen.jpg', (929, 775),
              framed(laea(13.45, 50.93), (13.45, 50.93), 3.85, 464, 395),
              1, 67, (752, 627))
# The town plan counts kilometres east and north of the rivers' confluence.
FLOEHA = Map(4, 'floeha.jpg', (1265, 861),
             lambda east, north: (650 + east * 160, 430 - north * 160),
             -23, 121, (780, 530))


# --- Drawing on cells ------------------------------------------------------

def cell_centre(index):
    row, col = divmod(index, CELLS)
    return CELL_PX * col + 8, CELL_PX * row + 14


def cell_at(x, y):
    if not (1 <= x < 1 + CELLS * CELL_PX and 7 <= y < 7 + CELLS * CELL_PX):
        return None
    return int((y - 7) // CELL_PX) * CELLS + int((x - 1) // CELL_PX)


def inside(x, y, polygon):
    hit = False
    for (x1, y1), (x2, y2) in zip(polygon, polygon[1:] + polygon[:1]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


class Drawing:
    """The cells of one template; later strokes paint over earlier ones."""

    def __init__(self, name, map_):
        self.name, self.map = name, map_
        self.cells = [EMPTY] * (CELLS * CELLS)

    def area(self, word, outline):
        """Fills the cells whose centre lies inside the outline (map points)."""
        polygon = [self.map.to_area(*p) for p in outline]
        for i in range(len(self.cells)):
            if inside(*cell_centre(i), polygon):
                self.cells[i] = word

    def disc(self, word, centre, radius, hole=-1.0):
        """Fills the cells within radius cells of the cell of a map point, but
        not within hole cells of it (so a hole gives a ring). Centred on whole
        cells, so that discs and rings come out round."""
        row, col = divmod(cell_at(*self.map.to_area(*centre)), CELLS)
        for i in range(len(self.cells)):
            r, c = divmod(i, CELLS)
            if hole < math.hypot(r - row, c - col) <= radius:
                self.cells[i] = word

    def isobars(self, centre, radii):
        """Grey rings around the cell of a map point, each radius in cells."""
        for radius in radii:
            self.disc(ISOBAR, centre, radius + 0.5, radius - 0.5)

    def rays(self, word, centre, start, end):
        """Eight straight rays of cells from the cell of a map point, along
        the rows, the columns and the diagonals, from start to end cells
        away (measured along the ray)."""
        row, col = divmod(cell_at(*self.map.to_area(*centre)), CELLS)
        for dr, dc in [(0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0), (-1, 1)]:
            for t in range(math.ceil(start / math.hypot(dr, dc)),
                           math.floor(end / math.hypot(dr, dc)) + 1):
                if 0 <= row + t * dr < CELLS and 0 <= col + t * dc < CELLS:
                    self.cells[(row + t * dr) * CELLS + col + t * dc] = word

    def front(self, word, points):
        """A weather front along the polyline (map points): a thin line of
        cells with a tooth on every fourth of them on the line's left, as seen
        along it; so a front is drawn with the side it moves to on its left."""
        pts = [self.map.to_area(*p) for p in points]
        line = []  # (row, col, tooth's row offset, tooth's column offset)
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            length = math.hypot(x2 - x1, y2 - y1)
            dr, dc = round(-(x2 - x1) / length), round((y2 - y1) / length)
            for s in range(int(length / 2) + 1):
                i = cell_at(x1 + (x2 - x1) * s * 2 / length, y1 + (y2 - y1) * s * 2 / length)
                if i is None or (line and line[-1][:2] == divmod(i, CELLS)):
                    continue
                row, col = divmod(i, CELLS)
                # A cell that the next one touches diagonally only thickens the step.
                if len(line) > 1 and max(abs(line[-2][0] - row), abs(line[-2][1] - col)) == 1:
                    line.pop()
                line.append((row, col, dr, dc))
        for k, (row, col, dr, dc) in enumerate(line):
            self.cells[row * CELLS + col] = word
            if k % 4 == 2 and 0 <= row + dr < CELLS and 0 <= col + dc < CELLS:
                self.cells[(row + dr) * CELLS + col + dc] = word

    def mark(self, letter, at):
        self.cells[cell_at(*self.map.to_area(*at))] = letter

    def file_bytes(self):
        lines = [str(self.map.region)] + self.cells
        return b''.join(line.encode('cp1252') + b'\r\n' for line in lines)

    def preview(self, path):
        draw = ['-font', 'DejaVu-Sans-Bold', '-pointsize', '11']
        for i, word in enumerate(self.cells):
            row, col = divmod(i, CELLS)
            x, y = CELL_PX * col + 1, CELL_PX * row + 7
            if word in ('H', 'T'):
                draw += ['-fill', 'black', '-draw', f"text {x + 1},{y + 10} '{word}'"]
            elif word != EMPTY:
                draw += ['-fill', RGB[word], '-draw', f'rectangle {x},{y} {x + 14},{y + 14}']
        m = self.map
        subprocess.run(['convert', '-size', f'{AREA_W}x{AREA_H}', 'xc:white',
                        '(', os.path.join(MAPS, m.picture), '-colorspace', 'sRGB',
                        '-sample', f'{m.drawn[0]}x{m.drawn[1]}!', ')',
                        '-geometry', f'{m.left:+d}{m.top:+d}', '-composite', *draw, path],
                       check=True)


# --- The five drawings -----------------------------------------------------

def wetter_welt():
    d = Drawing('wetter_welt.txt', WELT)
    # A day in the northern winter. Cold: Greenland, Canada and Siberia, where
    # the Siberian high sits, and Antarctica.
    d.area(COLD, [(-50, 60), (-43, 60), (-35, 65), (-22, 70), (-20, 76), (-18, 81), (-35, 83.5),
                  (-60, 82), (-72, 78), (-66, 76), (-58, 75), (-54, 70), (-52, 65)])
    d.area(COLD, [(-165, 62), (-140, 60), (-120, 56), (-100, 53), (-85, 52), (-75, 54),
                  (-62, 58), (-62, 64), (-75, 75), (-90, 82), (-120, 78), (-160, 72)])
    d.area(COLD, [(40, 64), (60, 58), (80, 52), (95, 46), (110, 46), (125, 50), (140, 56),
                  (160, 60), (180, 64), (180, 72), (140, 75), (110, 78), (80, 77), (60, 72),
                  (40, 70)])
    d.area(COLD, [(-180, -72), (-90, -72), (0, -70), (90, -67), (180, -72), (180, -90),
                  (-180, -90)])
    # Sun: the deserts under the subtropical highs.
    d.area(SUN, [(-16, 20), (-14, 26), (-8, 30), (0, 31), (10, 31), (20, 31), (30, 30),
                 (33, 24), (32, 20), (22, 16), (10, 16), (0, 16), (-10, 17)])
    d.area(SUN, [(36, 28), (43, 30), (50, 27), (56, 23), (53, 18), (45, 16), (40, 20)])
    d.area(SUN, [(116, -22), (125, -19), (135, -20), (142, -23), (143, -30), (135, -32),
                 (125, -30), (117, -28)])
    d.area(SUN, [(-118, 35), (-110, 37), (-104, 34), (-104, 28), (-110, 27), (-116, 30)])
    d.area(SUN, [(12, -17), (22, -17), (25, -24), (21, -29), (15, -29), (12, -22)])
    # Rain: the tropical rain belt, south of the equator in this season, over
    # the Amazon, the Congo and Indonesia, and the storm tracks of the
    # northern oceans.
    d.area(RAIN, [(-78, 2), (-68, 5), (-55, 4), (-48, 0), (-45, -4), (-55, -8), (-68, -10),
                  (-77, -5)])
    d.area(HEAVY, [(-70, 0), (-60, 1), (-56, -4), (-66, -6)])
    d.area(RAIN, [(8, 5), (20, 6), (30, 4), (31, -4), (25, -8), (14, -7), (9, -2)])
    d.area(HEAVY, [(14, 2), (24, 3), (26, -3), (16, -4)])
    d.area(RAIN, [(95, 6), (105, 8), (120, 8), (130, 3), (145, -2), (150, -8), (135, -9),
                  (115, -9), (100, -4)])
    d.area(RAIN, [(-30, 52), (-20, 58), (-10, 60), (-5, 55), (-12, 50), (-25, 48)])
    d.area(RAIN, [(-165, 45), (-150, 50), (-140, 55), (-155, 57), (-170, 50)])
    # The pressure centres of the season.
    for letter, at in [('H', (-30, 36)),      # Azores
                       ('H', (-140, 33)),     # North Pacific
                       ('H', (-10, -28)),     # South Atlantic (St. Helena)
                       ('H', (-100, -32)),    # South Pacific
                       ('H', (80, -30)),      # Indian Ocean (Mascarene)
                       ('H', (98, 50)),       # Siberia
                       ('T', (-22, 62)),      # Iceland
                       ('T', (-172, 53)),     # Aleutians
                       ('T', (30, -55)),      # Southern Ocean
                       ('T', (130, -55))]:
        d.mark(letter, at)
    return d


def zyklone_europa():
    d = Drawing('zyklone_europa.txt', EUROPA)
    # Isobars first: the fronts and marks lie on top of them.
    d.isobars((15, 63.5), (3, 6))
    d.isobars((-21, 63), (3,))
    d.isobars((28, 49.5), (3,))
    # The older cyclone over Scandinavia, occluded, its fronts reaching from
    # Russia to the Bay of Biscay.
    d.front(OCCLUSION, [(15, 63.5), (19, 62), (23, 60)])
    d.front(WARM_FRONT, [(23, 60), (28, 58), (33, 56), (38, 54)])
    d.front(COLD_FRONT, [(23, 60), (19, 57), (14, 54.5), (9, 52.5), (4, 50.5), (-1, 48.5),
                         (-6, 46.5), (-12, 45)])
    # The young cyclone near Iceland, its warm sector over the sea.
    d.front(OCCLUSION, [(-21, 63), (-17, 61), (-14, 59.5)])
    d.front(WARM_FRONT, [(-14, 59.5), (-10, 58), (-6, 56.5), (-3, 55)])
    d.front(COLD_FRONT, [(-14, 59.5), (-17, 56), (-20, 52.5), (-23, 49), (-25, 46)])
    d.mark('T', (15, 63.5))
    d.mark('T', (-21, 63))
    d.mark('H', (-14, 41))     # the Azores high reaching in over the Atlantic
    d.mark('H', (28, 49.5))    # a high over eastern Europe
    return d


def druckgebiete_dtl():
    d = Drawing('druckgebiete_dtl.txt', DEUTSCHLAND)
    # A low over Mecklenburg with rain along the Oder, a high over Bavarian
    # Swabia with sunshine, the isobars around both, and a weak low over the
    # Ruhr.
    low, high, weak = (13.1, 53.8), (10.95, 48.45), (6.8, 51.65)
    d.area(RAIN, [(13.5, 53.6), (14.4, 53.8), (15.2, 53.2), (15.3, 52.4), (14.8, 51.9),
                  (14.0, 52.1), (13.7, 52.75), (13.3, 53.15)])
    d.area(HEAVY, [(14.0, 53.25), (14.7, 53.2), (14.9, 52.5), (14.5, 52.25), (14.05, 52.7)])
    d.disc(SUN, high, 2.3)
    d.isobars(low, (3, 6))
    d.isobars(high, (4, 7))
    d.isobars(weak, (2,))
    d.mark('T', low)
    d.mark('H', high)
    d.mark('T', weak)
    return d


def regen_sachsen():
    d = Drawing('regen_sachsen.txt', SACHSEN)
    moderate, heavy, extreme = 'T\u00fcrkis', 'Dublau', 'Navy'
    # A low over Bohemia pushes moist air against the Erzgebirge: heavy rain
    # along the ridge from the Vogtland to the Saxon Switzerland, the worst
    # of it in the eastern Erzgebirge south of Dresden.
    d.isobars((14.45, 50.35), (2,))
    cells = [  # centre, radii in cells of moderate, heavy and extreme rain
        ((12.45, 50.4), 2.3, 1.2, 0), ((12.75, 50.53), 3.2, 2.3, 0),
        ((13.02, 50.5), 2.3, 1.2, 0), ((13.3, 50.63), 3.2, 1.2, 0),
        ((13.75, 50.77), 4.2, 3.2, 1.2), ((14.2, 50.86), 3.2, 2.3, 1.2)]
    for level, word in enumerate((moderate, heavy, extreme)):
        for centre, *radii in cells:
            if radii[level]:
                d.disc(word, centre, radii[level])
    d.mark('T', (14.45, 50.35))
    return d


def sonne_floeha():
    d = Drawing('sonne_floeha.txt', FLOEHA)
    # The sun over the fields north-west of the town, half in the sky above
    # the plan: a disc, a ring around it and eight rays.
    centre = (-2.3, 2.3)
    d.disc(SUN, centre, 2.3)
    d.disc(SUN, centre, 4.4, 3.5)
    d.rays(SUN, centre, 5.9, 8.5)
    return d


DRAWINGS = [wetter_welt, zyklone_europa, druckgebiete_dtl, regen_sachsen, sonne_floeha]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--preview', metavar='DIR', help='also write a PNG per drawing into DIR')
    args = parser.parse_args()
    for make in DRAWINGS:
        d = make()
        with open(os.path.join(HERE, d.name), 'wb') as f:
            f.write(d.file_bytes())
        if args.preview:
            os.makedirs(args.preview, exist_ok=True)
            d.preview(os.path.join(args.preview, d.name.replace('.txt', '.png')))


if __name__ == '__main__':
    main()
