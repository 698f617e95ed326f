#!/usr/bin/python3
"""Builds the variable edge-case fonts of fonts/variable's tests with fontTools, and the static
instances fontTools' instancer makes of them, as C++ arrays.

Usage: variabelschriften.py <output folder>
       variabelschriften.py saat <folder>   the fuzz seeds (committed)
"""
import io
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from testschriften import als_array, bytes_von, einfach, leer, schrift, zusammen  # noqa: E402

from fontTools.ttLib import TTCollection, TTFont, newTable  # noqa: E402
from fontTools.ttLib.tables.TupleVariation import TupleVariation  # noqa: E402
from fontTools.varLib import instancer  # noqa: E402

# wght 100..400..900; wdth with its default at the maximum, as Inter's slnt.
ACHSEN = [("wght", 100, 400, 900, "Weight"), ("wdth", 75, 100, 100, "Width")]
RASTER = [{}, {"wght": 700}, {"wght": 250}, {"wght": 100, "wdth": 75}, {"wght": 900, "wdth": 90},
          {"wght": 550, "wdth": 80}, {"wght": 480}]


def variabel(avar=True):
    g = {".notdef": leer(), "space": leer()}
    g["dreieck"] = einfach([[(30, 0, 1), (100, 200, 0), (200, 0, 1)]])
    g["iup4"] = einfach([[(0, 0, 1), (100, 100, 1), (200, 0, 1), (100, -100, 1)]])
    g["iup1"] = einfach([[(0, 0, 1), (50, 80, 0), (90, 10, 1)]])
    g["zwei"] = einfach([[(0, 0, 1), (10, 0, 1), (10, 10, 1)], [(20, 20, 1), (40, 60, 0), (60, 20, 1), (40, -20, 0)]])
    g["zwischen"] = einfach([[(0, 0, 1), (100, 0, 1), (50, 80, 1)]])
    g["comp"] = zusammen([("dreieck", {"x": 0}), ("iup4", {"x": 100, "y": -40})])
    g["punkt"] = zusammen([("dreieck", {"x": 0}), ("iup4", {"firstPt": 2, "secondPt": 0})])
    g["skaliert"] = zusammen([("zwei", {"x": 7, "y": 3, "transform": [[0.5, 0.25], [-0.25, 1.5]]})])
    g["nest"] = zusammen([("comp", {"x": 5, "y": 5}), ("zwei", {"x": -300})])
    font = schrift(g, cmap={0x20: "space", 0x41: "dreieck", 0x42: "iup4", 0x43: "comp"},
                   namen={"familyName": "Variabel", "styleName": "Regular"})
    font["hmtx"].metrics["dreieck"] = (500, 20)
    fb_fvar(font)
    if avar:
        a = newTable("avar")
        a.segments = {"wght": {-1.0: -1.0, 0.0: 0.0, 0.5: 0.8, 1.0: 1.0}, "wdth": {-1.0: -1.0, 0.0: 0.0, 1.0: 1.0}}
        font["avar"] = a
    N = None
    tv = TupleVariation
    gvar = newTable("gvar")
    gvar.version, gvar.reserved = 1, 0
    gvar.variations = {
        # all points, phantom advance +20
        "dreieck": [tv({"wght": (0, 1, 1)}, [(10, 0), (10, 5), (10, 0), (0, 0), (20, 0), (0, 0), (0, 0)]),
                    # points only: the phantom points stay
                    tv({"wght": (-1, -1, 0)}, [(-10, 0), (-10, 0), (-10, 0), N, N, N, N]),
                    tv({"wdth": (-1, -1, 0)}, [(5, 0), (7, 3), (9, 0), (0, 0), (12, 0), (0, 0), (0, 0)])],
        "iup4": [tv({"wght": (0, 1, 1)}, [N, (10, 0), N, (30, 0), N, N, N, N]),
                 tv({"wght": (-1, -1, 0)}, [(4, 1), N, N, N, N, N, N, N]),
                 tv({"wght": (0, 1, 1), "wdth": (-1, -1, 0)}, [(3, 3), (5, -5), (7, 1), (1, 9), N, (11, 0), N, N])],
        "iup1": [tv({"wght": (0, 1, 1)}, [N, (5, 7), N, N, N, N, N]),
                 tv({"wdth": (-1, -1, 0)}, [N, (3, 3), N, N, N, N, N])],
        "zwei": [tv({"wght": (0, 1, 1)}, [(1, 1), N, (3, 3), N, (5, 5), N, N, N, N, N, N]),
                 tv({"wght": (0, 1, 1)}, [N, N, N, (2, -2), N, (8, 1), N, (33, 0), (0, 0), (0, 0), (0, 0)])],
        "zwischen": [tv({"wght": (0.2, 0.5, 0.8)}, [(30, 30), (30, -30), (0, 30), (0, 0), (30, 0), (0, 0), (0, 0)]),
                     tv({"wght": (0.5, 1, 1), "wdth": (-1, -0.5, 0)}, [(-7, 1), (1, 1), (2, 3), (0, 0), (4, 0), (0, 0), (0, 0)])],
        "comp": [tv({"wght": (0, 1, 1)}, [(0, 0), (200, 10), (0, 0), (50, 0), (0, 0), (0, 0)]),
                 tv({"wdth": (-1, -1, 0)}, [(-30, 0), (-101, -3), (0, 0), (-40, 0), (0, 0), (0, 0)])],
        "skaliert": [tv({"wght": (0, 1, 1)}, [(41, -17), (0, 0), (9, 0), (0, 0), (0, 0)])],
        "nest": [tv({"wght": (-1, -1, 0)}, [(-25, 1), (60, 2), (0, 0), (-15, 0), (0, 0), (0, 0)])],
    }
    font["gvar"] = gvar
    from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
    from fontTools.otlLib.builder import buildStatTable
    addOpenTypeFeaturesFromString(font, "feature kern { pos dreieck iup4 -50; } kern;")
    buildStatTable(font, [{"tag": "wght", "name": "Weight"}, {"tag": "wdth", "name": "Width"}])
    return TTFont(io.BytesIO(bytes_von(font)))


