// Flöha and its surroundings as a schematic town plan, drawn by hand: no open
// street data can be had here. The layout follows the town's known geography:
// the Flöha joins the Zschopau in the town, the Chemnitz–Dresden railway and
// the B 173 cross it from west to east, branch lines follow both valleys.
// Points are kilometres east and north of the confluence.
'use strict';
const { Plot, GREY } = require('./plot');

const PX_PER_KM = 160;
const toPx = ([x, y]) => [650 + x * PX_PER_KM, 430 - y * PX_PER_KM];

const BUILT_UP = [
  // Flöha
  [[-0.9, 0.2], [-0.7, 0.9], [-0.1, 1.3], [0.7, 1.2], [1.3, 0.8], [1.4, 0.3], [0.9, -0.3],
    [0.2, -0.6], [-0.5, -0.5]],
  // Plaue
  [[-1.9, 0.9], [-1.6, 1.5], [-1.0, 1.6], [-0.8, 1.1], [-1.3, 0.8]],
  // Niederwiesa
  [[-3.4, -0.5], [-3.3, 0.6], [-2.3, 0.7], [-2.0, 0.1], [-2.4, -0.6]],
  // Falkenau
  [[2.2, -0.2], [2.1, 0.7], [3.0, 0.9], [3.5, 0.6], [3.5, -0.4], [2.8, -0.5]],
  // Gückelsberg
  [[0.6, -1.1], [0.8, -0.7], [1.5, -0.8], [1.6, -1.3], [1.0, -1.5]],
  // Erdmannsdorf
  [[-1.5, -2.5], [-1.4, -1.8], [-0.7, -1.7], [-0.4, -2.1], [-0.6, -2.5]],
];

const RIVERS = [
  ['Zschopau', [[-0.5, -2.9], [-0.65, -1.9], [-0.45, -1.1], [-0.2, -0.45], [0, 0], [-0.25, 0.55],
    [-0.85, 1.05], [-1.55, 1.35], [-2.2, 1.9], [-2.9, 2.9]]],
  ['Flöha', [[4.2, -1.35], [2.9, -0.85], [2.3, -0.55], [1.6, -0.25], [0.8, -0.1], [0, 0]]],
];

const RAILWAYS = [
  [[-4.2, 0.27], [-2.1, 0.2], [-1.0, 0.15], [0.1, 0.12], [1.0, 0.3], [2.0, 0.3], [4.2, 0.1]],
  [[0.1, 0.12], [-0.15, -0.4], [-0.35, -1.1], [-0.5, -1.9], [-0.35, -2.9]],
  [[1.0, 0.3], [1.6, -0.05], [2.4, -0.45], [3.0, -0.7], [4.2, -1.2]],
];

const MAIN_ROADS = [
  // B 173 Chemnitz – Flöha – Oederan
  [[-4.2, -0.22], [-2.6, -0.15], [-1.7, 0.05], [-0.9, 0.35], [-0.2, 0.45], [0.6, 0.55],
    [1.5, 0.6], [2.4, 0.45], [4.2, 0.38]],
  // Augustusburger Straße
  [[0.3, 0.5], [0.35, -0.2], [0.7, -0.8], [1.2, -1.4], [1.5, -2.0], [1.85, -2.9]],
  // Frankenberger Straße
  [[-0.2, 0.45], [-0.05, 1.1], [0.15, 1.8], [0.35, 2.9]],
  // Erdmannsdorfer Straße
  [[-0.2, 0.45], [-0.7, -0.4], [-0.95, -1.2], [-1.05, -1.9], [-1.25, -2.9]],
];

const STREETS = [
  [[-0.6, 0.35], [-0.55, 0.9], [-0.2, 1.2]], [[-0.05, 1.1], [0.5, 1.05], [1.1, 0.75]],
  [[0.6, 0.55], [0.7, 1.05]], [[1.1, 0.75], [1.3, 0.35]], [[-0.55, 0.8], [0.05, 0.8], [0.6, 0.85]],
  [[0.35, 0.1], [0.9, 0.0], [1.3, 0.3]], [[0.1, 0.12], [0.35, 0.1]], [[-0.5, -0.1], [-0.9, 0.3]],
  [[0.55, -0.5], [0.1, -0.55], [-0.5, -0.4]], [[0.8, -0.9], [1.3, -0.85], [1.5, -1.2]],
  [[-1.7, 0.05], [-1.6, 0.9], [-1.3, 1.4]], [[-1.6, 0.9], [-0.9, 0.95]], [[-1.9, 1.25], [-1.0, 1.45]],
  [[-2.6, -0.15], [-2.7, 0.5]], [[-3.2, 0.45], [-2.3, 0.5]], [[-3.3, -0.35], [-2.5, -0.45]],
  [[2.4, 0.45], [2.5, 0.8], [3.2, 0.8]], [[2.9, 0.4], [2.8, -0.3]], [[3.3, 0.4], [3.3, -0.2]],
  [[-1.05, -1.9], [-0.6, -1.95]], [[-1.3, -2.2], [-0.6, -2.3]], [[0.5, 2.0], [0.15, 1.8], [-0.6, 1.9]],
];

