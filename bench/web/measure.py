#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""measure.py SITE [RUNS]: the page beside an empty canvas page (empty.html,
served from a copy of the site), in one headless Chromium, each loaded cold
(no cache, no service worker) RUNS times in turn: time from navigation to
the first board painted (the performance mark 'tarvel-board', set after the
first putImageData); then, in a second Chromium that logs the network, three
times each: bytes transferred (gzip-compressed by the server) and memory
once loaded (the JavaScript heap and the module's memory). Prints medians;
not a test."""
import json
import os
import shutil
import statistics
import sys
import tempfile
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tests', 'web'))
import serve  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

site = sys.argv[1]
runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
work = tempfile.mkdtemp(prefix='tarvel-bench-web-')
shutil.copytree(site, os.path.join(work, 'site'))
here = os.path.dirname(os.path.abspath(__file__))
for name in ('empty.html', 'empty.js'):
    shutil.copy(os.path.join(here, name), os.path.join(work, 'site', name))
server = serve.serve(os.path.join(work, 'site'), 0)
threading.Thread(target=server.serve_forever, daemon=True).start()
base = f'http://127.0.0.1:{server.server_address[1]}/'


def start_chromium(profile, logged):
    """A headless Chromium loading every page cold; `logged`: with DevTools'
    network log, which costs the browser work on every request, so the
    times are taken by one without it and the bytes by one with it."""
    options = webdriver.ChromeOptions()
    options.binary_location = '/usr/bin/chromium'
    for argument in ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--force-device-scale-factor=1', '--window-size=1000,800', '--enable-precise-memory-info',
                     f'--user-data-dir={work}/{profile}']:
        options.add_argument(argument)
    if logged:
        options.set_capability('goog:loggingPrefs', {'performance': 'ALL'})
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Network.enable', {})
    driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
    driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
    if logged:
        driver.execute_cdp_cmd('Performance.enable', {})
    return driver


def open_page(driver, page):
    driver.get('about:blank')
    driver.get(base + page)
    paint = None
    for _ in range(400):
        paint = driver.execute_script(
            'const m = performance.getEntriesByName("tarvel-board"); return m.length ? m[0].startTime : null')
        if paint is not None:
            break
    return paint


def weigh(driver, page):
    """Bytes transferred (whatever has finished loading once the board is
    painted) and memory."""
    driver.get_log('performance')
    open_page(driver, page)
    transferred = 0
    for entry in driver.get_log('performance'):
        message = json.loads(entry['message'])['message']
        if message['method'] == 'Network.loadingFinished':
            transferred += message['params']['encodedDataLength']
    metrics = {m['name']: m['value'] for m in driver.execute_cdp_cmd('Performance.getMetrics', {})['metrics']}
    module = driver.execute_script('return typeof HEAP8 !== "undefined" ? HEAP8.length : 0') or 0
    return transferred, metrics['JSHeapUsedSize'], module


pages = ['empty.html', 'index.html']
driver = start_chromium('timed', False)
paints = {page: [] for page in pages}
for page in pages:
    open_page(driver, page)  # once unmeasured: both from warm server and disk caches
for _ in range(runs):
    for page in pages:
        paints[page].append(open_page(driver, page))
driver.quit()
driver = start_chromium('weighed', True)
weights = {page: [] for page in pages}
for _ in range(3):
    for page in pages:
        weights[page].append(weigh(driver, page))
driver.quit()
server.shutdown()
shutil.rmtree(work, ignore_errors=True)

empty = [statistics.median(paints['empty.html'])] + [statistics.median(c) for c in zip(*weights['empty.html'])]
game = [statistics.median(paints['index.html'])] + [statistics.median(c) for c in zip(*weights['index.html'])]
print(f'runs: {runs} each, cold (no cache, no service worker), medians')
print(f'first board paint: game {game[0]:.1f} ms, empty canvas page {empty[0]:.1f} ms, '
      f'ratio {game[0] / empty[0]:.2f} (goal <= 1.3)')
print(f'transferred: game {game[1] / 1024:.1f} KB, empty canvas page {empty[1] / 1024:.1f} KB (goal <= 40 KB)')
print(f'JavaScript heap used: game {game[2] / 1024 / 1024:.2f} MB, empty canvas page {empty[2] / 1024 / 1024:.2f} MB; '
      f'module memory {game[3] / 1024 / 1024:.2f} MB')
