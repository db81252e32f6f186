// Europe: coasts and national borders in a frame, scale bar below the frame.
'use strict';
const { topoFeatures, laea, classifyLines } = require('./geo');
const { Plot, frameTransform, COLOUR_FULL } = require('./plot');

const FRAME = { x: 6, y: 6, w: 741, h: 745 };
const KM_PER_PX = 6.4;

module.exports = function europa(data, outPath) {
  const countries = topoFeatures(`${data}/world-atlas/countries-50m.json`, 'countries');
  const lines = classifyLines(countries, (sides) => (sides.length === 1 ? 'coast' : 'border'));
  const toPx = frameTransform(laea(10, 52), [12, 53.5], 1 / KM_PER_PX,
    FRAME.x + FRAME.w / 2, FRAME.y + FRAME.h / 2);

  const p = new Plot(753, 808, COLOUR_FULL);
  const { x, y, w, h } = FRAME;
  p.clip([[x, y], [x + w, y], [x + w, y + h], [x, y + h]]);
  p.pen(0, 1.1);
  for (const l of lines.coast) p.line(l.map(toPx));
  p.pen(0, 0.9);
  for (const l of lines.border) p.line(l.map(toPx));
  p.noclip();
  p.pen(0, 2).rect(x, y, w, h);

  // Scale bar below the frame: 0, 1000 and 2000 km, alternating black and white.
  const left = 40, top = 768, unit = 1000 / KM_PER_PX, bar = 8;
  p.pen(0, 1);
  p.fill(0, [[left, top], [left + unit, top], [left + unit, top + bar], [left, top + bar]]);
  p.rect(left, top, 2 * unit, bar);
  p.font(15);
  p.text(left, top + bar + 18, 'c', '0');
  p.text(left + unit, top + bar + 18, 'c', '1000');
  p.text(left + 2 * unit, top + bar + 18, 'c', '2000 km');
  p.save(outPath);
};
