#!/usr/bin/python3
"""Writes the PNG data of every CBDT glyph of a font into the folder given."""
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

schrift, ziel = sys.argv[1], Path(sys.argv[2])
ziel.mkdir(parents=True, exist_ok=True)
cbdt = TTFont(schrift)["CBDT"]
n = 0
for staffel in cbdt.strikeData:
    for name, glyphe in staffel.items():
        glyphe.decompile()
        (ziel / f"{n:05d}.png").write_bytes(glyphe.imageData)
        n += 1
print(n)
