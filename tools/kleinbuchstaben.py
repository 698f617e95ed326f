#!/usr/bin/env python3
"""Writes the simple lower-case mapping of UnicodeData.txt as a sorted C++ table."""
import os
import sys

ziel = sys.argv[1]
quelle = sys.argv[2]
paare = []
with open(quelle, encoding="utf-8") as f:
    for zeile in f:
        felder = zeile.rstrip("\n").split(";")
        if len(felder) > 13 and felder[13]:
            paare.append((int(felder[0], 16), int(felder[13], 16)))
paare.sort()
os.makedirs(os.path.join(ziel, "ui", "controls", "base"), exist_ok=True)
with open(os.path.join(ziel, "ui", "controls", "base", "Kleinbuchstaben.inc"), "w", encoding="ascii") as aus:
    aus.write("// Generated from UnicodeData.txt (simple lower-case mapping); %d pairs.\n" % len(paare))
    for i in range(0, len(paare), 6):
        aus.write(" ".join("{0x%X, 0x%X}," % p for p in paare[i:i + 6]) + "\n")
