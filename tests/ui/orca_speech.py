# SPDX-License-Identifier: MIT
"""What the Orca checks share: Orca started with settings, a home and a
speech log of its own, and what it has said so far, read from that log
("SPEECH OUTPUT: '...'"), whatever speech synthesiser there is."""
import json
import os
import re
import shutil
import subprocess
import sys
import time

# A bound on every wait for Orca, never a measure of speed.
PATIENCE = 60


class Orca:
    """Orca in a home of its own, and what it has said so far."""

    SPOKEN = re.compile(r"^SPEECH OUTPUT: '(.*)'(?: voice=\S+)?$")

    def __init__(self, work, general=None):
        self.log = os.path.join(work, "speech.log")
        prefs = os.path.join(work, "orca")
        os.makedirs(prefs)
        # Orca's own defaults but for the synthesiser: none, so that no speech
        # server is started (what Orca says is logged all the same); and a
        # table's row read cell by cell, not whole at each row change, which
        # keeps a deal's hundreds of steps short.
        with open(os.path.join(prefs, "user-settings.conf"), "w", encoding="utf-8") as settings:
            json.dump({"general": {"speechServerFactory": "", "enableSpeech": True,
                                   "readFullRowInGUITable": False, **(general or {})},
                       "profiles": {"default": {"profile": ["Default", "default"], "pronunciations": {},
                                                "keybindings": {}}},
                       "pronunciations": {}, "keybindings": {}}, settings)
        self.environment = dict(os.environ, HOME=work, XDG_CONFIG_HOME=os.path.join(work, "config"),
                                XDG_DATA_HOME=os.path.join(work, "data"), XDG_CACHE_HOME=os.path.join(work, "cache"))
        # Orca logs each phrase it speaks ("SPEECH OUTPUT: '...'") to its
        # "speech" log, which it keeps in memory: a file, written line by
        # line, is added to it before Orca runs, as it otherwise does. Orca's
        # debug log would say the same among some ten megabytes per deal.
        launcher = ("import logging, runpy, sys\n"
                    "handler = logging.FileHandler(sys.argv[1], encoding='utf-8')\n"
                    "handler.setFormatter(logging.Formatter('%(message)s'))\n"
                    "logging.getLogger('speech').addHandler(handler)\n"
                    "sys.argv = ['orca'] + sys.argv[2:]\n"
                    f"script = runpy.run_path({shutil.which('orca') or '/usr/bin/orca'!r}, run_name='orca_script')\n"
                    # Orca will not start while another of the same user runs,
                    # as on a desktop's one session; this one has a session of
                    # its own, and another check's Orca may be running beside it.
                    "script['main'].__globals__['otherOrcas'] = lambda: []\n"
                    "sys.exit(script['main']())\n")
        self.process = subprocess.Popen([sys.executable, "-c", launcher, self.log, "--user-prefs", prefs],
                                        env=self.environment, stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(work, "orca.err"), "w"))
        self.said = []
        self.offset = 0
        self.partial = ""

    def read(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as log:
                log.seek(self.offset)
                text = log.read()
                self.offset = log.tell()
        except FileNotFoundError:
            return
        lines = (self.partial + text).split("\n")
        self.partial = lines.pop()
        for line in lines:
            found = self.SPOKEN.search(line)
            if found:
                # Orca ends a phrase with a full stop of its own.
                self.said.append(found.group(1).strip().rstrip("."))

    def mark(self):
        self.read()
        return len(self.said)

    def wait(self, since, test):
        """The first phrase said since the mark that passes the test, or None."""
        end = time.monotonic() + PATIENCE
        while True:
            self.read()
            for phrase in self.said[since:]:
                if test(phrase):
                    return phrase
            if time.monotonic() > end or self.process.poll() is not None:
                return None
            time.sleep(0.05)

    def says(self, since, phrase):
        return self.wait(since, lambda said: said == phrase) is not None

    def stop(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
