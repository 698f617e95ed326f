#!/usr/bin/python3
"""Builds the CFF edge-case fonts of fonts/cff's tests with fontTools, with the outlines and
boxes fontTools' pens give for them, as C++ arrays.

Usage: cffschriften.py <output folder>
       cffschriften.py saat <folder>   the fuzz seeds (committed)
"""
import io
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from testschriften import als_array, bytes_von  # noqa: E402

from fontTools.cffLib import PrivateDict, SubrsIndex  # noqa: E402
from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.misc.psCharStrings import T2CharString  # noqa: E402
from fontTools.pens.boundsPen import BoundsPen  # noqa: E402
from fontTools.pens.recordingPen import DecomposingRecordingPen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

# Glyphs the reader must refuse: their expected answer is "no outline".
ABGELEHNT = {"tief11", "token100001"}
# Glyphs fontTools cannot draw (flex with too few operands): the tests know their answer.
EIGEN = {"flex11"}


def programme():
    p = {}
    p[".notdef"] = ["endchar"]
    p["space"] = [250, "endchar"]
    p["A"] = [500, 0, 0, "rmoveto", 300, 700, "rlineto", 300, -700, "rlineto", -100, 0, "rlineto",
              -200, 500, "rlineto", "endchar"]
    p["acute"] = [100, 600, "rmoveto", 80, 120, 40, -20, 40, -120, "rrcurveto", "endchar"]
    # Base A, accent acute moved by (150, 100): endchar's seac form.
    p["Aacute"] = [600, 150, 100, 65, 194, "endchar"]
    # An accent code without a glyph: only the base is drawn.
    p["Aohne"] = [150, 100, 65, 200, "endchar"]
    p["flex"] = [0, 0, "rmoveto", 10, 20, 30, 40, 50, 0, 60, 0, 70, -40, 80, -20, 50, "flex", "endchar"]
    p["flex11"] = [0, 0, "rmoveto", 10, 20, 30, 40, 50, 0, 60, 0, 70, -40, 80, "flex", 0, 0, "rlineto", "endchar"]
    p["hflex"] = [0, 0, "rmoveto", 10, 20, 30, 40, 50, 60, 70, "hflex", "endchar"]
    p["hflex1"] = [0, 0, "rmoveto", 10, 5, 20, 30, 40, 50, 60, -15, 70, "hflex1", "endchar"]
    p["flex1x"] = [0, 0, "rmoveto", 100, 10, 100, 10, 100, 10, 100, -10, 100, -10, 40, "flex1", "endchar"]
    p["flex1y"] = [0, 0, "rmoveto", 10, 100, 10, 100, 10, 100, -10, 100, -10, 100, 40, "flex1", "endchar"]
    p["hintmask"] = [10, 20, 30, 40, 50, 60, "hstemhm", 5, 6, "hintmask", b"\xff", 0, 0, "rmoveto",
                     10, 0, "rlineto", "endchar"]
    p["kurven"] = [0, 0, "rmoveto", 0, 100, 100, 0, "hvcurveto", 5, 10, 20, 30, 40, "vvcurveto",
                   20, 30, 40, 50, 60, "hhcurveto", 10, 10, 10, 10, 10, 10, 10, 10, 5, "vhcurveto",
                   1, 2, 3, 4, 5, 6, 7, 8, "rcurveline", 1, 2, 3, 4, 5, 6, 7, 8, "rlinecurve", "endchar"]
    p["bogen"] = [0, 0, "rmoveto", 0, 100, 100, 0, 0, -100, "rrcurveto", "endchar"]
    # 10 nested subroutine levels pass, 11 fail (subroutines 0..10 call each other).
    p["tief10"] = [0, 0, "rmoveto", 1 - 107, "callsubr", "endchar"]
    p["tief11"] = [0, 0, "rmoveto", 0 - 107, "callsubr", "endchar"]
    # rmoveto, stem hints that draw nothing, a line and endchar: 100,000 tokens; with one
    # more number, 100,001.
    mitte = [1, "hstem"] * 49996 + ["hstem"]
    p["token100000"] = [0, 0, "rmoveto"] + mitte + [10, 0, "rlineto", "endchar"]
    p["token100001"] = [0, 0, "rmoveto"] + mitte + [10, 0, "rlineto", 7, "endchar"]
    return p


