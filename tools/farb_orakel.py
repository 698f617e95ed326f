#!/usr/bin/python3
"""What fontTools reads from colour bitmap fonts, for the oracle tests of fonts/colour/.

  farb_orakel.py cbdt <font> <images>   per glyph of every strike "<ppem> <gid> <offset> <length>
                                        <height> <width> <bearingX> <bearingY> <advance>"; the image
                                        data one after another into <images>
"""
import sys

from fontTools.ttLib import TTFont


def cbdt(pfad, bilder):
    font = TTFont(pfad)
    cblc = font["CBLC"]
    daten = font["CBDT"]
    aus = open(bilder, "wb")
    pos = 0
    for groesse, strike in zip(cblc.strikes, daten.strikeData):
        ppem = (groesse.bitmapSizeTable.ppemX + groesse.bitmapSizeTable.ppemY) / 2
        for name, glyph in strike.items():
            glyph.ensureDecompiled()
            m = glyph.metrics
            bild = glyph.imageData
            aus.write(bild)
            print(ppem, font.getGlyphID(name), pos, len(bild), m.height, m.width, m.BearingX, m.BearingY,
                  getattr(m, "Advance", getattr(m, "horiAdvance", 0)))
            pos += len(bild)


if sys.argv[1] == "cbdt":
    cbdt(sys.argv[2], sys.argv[3])
