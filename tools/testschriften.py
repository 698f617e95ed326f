#!/usr/bin/python3
"""Builds the small edge-case fonts of the font tests with fontTools and writes them, with what
fontTools reads back from them, as C++ arrays, so the same fonts run in both builds.

Usage: testschriften.py <output folder>
       testschriften.py saat <folder>   the fuzz seeds in fonts/fuzz/saat (committed)
"""
import io
import pathlib
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.ttLib import TTCollection, TTFont, newTable
from fontTools.ttLib.tables import ttProgram
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent, GlyphCoordinates


def einfach(konturen):
    """konturen: list of lists of (x, y, on)."""
    g = Glyph()
    pts, flags, ends = [], [], []
    for k in konturen:
        for x, y, on in k:
            pts.append((x, y))
            flags.append(1 if on else 0)
        ends.append(len(pts) - 1)
    g.numberOfContours = len(konturen)
    g.coordinates = GlyphCoordinates(pts)
    g.flags = bytearray(flags)
    g.endPtsOfContours = ends
    g.program = ttProgram.Program()
    g.program.fromBytecode(b"")
    return g


def zusammen(teile):
    """teile: list of (name, dict) with x/y or firstPt/secondPt and optional transform."""
    g = Glyph()
    g.numberOfContours = -1
    g.components = []
    for name, art in teile:
        c = GlyphComponent()
        c.glyphName = name
        c.flags = 0
        if "firstPt" in art:
            c.firstPt, c.secondPt = art["firstPt"], art["secondPt"]
        else:
            c.x, c.y = art.get("x", 0), art.get("y", 0)
        if "transform" in art:
            c.transform = art["transform"]
        g.components.append(c)
    return g


def leer():
    g = Glyph()
    g.numberOfContours = 0
    return g