def lokale_subrs():
    """Subroutine i (0..9) calls i + 1; subroutine 10 draws a line."""
    s = []
    for i in range(10):
        s.append([i + 1 - 107, "callsubr", "return"])
    s.append([5, 5, "rlineto", "return"])
    return s


def cff_schrift(klein=False):
    progs = programme()
    if klein:
        progs = {n: v for n, v in progs.items() if not n.startswith("token")}
    reihe = list(progs)
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(reihe)
    fb.setupCharacterMap({0x41: "A", 0xC1: "Aacute", 0x20: "space"})
    privat = {"defaultWidthX": 0, "nominalWidthX": 0}
    fb.setupCFF("CffPruefschrift", {"FullName": "Cff Pruefschrift"}, {n: T2CharString(program=[]) for n in reihe}, privat)
    cff = fb.font["CFF "].cff
    top = cff.topDictIndex[0]
    private = top.Private
    subrs = SubrsIndex()
    for prog in lokale_subrs():
        subrs.append(T2CharString(program=prog, private=private, globalSubrs=cff.GlobalSubrs))
    private.Subrs = subrs
    for n in reihe:
        cs = T2CharString(program=progs[n], private=private, globalSubrs=cff.GlobalSubrs)
        top.CharStrings[n] = cs
    fb.setupHorizontalMetrics({n: (500, 0) for n in reihe})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "CffPruefschrift", "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    fb.font.recalcBBoxes = False
    return fb.font


def zahl(v):
    return "%.10g" % v


def umriss(glyphset, name):
    pen = DecomposingRecordingPen(glyphset)
    pen.skipMissingComponents = True
    glyphset[name].draw(pen)
    teile = []
    for op, args in pen.value:
        if op == "moveTo":
            teile.append("M " + " ".join(zahl(c) for c in args[0]))
        elif op == "lineTo":
            teile.append("L " + " ".join(zahl(c) for c in args[0]))
        elif op == "curveTo":
            teile.append("C " + " ".join(zahl(c) for p in args for c in p))
    return " ".join(teile)


def erwartet(font):
    import logging
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    gs = font.getGlyphSet()
    zeilen = ["struct CffErwartet { const char* name; int gid; bool ok; const char* umriss; double box[4]; };",
              "inline const std::vector<CffErwartet> kCffErwartet = {"]
    for gid, name in enumerate(font.getGlyphOrder()):
        if name in ABGELEHNT or name in EIGEN:
            zeilen.append('  {"%s", %d, false, nullptr, {0, 0, 0, 0}},' % (name, gid))
            continue
        bp = BoundsPen(gs)
        bp.skipMissingComponents = True
        gs[name].draw(bp)
        text = umriss(gs, name)
        box = bp.bounds or (0, 0, 0, 0)
        zeilen.append('  {"%s", %d, %s, "%s", {%r, %r, %r, %r}},' % (
            name, gid, "true" if text else "false", text, *[float(v) for v in box]))
    zeilen.append("};")
    return "\n".join(zeilen)


def main():
    font = cff_schrift()
    roh = bytes_von(font)
    if sys.argv[1] == "saat":
        ordner = pathlib.Path(sys.argv[2]) / "cff"
        ordner.mkdir(parents=True, exist_ok=True)
        # the seed keeps the small glyphs only
        klein = TTFont(io.BytesIO(bytes_von(cff_schrift(klein=True))), recalcBBoxes=False)
        (ordner / "pruef.cff").write_bytes(klein["CFF "].compile(klein))
        return
    aus = pathlib.Path(sys.argv[1]) / "fonts" / "cff" / "Cffschriften.inc"
    teile = ["// Generated by tools/cffschriften.py with fontTools.", "#include <vector>",
             als_array("kCffPruef", roh), erwartet(TTFont(io.BytesIO(roh)))]
    aus.parent.mkdir(parents=True, exist_ok=True)
    neu = "\n".join(teile) + "\n"
    if not aus.exists() or aus.read_text() != neu:
        aus.write_text(neu)


if __name__ == "__main__":
    main()
