#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""serve.py SITE PORT: serves the folder SITE on 127.0.0.1:PORT, as any
static server would, gzip-compressed when the browser accepts it. Port 0
picks a free one; the first line printed is the address."""
import functools
import gzip
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        '.wasm': 'application/wasm',
        '.js': 'text/javascript',
        '.webmanifest': 'application/manifest+json',
        '.html': 'text/html; charset=utf-8',
        '.css': 'text/css',
    }

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        accepts_gzip = 'gzip' in self.headers.get('Accept-Encoding', '')
        if not accepts_gzip or not os.path.isfile(path) or path.endswith('.png'):
            return super().send_head()
        if os.path.isdir(self.translate_path(self.path)) and not self.path.endswith('/'):
            return super().send_head()
        body = _compressed(path, os.stat(path).st_mtime_ns)
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Cache-Control', 'no-cache')
        self.end_headers()
        return _Body(body)

    def log_message(self, format, *args):
        pass


@functools.lru_cache(maxsize=64)
def _compressed(path, _mtime):
    # Once a file: as a server that keeps its files compressed would.
    with open(path, 'rb') as f:
        return gzip.compress(f.read(), 9, mtime=0)


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *_):
        data, self.data = self.data, b''
        return data

    def close(self):
        pass


def serve(site, port):
    handler = functools.partial(Handler, directory=site)
    return http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)


if __name__ == '__main__':
    server = serve(sys.argv[1], int(sys.argv[2]))
    print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