def schrift(glyphen, cmap=None, namen=None, upem=1000):
    reihe = list(glyphen)
    fb = FontBuilder(upem, isTTF=True)
    fb.setupGlyphOrder(reihe)
    fb.setupCharacterMap(cmap or {})
    fb.setupGlyf(glyphen)
    metriken = {}
    for n in reihe:
        g = fb.font["glyf"][n]
        metriken[n] = (500 + 10 * reihe.index(n), getattr(g, "xMin", 0))
    fb.setupHorizontalMetrics(metriken)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable(namen or {"familyName": "Pruefschrift", "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    return fb.font


def bytes_von(font):
    # A fixed head timestamp: two fixtures made a second apart must still hold equal tables.
    if "head" in font:
        font["head"].created = font["head"].modified = 0x7C259DC0
    font.recalcTimestamp = False
    puffer = io.BytesIO()
    font.save(puffer)
    return puffer.getvalue()


def umrisse():
    g = {".notdef": leer(), "space": leer()}
    g["quad4"] = einfach([[(0, 0, 0), (100, 0, 0), (100, 100, 0), (0, 100, 0)]])
    g["a012"] = einfach([[(0, 0, 1), (50, 100, 0), (100, 0, 1)]])
    g["b0123"] = einfach([[(0, 0, 0), (100, 0, 0), (100, 100, 1), (0, 100, 1)]])
    g["zwei"] = einfach([[(0, 0, 1), (10, 0, 1), (10, 10, 1)], [(20, 20, 1), (40, 60, 0), (60, 20, 1), (40, -20, 0)]])
    # One contour of on-curve points on a large square spiral.
    def viele(n):
        return einfach([[((i * 37) % 2000 - 1000, (i * 53) % 1800 - 900, 1) for i in range(n)]])
    g["p20000"] = viele(20000)
    g["p20001"] = viele(20001)
    g["comp3"] = zusammen([("a012", {"x": 0}), ("b0123", {"x": 200, "y": -30}),
                           ("a012", {"x": 10, "transform": [[0.5, 0.25], [-0.25, 1.5]]})])
    g["punkt"] = zusammen([("a012", {"x": 0}), ("b0123", {"firstPt": 2, "secondPt": 1})])
    g["punkt_schlecht"] = leer()
    g["nest0"] = einfach([[(0, 0, 1), (10, 0, 1), (0, 10, 1)]])
    for i in range(1, 12):
        g["nest%d" % i] = zusammen([("nest%d" % (i - 1), {"x": 1})])
    font = schrift(g, cmap={0x20: "space", 0x41: "a012", 0x42: "b0123"})
    # fontTools cannot place a component by a point number that does not exist: the glyph is
    # put in after the bounds were computed, with a box of its own.
    schlecht = zusammen([("a012", {"x": 5}), ("b0123", {"firstPt": 50, "secondPt": 1})])
    schlecht.xMin, schlecht.yMin, schlecht.xMax, schlecht.yMax = -1, -2, 3, 4
    font["glyf"].glyphs["punkt_schlecht"] = schlecht
    font.recalcBBoxes = False
    return font


def format4(cmap):
    t = CmapSubtable.newSubtable(4)
    t.platformID, t.platEncID, t.language, t.cmap = 3, 1, 0, cmap
    return t


def cmaps(subtabellen):
    f = schrift({".notdef": leer(), "g1": leer(), "g2": leer(), "g3": leer(), "g4": leer()})
    c = newTable("cmap")
    c.tableVersion = 0
    c.tables = []
    for i, (fmt, plat, enc, karte) in enumerate(subtabellen):
        t = CmapSubtable.newSubtable(fmt)
        # fontTools sorts the records; the language keeps two of the same kind in this order.
        t.platformID, t.platEncID, t.language = plat, enc, i
        if fmt == 14:
            t.cmap, t.uvsDict = {}, {0xFE00: [(0x41, "g1")]}
        else:
            t.cmap = karte
        c.tables.append(t)
    f["cmap"] = c
    return f


def namen(records):
    f = schrift({".notdef": leer()})
    n = f["name"]
    n.names = []
    for text, nameId, plat, enc, lang in records:
        n.setName(text, nameId, plat, enc, lang)
    return f


def sammlung():
    a = TTFont(io.BytesIO(bytes_von(schrift({".notdef": leer(), "a012": einfach([[(0, 0, 1), (50, 100, 0), (100, 0, 1)]])},
                                              cmap={0x41: "a012"}, namen={"familyName": "Eins", "styleName": "Regular"}))))
    b = TTFont(io.BytesIO(bytes_von(schrift({".notdef": leer(), "quad4": einfach([[(0, 0, 0), (100, 0, 0), (100, 100, 0), (0, 100, 0)]])},
                                              cmap={0x42: "quad4"}, namen={"familyName": "Zwei", "styleName": "Bold"}))))
    ttc = TTCollection()
    ttc.fonts = [a, b]
    puffer = io.BytesIO()
    ttc.save(puffer, shareTables=True)
    return puffer.getvalue()


def als_array(name, daten):
    zeilen = ["inline const unsigned char %s[] = {" % name]
    for i in range(0, len(daten), 24):
        zeilen.append("  " + ",".join(str(b) for b in daten[i:i + 24]) + ",")
    zeilen.append("};")
    return "\n".join(zeilen)


def erwartete_punkte(font):
    """Per glyph, fontTools' placed points (point matching resolved), as the readers give them."""
    glyf = font["glyf"]
    zeilen = ["struct ErwarteterGlyph { const char* name; int gid; std::vector<double> punkte; };",
              "inline const std::vector<ErwarteterGlyph> kUmrissPunkte = {"]
    for gid, name in enumerate(font.getGlyphOrder()):
        if name in ("nest11", "p20001", "punkt_schlecht"):
            continue
        koord, _, _ = glyf[name].getCoordinates(glyf)
        flach = ",".join("%r,%r" % (float(x), float(y)) for x, y in koord)
        zeilen.append('  {"%s", %d, {%s}},' % (name, gid, flach))
    zeilen.append("};")
    return "\n".join(zeilen)


def gewaehlte_cmap(font):
    """The subtable the reader picks: the first of the best score, (3,10) over (3,1) over (0,*)."""
    best, wertung = None, -1
    for t in font["cmap"].tables:
        w = 3 if (t.platformID, t.platEncID) == (3, 10) else 2 if (t.platformID, t.platEncID) == (3, 1) \
            else 1 if t.platformID == 0 else 0
        if w > wertung:
            best, wertung = t, w
    if best is None or best.format not in (0, 2, 4, 6, 12):
        return {}
    return {k: font.getGlyphID(v) for k, v in best.cmap.items() if font.getGlyphID(v) != 0 and k != 0xFFFF}


def erwartete_cmap(name, font):
    paare = ",".join("{%d,%d}" % kv for kv in sorted(gewaehlte_cmap(font).items()))
    return "inline const std::vector<std::pair<char32_t, int>> %s = {%s};" % (name, paare)


def saat(ordner):
    """Small seeds for the fuzz targets, written once and committed."""
    from fontTools.ttLib.woff2 import WOFF2FlavorData
    ordner = pathlib.Path(ordner)
    g = {".notdef": leer(), "space": leer()}
    g["quad4"] = einfach([[(0, 0, 0), (100, 0, 0), (100, 100, 0), (0, 100, 0)]])
    g["a012"] = einfach([[(0, 0, 1), (50, 100, 0), (100, 0, 1)]])
    g["b0123"] = einfach([[(0, 0, 0), (100, 0, 0), (100, 100, 1), (0, 100, 1)]])
    g["comp"] = zusammen([("a012", {"x": 0}), ("b0123", {"x": 200, "y": -30, "transform": [[0.5, 0], [0, 0.5]]})])
    g["punkt"] = zusammen([("a012", {"x": 0}), ("b0123", {"firstPt": 2, "secondPt": 1})])
    g["nest"] = zusammen([("comp", {"x": 3}), ("punkt", {"x": 4})])
    font = schrift(g, cmap={0x20: "space", 0x41: "a012", 0x42: "b0123", 0x1F600: "comp"})
    roh = bytes_von(font)
    (ordner / "sfnt").mkdir(parents=True, exist_ok=True)
    (ordner / "sfnt" / "klein.ttf").write_bytes(roh)
    (ordner / "sfnt" / "sammlung.ttc").write_bytes(sammlung())
    (ordner / "woff").mkdir(parents=True, exist_ok=True)
    for name, flavor, transformiert in (("klein.woff", "woff", None), ("klein.woff2", "woff2", None),
                                         ("hmtx.woff2", "woff2", {"glyf", "loca", "hmtx"})):
        f = TTFont(io.BytesIO(roh))
        f.flavor = flavor
        if transformiert:
            f.flavorData = WOFF2FlavorData(transformedTables=transformiert)
        (ordner / "woff" / name).write_bytes(bytes_von(f))
    # the transformed glyf table itself, for the rebuild target
    from fontTools.ttLib.woff2 import WOFF2GlyfTable
    f = TTFont(io.BytesIO(roh))
    glyf = WOFF2GlyfTable()
    glyf.__dict__.update(f["glyf"].__dict__)
    (ordner / "glyf").mkdir(parents=True, exist_ok=True)
    (ordner / "glyf" / "klein.glyf").write_bytes(glyf.transform(f))


def schreibe_wenn_neu(aus, teile):
    """Writes the generated lines, leaving an unchanged file alone (no rebuild)."""
    aus.parent.mkdir(parents=True, exist_ok=True)
    neu = "\n".join(teile) + "\n"
    if not aus.exists() or aus.read_text() != neu:
        aus.write_text(neu)


def main():
    if sys.argv[1] == "saat":
        saat(sys.argv[2])
        return
    aus = pathlib.Path(sys.argv[1]) / "fonts" / "Testschriften.inc"
    teile = ["// Generated by tools/testschriften.py with fontTools.", "#include <utility>", "#include <vector>"]
    umriss = umrisse()
    umriss_bytes = bytes_von(umriss)
    teile.append(als_array("kUmrisse", umriss_bytes))
    teile.append(erwartete_punkte(TTFont(io.BytesIO(umriss_bytes))))
    from fontTools.ttLib.woff2 import WOFF2FlavorData
    for name, flavor, transformiert in (("kUmrisseWoff", "woff", None), ("kUmrisseWoff2", "woff2", None),
                                         ("kUmrisseWoff2Hmtx", "woff2", {"glyf", "loca", "hmtx"})):
        f = TTFont(io.BytesIO(umriss_bytes))
        f.flavor = flavor
        if transformiert:
            f.flavorData = WOFF2FlavorData(transformedTables=transformiert)
        teile.append(als_array(name, bytes_von(f)))

    zwei_byte = {0x41: "g1", 0x8140: "g2", 0x8141: "g3", 0xA1: "g4"}
    faelle = {
        "kCmapMac": [(0, 1, 0, {0x41: "g1", 0x42: "g2"})],
        "kCmapAuswahl": [(4, 0, 3, {0x41: "g1"}), (12, 3, 10, {0x41: "g2", 0x1F600: "g3"})],
        "kCmapZweimal31": [(4, 3, 1, {0x41: "g1"}), (4, 3, 1, {0x41: "g2"})],
        "kCmapFormat13": [(13, 3, 10, {0x41: "g3"}), (4, 3, 1, {0x41: "g1"})],
        "kCmapFormat2": [(2, 3, 1, zwei_byte)],
        "kCmapFormat6": [(6, 3, 1, {0x30: "g1", 0x31: "g2", 0x33: "g4"})],
        "kCmapFormat0": [(0, 3, 1, {0x41: "g1", 0xFF: "g4"})],
        "kCmapFormat4": [(4, 3, 1, {0x20: "g1", 0x21: "g2", 0x22: "g3", 0x7000: "g4"})],
    }
    for name, subtabellen in faelle.items():
        daten = bytes_von(cmaps(subtabellen))
        teile.append(als_array(name, daten))
        # format 13 is not read here, so only the cases the reader maps get fontTools' answer.
        if name not in ("kCmapFormat13",):
            teile.append(erwartete_cmap(name + "Erwartet", TTFont(io.BytesIO(daten))))

    teile.append(als_array("kNamenMacUndFranzoesisch", bytes_von(namen([
        ("Mac-Familie", 1, 1, 0, 0), ("Famille", 1, 3, 1, 0x040C)]))))
    teile.append(als_array("kNamenLeerzeichen", bytes_von(namen([
        ("   ", 1, 3, 1, 0x0409), ("Zweite Wahl", 1, 3, 1, 0x0407), ("Typo", 16, 1, 0, 0), ("Fett", 2, 0, 3, 0)]))))
    teile.append(als_array("kSammlung", sammlung()))
    schreibe_wenn_neu(aus, teile)


if __name__ == "__main__":
    main()
