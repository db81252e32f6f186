// Writes one plot file per map into the given folder.
// Usage: node make-plots.js NODE_MODULES_DIR OUT_DIR
'use strict';
const [data, out] = process.argv.slice(2);
const maps = {
  europa: require('./europa'),
  welt: require('./welt'),
  deutschland: require('./deutschland'),
  sachsen: require('./sachsen'),
  floeha: require('./floeha'),
};
for (const [name, make] of Object.entries(maps)) {
  make(data, `${out}/${name}.plot`);
  console.log(`${name}.plot`);
}
