#!/usr/bin/python3
"""Linux side of the clipboard oracle: runs the Windows test binary under Wine and sets or reads
the X clipboard with xclip when the binary asks, through the handover files of the screen tests
(schritt-N.json, antwort-N.json). Every wait is bounded.

Usage: ablagetreiber.py <wine-lauf> <test.exe> <folder> [gtest arguments...]"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bildschirmtest"))
from treiber import bediene  # noqa: E402

GESAMT = 120  # seconds for the whole run
SCHRITT = 60  # seconds for one step of the binary


def fuehre_aus(schritt):
    if schritt["aktion"] == "warte":
        time.sleep(min(float(schritt.get("sekunden", 0.2)), 5))
        return {}
    if schritt["aktion"] == "xclip-setze":
        # xclip stays in the background as the selection's owner until someone else takes it.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=schritt["text"].encode("utf-8"),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10, check=True)
        return {}
    if schritt["aktion"] == "xclip-lies":
        r = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, timeout=10)
        return {"rc": r.returncode, "text": r.stdout.decode("utf-8", "replace")}
    return {"fehler": "unbekannte Aktion " + str(schritt["aktion"])}


def main():
    lauf, exe, ordner = sys.argv[1:4]
    if not os.environ.get("DISPLAY") or not shutil.which("xclip"):
        print("Kein Bildschirm oder kein xclip: der Ablagetest entfällt.")
        return 0
    shutil.rmtree(ordner, ignore_errors=True)
    os.makedirs(ordner)
    prozess = subprocess.Popen([lauf, exe] + sys.argv[4:], env=dict(os.environ, VARNEK_TREIBER=ordner))
    try:
        return bediene(prozess, ordner, fuehre_aus, GESAMT, SCHRITT)
    finally:
        if prozess.poll() is None:
            prozess.kill()


if __name__ == "__main__":
    sys.exit(main())
