// The world's countries, Equal Earth projection, inside the columns the
// program shows (56 to 808).
'use strict';
const { topoFeatures, equalEarth, classifyLines } = require('./geo');
const { Plot, frameTransform, COLOUR_FULL } = require('./plot');

// The data cuts polygons at the antimeridian and closes Antarctica along the
// pole; those cut edges are no coasts and must not be drawn across the map.
function splitAtCut(line) {
  const pieces = [[line[0]]];
  for (let i = 1; i < line.length; i++) {
    const [a, b] = [line[i - 1], line[i]];
    const cut = Math.abs(a[0] - b[0]) > 180
      || (Math.abs(a[0]) > 179.99 && Math.abs(b[0]) > 179.99)
      || (a[1] < -89.9 && b[1] < -89.9);
    if (cut) pieces.push([]);
    pieces[pieces.length - 1].push(b);
  }
  return pieces.filter((l) => l.length > 1);
}

module.exports = function welt(data, outPath) {
  const countries = topoFeatures(`${data}/world-atlas/countries-110m.json`, 'countries');
  const lines = classifyLines(countries, (sides) => (sides.length === 1 ? 'coast' : 'border'));
  const pxPerUnit = 736 / (2 * equalEarth([180, 0])[0]);
  const toPx = frameTransform(equalEarth, [0, 0], pxPerUnit, 432, 232);

  const p = new Plot(848, 465, COLOUR_FULL);
  // The edge of the projected globe, faint, so the oceans read as such.
  const edge = [];
  for (let lat = -90; lat <= 90; lat += 2) edge.push(toPx([180, lat]));
  for (let lat = 90; lat >= -90; lat -= 2) edge.push(toPx([-180, lat]));
  p.pen(150, 0.8).ring(edge);
  p.pen(15, 1.1);
  for (const l of lines.coast.flatMap(splitAtCut)) p.line(l.map(toPx));
  p.pen(50, 0.8);
  for (const l of lines.border.flatMap(splitAtCut)) p.line(l.map(toPx));
  p.save(outPath);
};
