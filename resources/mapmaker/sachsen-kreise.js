// Borders of Saxony's districts (Landkreise and kreisfreie Städte), traced by
// hand from the towns on either side: no openly licensed district geometry is
// available here. Lines run a little past the state border; the map clips them
// to Saxony's outline from Natural Earth. Points are [lon, lat].
'use strict';

const CITIES = {
  leipzig: [[12.24, 51.32], [12.29, 51.40], [12.37, 51.45], [12.47, 51.42], [12.54, 51.36],
    [12.51, 51.28], [12.42, 51.24], [12.32, 51.25], [12.24, 51.32]],
  chemnitz: [[12.79, 50.86], [12.84, 50.91], [12.93, 50.92], [13.01, 50.89], [13.05, 50.84],
    [13.03, 50.78], [12.96, 50.76], [12.87, 50.77], [12.82, 50.79], [12.79, 50.86]],
  dresden: [[13.58, 51.06], [13.62, 51.12], [13.70, 51.17], [13.80, 51.18], [13.92, 51.12],
    [13.97, 51.05], [13.90, 50.98], [13.78, 50.98], [13.68, 50.99], [13.58, 51.06]],
};

const BORDERS = [
  // Vogtlandkreis | Landkreis Zwickau
  [[12.15, 50.70], [12.30, 50.66], [12.42, 50.60], [12.52, 50.55]],
  // Vogtlandkreis | Erzgebirgskreis
  [[12.52, 50.55], [12.55, 50.49], [12.58, 50.43], [12.60, 50.36]],
  // Landkreis Zwickau | Erzgebirgskreis
  [[12.52, 50.55], [12.62, 50.60], [12.72, 50.68], [12.82, 50.79]],
  // Landkreis Zwickau | Mittelsachsen
  [[12.84, 50.91], [12.75, 50.90], [12.65, 50.91], [12.55, 50.92], [12.45, 50.94]],
  // Mittelsachsen | Erzgebirgskreis
  [[13.03, 50.78], [13.10, 50.77], [13.20, 50.74], [13.30, 50.71], [13.40, 50.68],
    [13.48, 50.65], [13.52, 50.58]],
  // Mittelsachsen | Sächsische Schweiz-Osterzgebirge
  [[13.62, 50.64], [13.58, 50.72], [13.53, 50.80], [13.50, 50.90], [13.47, 51.02]],
  // Mittelsachsen | Meißen
  [[13.47, 51.02], [13.35, 51.05], [13.25, 51.09], [13.16, 51.16], [13.12, 51.24]],
  // Mittelsachsen | Nordsachsen
  [[13.12, 51.24], [13.03, 51.23], [12.95, 51.21]],
  // Mittelsachsen | Landkreis Leipzig
  [[12.95, 51.21], [12.88, 51.15], [12.78, 51.08], [12.70, 51.02], [12.60, 50.99], [12.45, 50.99]],
  // Meißen | Nordsachsen
  [[13.12, 51.24], [13.17, 51.32], [13.20, 51.40], [13.22, 51.47], [13.24, 51.58]],
  // Nordsachsen | Landkreis Leipzig
  [[12.95, 51.21], [12.92, 51.30], [12.85, 51.38], [12.75, 51.42], [12.62, 51.38], [12.54, 51.36]],
  // Nordsachsen | Landkreis Leipzig, west of the city
  [[12.26, 51.36], [12.18, 51.36], [12.05, 51.36]],
  // Meißen | Sächsische Schweiz-Osterzgebirge
  [[13.47, 51.02], [13.53, 51.04], [13.58, 51.06]],
  // Meißen | Bautzen
  [[13.80, 51.18], [13.82, 51.25], [13.85, 51.32], [13.88, 51.40], [13.90, 51.55]],
  // Sächsische Schweiz-Osterzgebirge | Bautzen
  [[13.97, 51.05], [14.08, 51.07], [14.20, 51.06], [14.32, 51.03], [14.36, 51.00], [14.38, 50.92]],
  // Bautzen | Görlitz
  [[14.50, 50.95], [14.52, 51.06], [14.60, 51.12], [14.64, 51.20], [14.58, 51.30],
    [14.52, 51.40], [14.48, 51.50], [14.45, 51.65]],
];

module.exports = { lines: [...Object.values(CITIES), ...BORDERS] };
