// SPDX-License-Identifier: MIT
// Starts compiling the module as soon as this file arrives (the page runs it
// before reading on), from the bytes the page preloads, while the larger
// tarvel.js (run once the page is read) is still arriving and being parsed; tarvel.js takes the compiled module from here:
// tarvelCompiled once it is compiled, else the promise tarvelModule.
// A browser without streaming compilation, or a server that names the
// module other than application/wasm, gets it compiled from its bytes.
'use strict';
const tarvelModule = (typeof WebAssembly.compileStreaming === 'function'
  ? WebAssembly.compileStreaming(fetch('tarvel.wasm')) : Promise.reject(new Error('no streaming')))
  .catch(() => fetch('tarvel.wasm').then((response) => response.arrayBuffer()).then(WebAssembly.compile));
let tarvelCompiled = null;
tarvelModule.then((module) => { tarvelCompiled = module; }, () => {});