def fb_fvar(font):
    from fontTools.ttLib.tables._f_v_a_r import Axis
    fvar = newTable("fvar")
    fvar.axes, fvar.instances = [], []
    name = font["name"]
    for tag, lo, std, hi, titel in ACHSEN:
        a = Axis()
        a.axisTag, a.minValue, a.defaultValue, a.maxValue = tag, lo, std, hi
        a.axisNameID = name.addName(titel)
        fvar.axes.append(a)
    font["fvar"] = fvar


def voll(koord):
    return {tag: koord.get(tag, std) for tag, _, std, _, _ in ACHSEN}


def selbstbezug():
    """A composite that takes itself as a component, beside a plain glyph; fontTools cannot
    compute its bounds, so it goes in after the font was built."""
    font = variabel(avar=False)
    order = font.getGlyphOrder()
    selbst = zusammen([("dreieck", {"x": 1}), ("space", {"x": 3})])
    selbst.xMin = selbst.yMin = selbst.xMax = selbst.yMax = 0
    font["glyf"].glyphs["space"] = selbst
    selbst.components[1].glyphName = "space"
    font.recalcBBoxes = False
    assert order == font.getGlyphOrder()
    return bytes_von(font)


def faecher():
    """Composites of 40 copies of the glyph before, four levels deep: 40^4 triangles."""
    font = variabel(avar=False)
    glyf = font["glyf"]
    vorher = "dreieck"
    for i, name in enumerate(("iup4", "iup1", "zwei", "zwischen")):
        g = zusammen([(vorher, {"x": k}) for k in range(40)])
        g.xMin = g.yMin = g.xMax = g.yMax = 0
        glyf.glyphs[name] = g
        vorher = name
    del font["gvar"].variations["iup4"], font["gvar"].variations["iup1"]
    del font["gvar"].variations["zwei"], font["gvar"].variations["zwischen"]
    font.recalcBBoxes = False
    return bytes_von(font)


def sammlung(roh):
    a = TTFont(io.BytesIO(bytes_von(schrift({".notdef": leer()}, namen={"familyName": "Eins", "styleName": "Regular"}))))
    ttc = TTCollection()
    ttc.fonts = [a, TTFont(io.BytesIO(roh))]
    puffer = io.BytesIO()
    ttc.save(puffer, shareTables=True)
    return puffer.getvalue()


def main():
    if sys.argv[1] == "saat":
        ordner = pathlib.Path(sys.argv[2]) / "variabel"
        ordner.mkdir(parents=True, exist_ok=True)
        roh = bytes_von(variabel())
        (ordner / "variabel.ttf").write_bytes(roh)
        (ordner / "selbst.ttf").write_bytes(selbstbezug())
        font = TTFont(io.BytesIO(roh))
        for art in ("glyph", "gvar"):
            (ordner.parent / art).mkdir(exist_ok=True)
        glyf = font["glyf"]
        for name in ("dreieck", "zwei", "comp", "skaliert"):
            (ordner.parent / "glyph" / (name + ".glyf")).write_bytes(glyf[name].compile(glyf))
        # the gvar table behind a first byte that picks the axis count (2)
        (ordner.parent / "gvar" / "variabel.gvar").write_bytes(b"\x02" + font.reader["gvar"])
        return
    aus = pathlib.Path(sys.argv[1]) / "fonts" / "variable" / "Variabelschriften.inc"
    aus.parent.mkdir(parents=True, exist_ok=True)
    teile = ["// Generated by tools/variabelschriften.py with fontTools.", "#include <map>", "#include <string>",
             "#include <vector>"]
    font = variabel()
    roh = bytes_von(font)
    teile.append(als_array("kVariabel", roh))
    teile.append(als_array("kVariabelOhneAvar", bytes_von(variabel(avar=False))))
    teile.append(als_array("kSelbstbezug", selbstbezug()))
    teile.append(als_array("kVariabelSammlung", sammlung(roh)))
    teile.append(als_array("kFaecher", faecher()))
    zeilen = []
    for i, koord in enumerate(RASTER):
        inst = instancer.instantiateVariableFont(TTFont(io.BytesIO(roh)), voll(koord), inplace=False)
        teile.append(als_array("kInstanz%d" % i, bytes_von(inst)))
        paare = ",".join('{"%s",%r}' % kv for kv in sorted(koord.items()))
        zeilen.append("  {{%s}, kInstanz%d, sizeof kInstanz%d}," % (paare, i, i))
    teile.append("struct Rasterpunkt { std::map<std::string, double, std::less<>> koord; "
                 "const unsigned char* instanz; std::size_t laenge; };")
    teile.append("inline const std::vector<Rasterpunkt> kRaster = {\n" + "\n".join(zeilen) + "\n};")
    aus.write_text("\n".join(teile) + "\n")


if __name__ == "__main__":
    main()
