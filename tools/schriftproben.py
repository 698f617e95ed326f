#!/usr/bin/python3
"""Builds the small fonts of the face tests (text/) with fontTools and writes them as C++ arrays,
so the same fonts run in both builds.

Usage: schriftproben.py <output folder>
       schriftproben.py saat <folder>   the fuzz seeds in text/fuzz/saat (committed)
"""
import io
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from testschriften import als_array, bytes_von, einfach, leer, schrift  # noqa: E402
from cffschriften import ABGELEHNT, EIGEN, cff_schrift  # noqa: E402

from fontTools.ttLib import TTCollection, TTFont, newTable  # noqa: E402
from fontTools.ttLib.tables import otTables as ot  # noqa: E402
from fontTools.ttLib.tables.TupleVariation import TupleVariation  # noqa: E402
from fontTools.ttLib.tables._f_v_a_r import Axis  # noqa: E402

P = ot.PaintFormat


class Roh:
    """A table written as the given bytes."""
    def __init__(self, tag, daten):
        self.tableTag, self.daten = tag, daten

    def compile(self, font):
        return self.daten


def viereck(x0, y0, x1, y1):
    return einfach([[(x0, y0, 1), (x0, y1, 1), (x1, y1, 1), (x1, y0, 1)]])


def grundglyphen():
    return {
        ".notdef": leer(),
        "space": leer(),
        "A": viereck(100, 0, 500, 700),
        # quadratic segments with an implied on-curve point between two off-curve ones
        "O": einfach([[(300, 0, 1), (0, 0, 0), (0, 350, 1), (0, 700, 0), (300, 700, 0), (600, 700, 0), (600, 350, 1),
                       (600, 0, 0)]]),
        "hohl": leer(),
        "zwei": einfach([[(0, 0, 1), (0, 100, 1), (100, 100, 1)], [(200, 0, 1), (300, 100, 1), (300, 0, 1)]]),
    }


CMAP = {0x20: "space", 0x41: "A", 0x4F: "O", 0x42: "hohl", 0x43: ".notdef", 0x200B: "hohl", 0x5A: "zwei",
        0x5D0: "A", 0x5D1: "O"}


def grund(gewicht=400, breite=5, auswahl=0x40, mac=0, luecke=0, notdef=600, os2=True, os2_laenge=None):
    font = schrift(grundglyphen(), cmap=CMAP, namen={"familyName": "Probe", "styleName": "Regular"})
    font["hmtx"].metrics[".notdef"] = (notdef, 0)
    font["hhea"].lineGap = luecke
    font["head"].macStyle = mac
    if os2:
        o = font["OS/2"]
        o.version = 4
        o.usWeightClass, o.usWidthClass, o.fsSelection = gewicht, breite, auswahl
        if os2_laenge is not None:
            daten = bytes_von(font)
            roh = TTFont(io.BytesIO(daten)).reader["OS/2"]
            font["OS/2"] = Roh("OS/2", roh[:os2_laenge])
    else:
        del font["OS/2"]
    return font


def gpos_kaputt():
    """A kerning lookup whose coverage ranges ask for more glyphs than one table may hold."""
    abdeckung = struct.pack(">HH", 2, 2) + struct.pack(">HHH", 0, 65535, 0) * 2
    paare = struct.pack(">HHHHH", 1, 10, 4, 0, 0) + abdeckung
    lookup = struct.pack(">HHHH", 2, 0, 1, 8) + paare
    lookups = struct.pack(">HH", 1, 4) + lookup
    merkmal = struct.pack(">HHH", 0, 1, 0)
    merkmale = struct.pack(">H4sH", 1, b"kern", 8) + merkmal
    sprachsystem = struct.pack(">HHHH", 0, 0xFFFF, 1, 0)
    skript = struct.pack(">HH", 4, 0) + sprachsystem
    skripte = struct.pack(">H4sH", 1, b"DFLT", 8) + skript
    kopf = 10
    gpos = struct.pack(">HHHHH", 1, 0, kopf, kopf + len(skripte), kopf + len(skripte) + len(merkmale))
    font = grund()
    font["GPOS"] = Roh("GPOS", gpos + skripte + merkmale + lookups)
    return font


