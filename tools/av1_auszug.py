#!/usr/bin/env python3
"""Copies the C blocks and constant rows that tools/av1_tabellen.py reads out of the AV1
reference text (Markdown, folder given) into data/av1/, unchanged. Run once by hand.

Usage: av1_auszug.py <reference folder> <data/av1>
"""
import os
import re
import shutil
import sys

quelle, ziel = sys.argv[1], sys.argv[2]
os.makedirs(ziel, exist_ok=True)


def lies(name):
    with open(os.path.join(quelle, name), encoding="utf-8") as f:
        return f.read()


zeilen = [z for z in lies("03.symbols.md").splitlines() if re.match(r"^\| `[A-Z0-9_]+`", z)]
sem = lies("07.bitstream.semantics.md").splitlines()
zeilen += [z for z in sem if re.match(r"^\| \d+\s*\| BLOCK_[0-9X]+\s*$", z)]
zeilen += [z for z in sem if re.match(r"^\| \d+\s*\| \d+\s*\| RESTORE_[A-Z]+\s*$", z)]
with open(os.path.join(ziel, "konstanten.md"), "w", encoding="utf-8") as f:
    f.write("\n".join(zeilen) + "\n")
for datei in ("06.bitstream.syntax.md", "08.decoding.process.md", "10.additional.tables.md"):
    bloecke = re.findall(r"~~~~~ c\n.*?~~~~~\n", lies(datei), re.S)
    with open(os.path.join(ziel, datei), "w", encoding="utf-8") as f:
        f.write("\n".join(bloecke))
shutil.copy(os.path.join(quelle, "LICENSE"), os.path.join(ziel, "LICENSE"))
