# SPDX-License-Identifier: MIT
"""What the desktop's accessibility checks share: each check printed as it is
made, the failures counted, and the game ended however it answers."""

import subprocess

failures = []


def check(what, ok, detail=""):
    print(("PASS " if ok else "FAIL ") + what + (f" ({detail})" if detail and not ok else ""), flush=True)
    if not ok:
        failures.append(what)
    return ok


def stop_process(process):
    """Asks the process to end, then kills it if it has not within 10 s."""
    process.terminate()
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
