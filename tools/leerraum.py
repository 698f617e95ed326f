#!/usr/bin/env python3
"""Writes the code-point ranges of the White_Space property of PropList.txt as a sorted C++ table."""
import os
import sys

ziel = sys.argv[1]
quelle = sys.argv[2]
bereiche = []
with open(quelle, encoding="utf-8") as f:
    for zeile in f:
        daten = zeile.split("#", 1)[0].strip()
        if not daten:
            continue
        punkte, eigenschaft = (t.strip() for t in daten.split(";"))
        if eigenschaft != "White_Space":
            continue
        von, _, bis = punkte.partition("..")
        bereiche.append((int(von, 16), int(bis or von, 16)))
bereiche.sort()
os.makedirs(os.path.join(ziel, "basis"), exist_ok=True)
with open(os.path.join(ziel, "basis", "Leerraum.inc"), "w", encoding="ascii") as aus:
    aus.write("// Generated from PropList.txt: the White_Space ranges.\n")
    aus.write("".join("{0x%X, 0x%X},\n" % b for b in bereiche))
