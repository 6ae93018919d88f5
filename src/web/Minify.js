// SPDX-License-Identifier: MIT
// node Minify.js SCRIPT [OUTPUT]: a script of the page (emscripten's runtime
// and the page's own, or start.js) made smaller with Debian's terser, in
// place or into OUTPUT: fewer bytes to fetch and to parse before the first
// paint. Top-level names are kept (the
// EM_JS bodies and the page name them); nothing is evaluated from strings.
'use strict';
const fs = require('fs');
const { minify } = require('terser');

const path = process.argv[2];
minify(fs.readFileSync(path, 'utf8'), { ecma: 2020, compress: { passes: 2 }, mangle: true })
  .then((result) => fs.writeFileSync(process.argv[3] || path, result.code))
  .catch((error) => {
    console.error(`${path}: ${error.message}`);
    process.exit(1);
  });