def sammlung():
    """Three faces; the middle one's table directory points outside the file."""
    teile = []
    for name in ("Erste", "Zweite", "Dritte"):
        teile.append(TTFont(io.BytesIO(bytes_von(schrift(grundglyphen(), cmap=CMAP,
                                                         namen={"familyName": name, "styleName": "Regular"})))))
    ttc = TTCollection()
    ttc.fonts = teile
    puffer = io.BytesIO()
    ttc.save(puffer, shareTables=False)
    daten = bytearray(puffer.getvalue())
    mitte = struct.unpack(">I", daten[16:20])[0]
    anzahl = struct.unpack(">H", daten[mitte + 4:mitte + 6])[0]
    for i in range(anzahl):
        satz = mitte + 12 + 16 * i
        daten[satz + 8:satz + 12] = struct.pack(">I", 0x7FFFFF00)
    return bytes(daten)


# ---- colour ----

FARBGLYPHEN = {".notdef": leer(), "quadrat": viereck(100, 0, 900, 800), "dreieck": einfach([[(0, 0, 1), (500, 900, 1),
                                                                                        (1000, 0, 1)]]),
               "hohl": leer()}
ROT, GRUEN, BLAU = (1.0, 0.0, 0.0, 1.0), (0.0, 0.5019607843137255, 0.0, 1.0), (0.0, 0.0, 1.0, 0.5019607843137255)


def farbschrift(farbige):
    g = dict(FARBGLYPHEN)
    for n in farbige:
        g[n] = leer()
    return schrift(g, cmap={0x41 + i: n for i, n in enumerate(list(g)[1:])},
                   namen={"familyName": "Farbprobe", "styleName": "Regular"})


def colr0(paletten=True):
    font = farbschrift(["b1", "b2"])
    colr = newTable("COLR")
    colr.version = 0
    from fontTools.ttLib.tables.C_O_L_R_ import LayerRecord
    colr.ColorLayers = {"b1": [LayerRecord("quadrat", 0), LayerRecord("hohl", 1), LayerRecord("dreieck", 1)],
                        "b2": [LayerRecord("dreieck", 0xFFFF), LayerRecord("quadrat", 7)]}
    font["COLR"] = colr
    if paletten:
        from fontTools.colorLib.builder import buildCPAL
        font["CPAL"] = buildCPAL([[ROT, GRUEN, BLAU]])
    else:
        font["CPAL"] = Roh("CPAL", struct.pack(">HHHHI", 0, 0, 0, 0, 12))
    return font


def colr1():
    def zeile(stopps):
        return {"Extend": "pad", "ColorStop": [{"StopOffset": o, "PaletteIndex": i, "Alpha": 1.0} for o, i in stopps]}

    def glyph(name, paint):
        return {"Format": P.PaintGlyph, "Glyph": name, "Paint": paint}

    linear = {"Format": P.PaintLinearGradient, "ColorLine": zeile([(0, 0), (1, 2)]),
              "x0": 100, "y0": 0, "x1": 900, "y1": 800, "x2": 100, "y2": 800}
    gleich = {"Format": P.PaintLinearGradient, "ColorLine": zeile([(0, 0), (1, 2)]),
              "x0": 100, "y0": 0, "x1": 700, "y1": 300, "x2": 100, "y2": 0}
    radial = {"Format": P.PaintRadialGradient, "ColorLine": zeile([(0, 0), (1, 1)]),
              "x0": 0, "y0": 0, "r0": 5, "x1": 500, "y1": 400, "r1": 10}
    sweep = {"Format": P.PaintSweepGradient, "ColorLine": zeile([(0, 0), (0.5, 1), (1, 2)]),
             "centerX": 500, "centerY": 450, "startAngle": 0.0, "endAngle": 360.0}
    graphen = {
        "v1_linear": glyph("quadrat", linear),
        "v1_gleich": glyph("quadrat", gleich),
        "v1_radial": glyph("dreieck", radial),
        "v1_sweep": glyph("dreieck", sweep),
        "v1_schichten": {"Format": P.PaintColrLayers, "Layers": [
            glyph("quadrat", {"Format": P.PaintSolid, "PaletteIndex": 1, "Alpha": 0.5}),
            glyph("hohl", {"Format": P.PaintSolid, "PaletteIndex": 0, "Alpha": 1.0}),
            {"Format": P.PaintTranslate, "dx": 100, "dy": -50,
             "Paint": glyph("dreieck", {"Format": P.PaintSolid, "PaletteIndex": 2, "Alpha": 1.0})}]},
    }
    font = farbschrift(list(graphen))
    from fontTools.colorLib.builder import buildCOLR, buildCPAL
    font["COLR"] = buildCOLR(graphen, version=1, glyphMap=font.getReverseGlyphMap())
    font["CPAL"] = buildCPAL([[ROT, GRUEN, BLAU]])
    return font


