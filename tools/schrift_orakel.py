#!/usr/bin/python3
"""What fontTools reads from fonts, for the face tests of text/ (linux only).

Usage: schrift_orakel.py masse <font files...>
         one line per face: file, index, family, subfamily, unitsPerEm, hhea ascender, descender,
         lineGap, OS/2 length, usWeightClass, usWidthClass, fsSelection, head length, macStyle
         (tab-separated, absent values as -1)
       schrift_orakel.py cbdt <font file> <code points (hex)...>
         one line per code point: glyph id, ppem, width, height, bearingX, bearingY of the
         strike's bitmap, PNG width and height
"""
import struct
import sys

from fontTools.ttLib import TTCollection, TTFont


def name(font, ids):
    if "name" not in font:
        return ""
    records = font["name"].names
    for nid in ids:
        best, rank = None, None
        for r in records:
            if r.nameID != nid or r.platformID not in (0, 1, 3):
                continue
            order = {3: 0, 0: 1, 1: 2}[r.platformID]
            preferred = (r.platformID == 3 and r.langID == 0x409) or (r.platformID == 1 and r.langID == 0) \
                or r.platformID == 0
            score = 2 * order + (0 if preferred else 1)
            try:
                text = r.toUnicode().strip().strip("\0")
            except Exception:
                continue
            if text and (rank is None or score < rank):
                best, rank = text, score
        if best:
            return best
    return ""


def masse(paths):
    for path in paths:
        faces = TTCollection(path, lazy=True).fonts if open(path, "rb").read(4) == b"ttcf" else \
            [TTFont(path, lazy=True)]
        for i, f in enumerate(faces):
            os2 = f.reader["OS/2"] if "OS/2" in f.reader else b""
            head = f.reader["head"]
            hhea = f["hhea"]
            weight = struct.unpack(">H", os2[4:6])[0] if len(os2) >= 6 else -1
            width = struct.unpack(">H", os2[6:8])[0] if len(os2) >= 8 else -1
            sel = struct.unpack(">H", os2[62:64])[0] if len(os2) >= 64 else -1
            mac = struct.unpack(">H", head[44:46])[0] if len(head) >= 46 else -1
            print("\t".join(str(x) for x in (path, i, name(f, (16, 1)), name(f, (17, 2)), f["head"].unitsPerEm,
                                             hhea.ascent, hhea.descent, hhea.lineGap, len(os2), weight, width,
                                             sel, len(head), mac)))


def cbdt(path, codepoints):
    f = TTFont(path)
    cmap = f.getBestCmap()
    order = f.getGlyphOrder()
    strike = f["CBLC"].strikes[0]
    ppem = strike.bitmapSizeTable.ppemY
    data = f["CBDT"].strikeData[0]
    for cp in codepoints:
        name = cmap[int(cp, 16)]
        glyph = data[name]
        glyph.decompile()
        m = glyph.metrics
        png = glyph.imageData
        w, h = struct.unpack(">II", png[16:24])
        print("\t".join(str(x) for x in (order.index(name), ppem, m.width, m.height, m.BearingX, m.BearingY, w, h)))


if __name__ == "__main__":
    if sys.argv[1] == "masse":
        masse(sys.argv[2:])
    elif sys.argv[1] == "cbdt":
        cbdt(sys.argv[2], sys.argv[3:])
