#!/usr/bin/env python3
"""Writes the code-point ranges of letters (Lu, Ll, Lt, Lm, Lo) and decimal digits (Nd) of
UnicodeData.txt as sorted C++ tables."""
import os
import sys

ziel = sys.argv[1]
quelle = sys.argv[2]
klassen = {"L": set(("Lu", "Ll", "Lt", "Lm", "Lo")), "N": set(("Nd",))}
bereiche = {"L": [], "N": []}
anfang = None
with open(quelle, encoding="utf-8") as f:
    for zeile in f:
        felder = zeile.rstrip("\n").split(";")
        if len(felder) < 3:
            continue
        punkt = int(felder[0], 16)
        name = felder[1]
        if name.endswith(", First>"):
            anfang = punkt
            continue
        von = anfang if name.endswith(", Last>") else punkt
        anfang = None
        for art, kategorien in klassen.items():
            if felder[2] in kategorien:
                liste = bereiche[art]
                if liste and liste[-1][1] + 1 == von:
                    liste[-1][1] = punkt
                else:
                    liste.append([von, punkt])
os.makedirs(os.path.join(ziel, "ui", "core"), exist_ok=True)
with open(os.path.join(ziel, "ui", "core", "Zeichenklassen.inc"), "w", encoding="ascii") as aus:
    aus.write("// Generated from UnicodeData.txt: letter and decimal-digit ranges.\n")
    for art, name in (("L", "kBuchstaben"), ("N", "kZiffern")):
        aus.write("constexpr Bereich %s[] = {\n" % name)
        liste = bereiche[art]
        for i in range(0, len(liste), 6):
            aus.write(" ".join("{0x%X, 0x%X}," % tuple(p) for p in liste[i:i + 6]) + "\n")
        aus.write("};\n")