def png(breite, hoehe):
    return b"\x89PNG\r\n\x1a\n" + struct.pack(">I4sII5B", 13, b"IHDR", breite, hoehe, 8, 6, 0, 0, 0) + b"\0" * 4


def cbdt():
    """Strikes 64, 0, 20 and 109 (in that order) for the glyphs without outline: glyph 3 has a PNG
    of ppem/4 pixels standing on the baseline one pixel right of the origin; glyph 4 a PNG of
    8 x 6 pixels whose metrics give no size; glyph 5 damaged image bytes."""
    font = farbschrift(["g2", "g3"])
    strikes = [64, 0, 20, 109]
    cbdt_daten = bytearray(struct.pack(">HH", 3, 0))
    teile = []
    for ppem in strikes:
        seite = max(ppem // 4, 1)
        bilder = [(seite, seite, 1, seite, png(seite, seite)), (0, 0, 0, 0, png(8, 6)), (4, 4, 0, 4, b"kaputt")]
        start = len(cbdt_daten)
        versaetze = []
        for h, w, bx, by, daten in bilder:
            versaetze.append(len(cbdt_daten) - start)
            cbdt_daten += struct.pack(">BBbbB", h, w, bx, by, w) + struct.pack(">I", len(daten)) + daten
        versaetze.append(len(cbdt_daten) - start)
        untertabelle = struct.pack(">HHI", 1, 17, start) + b"".join(struct.pack(">I", v) for v in versaetze)
        teile.append(struct.pack(">HHI", 3, 5, 8) + untertabelle)
    kopf = 8 + 48 * len(strikes)
    groessen, felder, pos = b"", b"", kopf
    for ppem, feld in zip(strikes, teile):
        groessen += struct.pack(">IIII", pos, len(feld), 1, 0) + bytes(24) + struct.pack(">HHBBBB", 3, 5, ppem, ppem,
                                                                                         32, 1)
        felder += feld
        pos += len(feld)
    cblc = struct.pack(">HHI", 3, 0, len(strikes)) + groessen + felder
    font["CBDT"] = Roh("CBDT", bytes(cbdt_daten))
    font["CBLC"] = Roh("CBLC", cblc)
    return font


def sbix():
    """One strike of 40 pixels per em: glyph 1 a PNG of 10 x 20 pixels at origin (2, -3)."""
    font = farbschrift([])
    n = len(font.getGlyphOrder())
    daten = {1: struct.pack(">hh4s", 2, -3, b"png ") + png(10, 20)}
    versaetze, pos, inhalt = [], 4 + 4 * (n + 1), b""
    for g in range(n + 1):
        versaetze.append(pos)
        if g in daten:
            pos += len(daten[g])
            inhalt += daten[g]
    strike = struct.pack(">HH", 40, 72) + b"".join(struct.pack(">I", v) for v in versaetze) + inhalt
    font["sbix"] = Roh("sbix", struct.pack(">HHII", 1, 1, 1, 12) + strike)
    return font


# ---- variable ----

def variabel(achsen, gvar=True):
    g = {".notdef": leer(), "space": leer(), "A": viereck(100, 0, 500, 700)}
    font = schrift(g, cmap={0x20: "space", 0x41: "A"}, namen={"familyName": "Variabel", "styleName": "Regular"})
    fvar = newTable("fvar")
    fvar.axes, fvar.instances = [], []
    for tag, lo, std, hi in achsen:
        a = Axis()
        a.axisTag, a.minValue, a.defaultValue, a.maxValue = tag, lo, std, hi
        a.axisNameID = font["name"].addName(tag)
        fvar.axes.append(a)
    font["fvar"] = fvar
    if gvar:
        tv = TupleVariation
        v = newTable("gvar")
        v.version, v.reserved = 1, 0
        v.variations = {"A": [tv({achsen[0][0]: (0, 1, 1)}, [(0, 0), (0, 0), (100, 0), (100, 0), (0, 0), (100, 0),
                                                               (0, 0), (0, 0)])]}
        font["gvar"] = v
    return font


VIER = [("wght", 100, 400, 900), ("wdth", 75, 100, 125), ("slnt", -12, 0, 0), ("ital", 0, 0, 1)]
DREI = VIER[:3]


def verdreht():
    """wght as usual, but wdth's minimum above its maximum."""
    daten = bytearray(bytes_von(variabel([("wght", 100, 400, 900), ("wdth", 75, 100, 125)])))
    font = TTFont(io.BytesIO(bytes(daten)))
    tabelle = font.reader.tables["fvar"]
    achse = tabelle.offset + 16 + 20
    daten[achse + 4:achse + 8] = struct.pack(">i", 150 << 16)
    daten[achse + 12:achse + 16] = struct.pack(">i", 50 << 16)
    return bytes(daten)


def gvar_kaputt():
    font = variabel(DREI, gvar=False)
    font["gvar"] = Roh("gvar", struct.pack(">HHHHIHHI", 1, 0, 1, 0, 0x7FFF0000, 3, 0, 0x7FFF0000) + bytes(8))
    return font


def proben():
    return {
        "kGrund": bytes_von(grund()),
        "kGewicht7": bytes_von(grund(gewicht=7)),
        "kGewicht0": bytes_von(grund(gewicht=0)),
        "kGewicht1200": bytes_von(grund(gewicht=1200)),
        "kBreite3": bytes_von(grund(breite=3)),
        "kBreite12": bytes_von(grund(breite=12)),
        "kSchraeg": bytes_von(grund(auswahl=0x200)),
        "kKursiv": bytes_von(grund(auswahl=0x01)),
        "kOhneOs2": bytes_von(grund(os2=False, mac=2)),
        "kKurzesOs2": bytes_von(grund(gewicht=300, breite=7, auswahl=0x01, os2_laenge=60)),
        "kWinzigesOs2": bytes_von(grund(gewicht=300, os2_laenge=5, mac=2)),
        "kLueckeNegativ": bytes_von(grund(luecke=-50)),
        "kLuecke": bytes_von(grund(luecke=100)),
        "kSchmaleNotdef": bytes_von(grund(notdef=300)),
        "kGposKaputt": bytes_von(gpos_kaputt()),
        "kSammlung3": sammlung(),
        "kColr0": bytes_von(colr0()),
        "kColr0OhnePaletten": bytes_von(colr0(paletten=False)),
        "kColr1": bytes_von(colr1()),
        "kCbdt": bytes_von(cbdt()),
        "kSbix": bytes_von(sbix()),
        "kVierAchsen": bytes_von(variabel(VIER)),
        "kDreiAchsen": bytes_von(variabel(DREI)),
        "kVerdreht": verdreht(),
        "kGvarKaputt": bytes_von(gvar_kaputt()),
    }


def saat(ordner):
    ziel = pathlib.Path(ordner)
    ziel.mkdir(parents=True, exist_ok=True)
    for name, daten in proben().items():
        (ziel / name[1:].lower()).write_bytes(daten)
    (ziel / "cff").write_bytes(bytes_von(cff_schrift()))


def main():
    if sys.argv[1] == "saat":
        saat(sys.argv[2])
        return
    aus = pathlib.Path(sys.argv[1]) / "text" / "Schriftproben.inc"
    teile = ["// Generated by tools/schriftproben.py with fontTools.", "namespace schriftproben {"]
    for name, daten in proben().items():
        teile.append(als_array(name, daten))
    cff = cff_schrift()
    teile.append(als_array("kCff", bytes_von(cff)))
    # glyphs whose answer the CFF reader's own tests fix: refused ones, ones fontTools cannot
    # draw, and an accented glyph whose accent is missing (FreeType then draws nothing at all)
    eigen = [i for i, n in enumerate(cff.getGlyphOrder()) if n in ABGELEHNT | EIGEN | {"Aohne"}]
    teile.append("inline const int kCffEigen[] = {%s};" % ",".join(str(i) for i in eigen))
    teile.append("}  // namespace schriftproben")
    aus.parent.mkdir(parents=True, exist_ok=True)
    neu = "\n".join(teile) + "\n"
    if not aus.exists() or aus.read_text() != neu:
        aus.write_text(neu)


if __name__ == "__main__":
    main()
