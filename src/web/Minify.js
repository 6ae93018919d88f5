// SPDX-License-Identifier: MIT
// node Minify.js SCRIPT: the module's script (emscripten's runtime and the
// page's own) made smaller in place with Debian's terser: fewer bytes to
// fetch and to parse before the first paint. Top-level names are kept (the
// EM_JS bodies and the page name them); nothing is evaluated from strings.
'use strict';
const fs = require('fs');
const { minify } = require('terser');

const path = process.argv[2];
minify(fs.readFileSync(path, 'utf8'), { ecma: 2020, compress: { passes: 2 }, mangle: true })
  .then((result) => fs.writeFileSync(path, result.code))
  .catch((error) => {
    console.error(`${path}: ${error.message}`);
    process.exit(1);
  });
