// SPDX-License-Identifier: MIT
// The yardstick: a canvas page that paints one frame of the board's size.
'use strict';
const canvas = document.getElementById('canvas');
const context = canvas.getContext('2d', { alpha: false });
const pixels = new ImageData(canvas.width, canvas.height);
pixels.data.fill(128);
context.putImageData(pixels, 0, 0);
performance.mark('tarvel-board');
