// Writes plot files: the drawing language that render.cpp turns into a JPEG.
'use strict';
const fs = require('fs');

const num = (v) => String(Math.round(v * 100) / 100);

class Plot {
  constructor(width, height, jpeg) {
    this.width = width;
    this.height = height;
    this.out = [['size', width, height], ['jpeg', ...jpeg]];
  }
  cmd(...fields) { this.out.push(fields); return this; }
  pen(grey, width, style = 'solid') {
    const [r, g, b] = Array.isArray(grey) ? grey : [grey, grey, grey];
    return this.cmd('pen', r, g, b, num(width), style);
  }
  font(pixels, bold = false, italic = false) { return this.cmd('font', pixels, +bold, +italic); }
  line(points) { if (points.length > 1) this.cmd('line', ...points.flat().map(num)); return this; }
  ring(points) { return this.cmd('ring', ...points.flat().map(num)); }
  fill(grey, points) { return this.cmd('fill', grey, grey, grey, ...points.flat().map(num)); }
  clip(points) { return this.cmd('clip', ...points.flat().map(num)); }
  noclip() { return this.cmd('noclip'); }
  rect(x, y, w, h) { return this.cmd('rect', num(x), num(y), num(w), num(h)); }
  dot(x, y, r) { return this.cmd('dot', num(x), num(y), num(r)); }
  text(x, y, align, string, halo = 0) { return this.cmd('text', num(x), num(y), align, num(halo), string); }
  save(path) { fs.writeFileSync(path, this.out.map((f) => f.join('\t')).join('\n') + '\n'); }
}

// Maps projected coordinates (km, y up) into picture pixels (y down).
function frameTransform(project, centre, pxPerUnit, cx, cy) {
  const [x0, y0] = project(centre);
  return (lonlat) => {
    const [x, y] = project(lonlat);
    return [cx + (x - x0) * pxPerUnit, cy - (y - y0) * pxPerUnit];
  };
}

// JPEG kinds the program relies on: colour without chroma subsampling and with
// a restart marker after every MCU row, the JFIF one with 2 x 2 subsampling,
// and greyscale.
const COLOUR_FULL = ['colour', 1, 1, 0, 88];
const COLOUR_JFIF = ['colour', 2, 0, 1, 88];
const GREY = ['grey', 1, 0, 1, 88];

module.exports = { Plot, frameTransform, COLOUR_FULL, COLOUR_JFIF, GREY };
