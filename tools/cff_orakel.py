#!/usr/bin/python3
"""The exact boxes fontTools' BoundsPen gives for CFF glyphs, for the oracle test of fonts/cff/.

  cff_orakel.py <step> <font>[:<member>]...   per font "#<argument>", then for every step-th
                                              glyph with points "<gid> <xMin> <yMin> <xMax> <yMax>"
"""
import logging
import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.ttLib import TTFont


def main():
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    schritt = int(sys.argv[1])
    for arg in sys.argv[2:]:
        pfad, _, mitglied = arg.partition(":")
        font = TTFont(pfad, fontNumber=int(mitglied) if mitglied else -1, lazy=True)
        gs = font.getGlyphSet()
        print("#" + arg)
        for gid, name in enumerate(font.getGlyphOrder()):
            if gid % schritt:
                continue
            pen = BoundsPen(gs)
            pen.skipMissingComponents = True
            gs[name].draw(pen)
            if pen.bounds:
                print(gid, *("%r" % float(v) for v in pen.bounds))


if __name__ == "__main__":
    main()
