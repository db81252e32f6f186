// Geographic helpers: reading the data packages, projections, and turning
// polygons into the lines a printed map draws (coasts, borders) once each.
'use strict';
const fs = require('fs');

const RAD = Math.PI / 180;
const EARTH_KM = 6371;

// TopoJSON (world-atlas) to features with rings of [lon, lat].
function topoFeatures(path, objectName) {
  const topo = JSON.parse(fs.readFileSync(path, 'utf8'));
  const [sx, sy] = topo.transform.scale;
  const [tx, ty] = topo.transform.translate;
  const arcs = topo.arcs.map((arc) => {
    let x = 0, y = 0;
    return arc.map(([dx, dy]) => { x += dx; y += dy; return [x * sx + tx, y * sy + ty]; });
  });
  const arcPoints = (i) => (i >= 0 ? arcs[i] : arcs[~i].slice().reverse());
  const ring = (ids) => ids.flatMap((id, k) => arcPoints(id).slice(k ? 1 : 0));
  return topo.objects[objectName].geometries.map((g) => {
    const polys = g.type === 'Polygon' ? [g.arcs] : g.type === 'MultiPolygon' ? g.arcs : [];
    return { id: g.id, props: g.properties || {}, rings: polys.flatMap((p) => p.map(ring)) };
  });
}

// GeoJSON features (Natural Earth admin-1) to the same shape, keeping those
// whose properties pass the filter.
function geojsonFeatures(path, keep) {
  const data = JSON.parse(fs.readFileSync(path, 'utf8'));
  return data.features.filter((f) => f.geometry && keep(f.properties)).map((f) => {
    const g = f.geometry;
    const polys = g.type === 'Polygon' ? [g.coordinates] : g.coordinates;
    return { id: f.properties.iso_3166_2, props: f.properties, rings: polys.flat() };
  });
}

// Lambert azimuthal equal-area on the sphere, in km around (lon0, lat0).
function laea(lon0, lat0) {
  const sin0 = Math.sin(lat0 * RAD), cos0 = Math.cos(lat0 * RAD);
  return ([lon, lat]) => {
    const l = (lon - lon0) * RAD, p = lat * RAD;
    const k = Math.sqrt(2 / (1 + sin0 * Math.sin(p) + cos0 * Math.cos(p) * Math.cos(l)));
    return [EARTH_KM * k * Math.cos(p) * Math.sin(l),
            EARTH_KM * k * (cos0 * Math.sin(p) - sin0 * Math.cos(p) * Math.cos(l))];
  };
}

// Equal Earth world projection, unit sphere.
function equalEarth([lon, lat]) {
  const A1 = 1.340264, A2 = -0.081106, A3 = 0.000893, A4 = 0.003796;
  const M = Math.sqrt(3) / 2;
  const t = Math.asin(M * Math.sin(lat * RAD));
  const t2 = t * t, t6 = t2 * t2 * t2;
  const x = (lon * RAD * Math.cos(t)) / (M * (A1 + 3 * A2 * t2 + t6 * (7 * A3 + 9 * A4 * t2)));
  const y = t * (A1 + A2 * t2 + t6 * (A3 + A4 * t2));
  return [x, y];
}

const pointKey = ([x, y]) => `${x.toFixed(5)},${y.toFixed(5)}`;

// Every polygon edge once, with the features on either side of it. Natural
// Earth's neighbouring polygons share their vertices, so a border shows up as
// the same edge in two features and a coast as an edge of one.
function sharedEdges(features) {
  const edges = new Map();
  for (const f of features) {
    for (const ring of f.rings) {
      for (let i = 1; i < ring.length; i++) {
        const a = pointKey(ring[i - 1]), b = pointKey(ring[i]);
        if (a === b) continue;
        const key = a < b ? `${a}|${b}` : `${b}|${a}`;
        let e = edges.get(key);
        if (!e) edges.set(key, (e = { a: ring[i - 1], b: ring[i], sides: [] }));
        e.sides.push(f);
      }
    }
  }
  return [...edges.values()];
}

// Joins edges into the longest polylines, so that dash patterns run on.
function chain(edges) {
  const at = new Map();
  const add = (k, e) => { if (!at.has(k)) at.set(k, []); at.get(k).push(e); };
  for (const e of edges) { add(pointKey(e.a), e); add(pointKey(e.b), e); }
  const used = new Set();
  const walk = (start) => {
    const line = [start];
    let here = start;
    for (;;) {
      const next = (at.get(pointKey(here)) || []).find((e) => !used.has(e));
      if (!next) return line;
      used.add(next);
      here = pointKey(next.a) === pointKey(here) ? next.b : next.a;
      line.push(here);
    }
  };
  const lines = [];
  for (const [k, es] of at) {
    if (es.length === 2) continue;
    for (const e of es) {
      if (!used.has(e)) lines.push(walk(pointKey(e.a) === k ? e.a : e.b));
    }
  }
  for (const e of edges) if (!used.has(e)) lines.push(walk(e.a));
  return lines.filter((l) => l.length > 1);
}

// Sorts the edges into named classes (or drops them when classify gives null)
// and chains each class.
function classifyLines(features, classify) {
  const groups = new Map();
  for (const e of sharedEdges(features)) {
    const c = classify(e.sides);
    if (!c) continue;
    if (!groups.has(c)) groups.set(c, []);
    groups.get(c).push(e);
  }
  const out = {};
  for (const [c, es] of groups) out[c] = chain(es);
  return out;
}

// Chaikin corner cutting, twice: rounds hand-drawn polylines; keeps the ends
// of open lines and closes closed ones.
function smooth(line) {
  const closed = line.length > 2 && pointKey(line[0]) === pointKey(line[line.length - 1]);
  let pts = line;
  for (let round = 0; round < 2; round++) {
    const out = closed ? [] : [pts[0]];
    for (let i = 1; i < pts.length; i++) {
      const [a, b] = [pts[i - 1], pts[i]];
      out.push([0.75 * a[0] + 0.25 * b[0], 0.75 * a[1] + 0.25 * b[1]],
               [0.25 * a[0] + 0.75 * b[0], 0.25 * a[1] + 0.75 * b[1]]);
    }
    if (closed) out.push(out[0]); else out.push(pts[pts.length - 1]);
    pts = out;
  }
  return pts;
}

module.exports = { smooth, topoFeatures, geojsonFeatures, laea, equalEarth, classifyLines, EARTH_KM };