const PLACES = [
  ['Plaue', [-1.35, 1.75], 26], ['Niederwiesa', [-2.75, 0.85], 26], ['Falkenau', [2.85, 1.05], 26],
  ['Gückelsberg', [1.15, -1.75], 24], ['Erdmannsdorf', [-1.9, -2.4], 24],
];

const STREET_NAMES = [
  ['Augustusburger Straße', [1.55, -1.6], 'l'], ['Frankenberger Straße', [0.05, 2.45], 'r'],
  ['Chemnitzer Straße', [-1.3, 0.42], 'c'], ['Erdmannsdorfer Straße', [-1.05, -1.5], 'r'],
  ['Bahnhofstraße', [0.75, 0.05], 'l'],
];

module.exports = function floeha(_data, outPath) {
  const p = new Plot(1265, 861, GREY);
  for (const area of BUILT_UP) p.fill(228, area.map(toPx));

  p.pen(110, 15);
  for (const [, river] of RIVERS) p.line(river.map(toPx));
  p.pen(215, 10);
  for (const [, river] of RIVERS) p.line(river.map(toPx));

  p.pen(0, 3);
  for (const s of STREETS) p.line(s.map(toPx));
  p.pen(0, 13);
  for (const r of MAIN_ROADS) p.line(r.map(toPx));
  p.pen(255, 8);
  for (const r of MAIN_ROADS) p.line(r.map(toPx));

  p.pen(0, 6);
  for (const r of RAILWAYS) p.line(r.map(toPx));
  p.pen(255, 3.4, 'dash');
  for (const r of RAILWAYS) p.line(r.map(toPx));

  const [bx, by] = toPx([0.1, 0.12]);
  p.pen(0, 1.5).fill(0, [[bx - 16, by - 20], [bx + 16, by - 20], [bx + 16, by - 9], [bx - 16, by - 9]]);
  p.font(19, true).text(bx - 20, by - 24, 'c', 'Bahnhof', 3);

  p.font(21, false, true).pen(60);
  p.text(...toPx([-0.25, -1.2]), 'r', 'Zschopau', 3);
  p.text(...toPx([2.7, -1.05]), 'c', 'Flöha', 3);

  p.pen(0).font(46, true).text(...toPx([1.0, 1.5]), 'c', 'FLÖHA', 4);
  for (const [name, at, size] of PLACES) p.font(size, true).text(...toPx(at), 'c', name, 3);
  p.font(21);
  for (const [name, at, align] of STREET_NAMES) p.text(...toPx(at), align, name, 3);

  // B 173 shield and where the roads lead.
  const [sx, sy] = toPx([-2.1, -0.35]);
  p.pen(0, 1.5).fill(255, [[sx - 34, sy - 16], [sx + 34, sy - 16], [sx + 34, sy + 14], [sx - 34, sy + 14]]);
  p.rect(sx - 34, sy - 16, 68, 30).font(20, true).text(sx, sy + 7, 'c', 'B 173');
  p.font(21);
  p.text(...toPx([-3.85, -0.5]), 'l', '← Chemnitz', 3);
  p.text(...toPx([3.75, 0.6]), 'r', 'Oederan, Freiberg →', 3);
  p.text(...toPx([1.75, -2.45]), 'l', 'Augustusburg →', 3);

  // Legend box, top right, inside the part the program shows.
  const lx = 915, ly = 16, lw = 335;
  p.pen(255).fill(255, [[lx, ly], [lx + lw, ly], [lx + lw, ly + 150], [lx, ly + 150]]);
  p.pen(0, 1.5).rect(lx, ly, lw, 150);
  p.font(24, true).text(lx + 14, ly + 30, 'l', 'Flöha – schematisch');
  p.font(17).text(lx + 14, ly + 54, 'l', 'vereinfachter Stadtplan, ohne Maßstab');
  p.pen(0, 13).line([[lx + 16, ly + 82], [lx + 70, ly + 82]]);
  p.pen(255, 8).line([[lx + 16, ly + 82], [lx + 70, ly + 82]]);
  p.pen(0).font(19).text(lx + 84, ly + 88, 'l', 'Hauptstraße');
  p.pen(0, 6).line([[lx + 16, ly + 110], [lx + 70, ly + 110]]);
  p.pen(255, 3.4, 'dash').line([[lx + 16, ly + 110], [lx + 70, ly + 110]]);
  p.pen(0).text(lx + 84, ly + 116, 'l', 'Eisenbahn');
  p.pen(110, 15).line([[lx + 16, ly + 136], [lx + 70, ly + 136]]);
  p.pen(215, 10).line([[lx + 16, ly + 136], [lx + 70, ly + 136]]);
  p.pen(0).text(lx + 84, ly + 142, 'l', 'Fluss');
  p.save(outPath);
};
