#!/usr/bin/python3
"""Builds the colour fonts of the colour glyph tests with fontTools and writes them, with what
fontTools reads back from them, as C++ arrays, so the same fonts run in both builds.

Usage: farbschriften.py <output folder>
       farbschriften.py saat <folder>   the fuzz seeds in fonts/colour/fuzz/saat (committed)
"""
import io
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from testschriften import als_array  # noqa: E402

from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402
from fontTools.ttLib.tables import otTables as ot  # noqa: E402
from fontTools.ttLib.tables.otBase import OTTableWriter  # noqa: E402
from fontTools.varLib import builder as varbuilder  # noqa: E402
from fontTools.varLib.varStore import OnlineVarStoreBuilder, VarStoreInstancer  # noqa: E402
from fontTools.varLib.models import VariationModel  # noqa: E402

P = ot.PaintFormat


def vieleck(punkte):
    pen = TTGlyphPen(None)
    pen.moveTo(punkte[0])
    for p in punkte[1:]:
        pen.lineTo(p)
    pen.closePath()
    return pen.glyph()


def leer():
    return TTGlyphPen(None).glyph()


GLYPHEN = {
    ".notdef": leer,
    "quadrat": lambda: vieleck([(100, 0), (100, 800), (900, 800), (900, 0)]),
    "dreieck": lambda: vieleck([(0, 0), (500, 900), (1000, 0)]),
    "balken": lambda: vieleck([(0, 300), (0, 500), (1000, 500), (1000, 300)]),
    "raute": lambda: vieleck([(500, 0), (0, 450), (500, 900), (1000, 450)]),
}


def schrift(farbige, achsen=None):
    """farbige: names of the colour glyphs (empty outlines); returns a FontBuilder."""
    reihe = list(GLYPHEN) + list(farbige)
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(reihe)
    fb.setupCharacterMap({0x41 + i: n for i, n in enumerate(reihe[1:])})
    glyphen = {n: GLYPHEN[n]() if n in GLYPHEN else leer() for n in reihe}
    fb.setupGlyf(glyphen)
    fb.setupHorizontalMetrics({n: (1000, 0) for n in reihe})
    fb.setupHorizontalHeader(ascent=900, descent=-100)
    fb.setupNameTable({"familyName": "Farbpruefung", "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    if achsen:
        fb.setupFvar(achsen, [])
    return fb


def bytes_von(font):
    puffer = io.BytesIO()
    font.save(puffer)
    return puffer.getvalue()


PALETTEN = [
    [(1.0, 0.0, 0.0, 1.0), (0.0, 0.5019607843137255, 0.0, 1.0), (0.0, 0.0, 1.0, 0.5019607843137255)],
    [(0.2, 0.4, 0.6, 1.0), (1.0, 1.0, 0.0, 1.0), (0.0, 0.0, 0.0, 0.25098039215686274)],
]


def v0():
    fb = schrift(["basis1", "basis2", "basis3"])
    fb.setupCOLR({"basis1": [("quadrat", 0), ("dreieck", 1)],
                  "basis2": [("raute", 2), ("balken", 0xFFFF)],
                  "basis3": [("balken", 1)]}, version=0)
    fb.setupCPAL(PALETTEN)
    return fb.font


def solid(i, a=1.0):
    return {"Format": P.PaintSolid, "PaletteIndex": i, "Alpha": a}


def linie(stops, extend="pad"):
    return {"Extend": extend, "ColorStop": [{"StopOffset": o, "PaletteIndex": i, "Alpha": a} for o, i, a in stops]}


def glyph(name, paint):
    return {"Format": P.PaintGlyph, "Glyph": name, "Paint": paint}


def v1_graphen():
    linear = {"Format": P.PaintLinearGradient, "ColorLine": linie([(0, 0, 1), (0.5, 1, 1), (1, 2, 0.5)], "repeat"),
              "x0": 100, "y0": 0, "x1": 900, "y1": 800, "x2": 100, "y2": 800}
    radial = {"Format": P.PaintRadialGradient, "ColorLine": linie([(0, 1, 1), (1, 0, 1)], "reflect"),
              "x0": 500, "y0": 400, "r0": 0, "x1": 500, "y1": 400, "r1": 400}
    sweep = {"Format": P.PaintSweepGradient, "ColorLine": linie([(0, 0, 1), (0.5, 1, 1), (1, 0, 1)]),
             "centerX": 500, "centerY": 450, "startAngle": 180.0, "endAngle": 360.0}
    return {
        "v1_solid": glyph("quadrat", solid(0, 0.5)),
        "v1_linear": glyph("quadrat", linear),
        "v1_radial": glyph("raute", radial),
        "v1_sweep": glyph("raute", sweep),
        "v1_schichten": {"Format": P.PaintColrLayers, "Layers": [
            glyph("quadrat", solid(2)), glyph("dreieck", solid(1, 0.75)), glyph("balken", solid(0xFFFF))]},
        "v1_transform": {"Format": P.PaintTransform, "Transform": {"xx": 0.5, "yx": 0.25, "xy": -0.25, "yy": 0.5,
                                                                    "dx": 100, "dy": 50},
                         "Paint": glyph("dreieck", solid(0))},
        "v1_verschoben": {"Format": P.PaintTranslate, "dx": 100, "dy": -50, "Paint": glyph("balken", solid(1))},
        "v1_skaliert": {"Format": P.PaintScaleAroundCenter, "scaleX": 0.5, "scaleY": 1.5, "centerX": 500,
                        "centerY": 400, "Paint": glyph("quadrat", solid(2))},
        "v1_gleich": {"Format": P.PaintScaleUniform, "scale": 0.75, "Paint": glyph("raute", solid(0))},
        "v1_gleich_mitte": {"Format": P.PaintScaleUniformAroundCenter, "scale": 0.5, "centerX": 500, "centerY": 450,
                            "Paint": glyph("raute", solid(1))},
        "v1_skala": {"Format": P.PaintScale, "scaleX": 1.0, "scaleY": 0.5, "Paint": glyph("dreieck", solid(1))},
        "v1_gedreht": {"Format": P.PaintRotateAroundCenter, "angle": 22.5, "centerX": 500, "centerY": 450,
                       "Paint": glyph("quadrat", linear)},
        "v1_drehung": {"Format": P.PaintRotate, "angle": 90.0, "Paint": glyph("balken", solid(0))},
        "v1_schief": {"Format": P.PaintSkew, "xSkewAngle": 45.0, "ySkewAngle": 0.0, "Paint": glyph("quadrat", solid(1))},
        "v1_schief_mitte": {"Format": P.PaintSkewAroundCenter, "xSkewAngle": -22.5, "ySkewAngle": 11.25,
                            "centerX": 500, "centerY": 400, "Paint": glyph("quadrat", solid(2))},
        "v1_fuellung_gedreht": glyph("raute", {"Format": P.PaintRotate, "angle": 45.0, "Paint": sweep}),
        "v1_radial_skaliert": glyph("raute", {"Format": P.PaintScale, "scaleX": 1.5, "scaleY": 0.5, "Paint": radial}),
        "v1_zusammen": {"Format": P.PaintComposite, "CompositeMode": "multiply",
                        "SourcePaint": glyph("dreieck", solid(1)), "BackdropPaint": glyph("quadrat", solid(0))},
        "v1_verweis": {"Format": P.PaintColrGlyph, "Glyph": "v1_schichten"},
        "v1_selbst": {"Format": P.PaintColrLayers, "Layers": [
            glyph("balken", solid(0)), {"Format": P.PaintColrGlyph, "Glyph": "v1_selbst"}]},
    }


def v1():
    graphen = v1_graphen()
    fb = schrift(list(graphen))
    fb.setupCOLR(graphen, version=1)
    fb.setupCPAL(PALETTEN)
    return fb.font


def kette(n):
    paint = solid(1)
    for _ in range(n):
        paint = {"Format": P.PaintTranslate, "dx": 1, "dy": 2, "Paint": paint}
    return glyph("quadrat", paint)


def tief():
    graphen = {"kette32": kette(32), "kette33": kette(33)}
    fb = schrift(list(graphen))
    fb.setupCOLR(graphen, version=1)
    fb.setupCPAL(PALETTEN)
    return fb.font


def faecher():
    # three levels of 255 layers: over 16 million paint visits
    blatt = {"Format": P.PaintColrLayers, "Layers": [glyph("quadrat", solid(i % 3)) for i in range(255)]}
    mitte = {"Format": P.PaintColrLayers, "Layers": [{"Format": P.PaintColrGlyph, "Glyph": "f_blatt"}] * 255}
    oben = {"Format": P.PaintColrLayers, "Layers": [{"Format": P.PaintColrGlyph, "Glyph": "f_mitte"}] * 255}
    graphen = {"f_blatt": blatt, "f_mitte": mitte, "f_oben": oben}
    fb = schrift(list(graphen))
    fb.setupCOLR(graphen, version=1)
    fb.setupCPAL(PALETTEN)
    return fb.font


def variabel():
    """Variable paints over one axis with a store and a delta-set index map; returns the font and
    fontTools' instanced deltas at the probe coordinates."""
    fb = schrift(["var_solid", "var_linear", "var_radial", "var_sweep", "var_translate", "var_transform",
                  "var_rotate", "var_scale", "var_skew"], achsen=[("wght", 100, 400, 900, "Gewicht")])
    model = VariationModel([{}, {"wght": 1.0}, {"wght": -1.0}], ["wght"])
    sb = OnlineVarStoreBuilder(["wght"])
    sb.setModel(model)
    indexe = []

    def varidx(*werte_paare):
        """Each pair (default, at +1, at -1); returns the base of len(pairs) consecutive map entries."""
        basis = len(indexe)
        for w in werte_paare:
            _, idx = sb.storeMasters(list(w))
            indexe.append(idx)
        return basis

    def vlinie(stops):
        return {"Extend": "pad", "ColorStop": [{"StopOffset": o, "PaletteIndex": i, "Alpha": a,
                                                "VarIndexBase": varidx((0, 1000, -2000), (0, -4096, 0))}
                                               for o, i, a in stops]}

    def vsolid(i):
        return {"Format": P.PaintVarSolid, "PaletteIndex": i, "Alpha": 0.5, "VarIndexBase": varidx((0, 4096, -8192))}

    graphen = {
        "var_solid": glyph("quadrat", vsolid(0)),
        "var_linear": glyph("quadrat", {"Format": P.PaintVarLinearGradient, "ColorLine": vlinie([(0, 0, 1), (1, 1, 1)]),
                                        "x0": 100, "y0": 0, "x1": 900, "y1": 800, "x2": 100, "y2": 800,
                                        "VarIndexBase": varidx((0, 10, -10), (0, 20, 0), (0, -30, 5), (0, 40, 0),
                                                               (0, 0, 0), (0, 7, 7))}),
        "var_radial": glyph("raute", {"Format": P.PaintVarRadialGradient, "ColorLine": vlinie([(0, 1, 1), (1, 2, 1)]),
                                      "x0": 500, "y0": 400, "r0": 10, "x1": 500, "y1": 400, "r1": 400,
                                      "VarIndexBase": varidx((0, 5, 0), (0, 0, 5), (0, 20, -5), (0, 1, 1), (0, 2, 2),
                                                             (0, -100, 100))}),
        "var_sweep": glyph("raute", {"Format": P.PaintVarSweepGradient, "ColorLine": vlinie([(0, 0, 1), (1, 2, 1)]),
                                     "centerX": 500, "centerY": 450, "startAngle": 180.0, "endAngle": 270.0,
                                     "VarIndexBase": varidx((0, 50, -50), (0, 0, 10), (0, 2048, 0), (0, 0, -4096))}),
        "var_translate": {"Format": P.PaintVarTranslate, "dx": 10, "dy": 20, "VarIndexBase": varidx((0, 100, -40), (0, -50, 0)),
                          "Paint": glyph("balken", solid(1))},
        "var_transform": {"Format": P.PaintVarTransform,
                          "Transform": {"xx": 1.0, "yx": 0.0, "xy": 0.0, "yy": 1.0, "dx": 0, "dy": 0,
                                        "VarIndexBase": varidx((0, 32768, 0), (0, 0, 16384), (0, 0, 0), (0, -32768, 0),
                                                               (0, 6553600, 0), (0, 0, -3276800))},
                          "Paint": glyph("dreieck", solid(0))},
        "var_rotate": {"Format": P.PaintVarRotateAroundCenter, "angle": 45.0, "centerX": 500, "centerY": 450,
                       "VarIndexBase": varidx((0, 4096, -4096), (0, 10, 0), (0, 0, 10)),
                       "Paint": glyph("quadrat", solid(2))},
        "var_scale": {"Format": P.PaintVarScaleAroundCenter, "scaleX": 1.0, "scaleY": 0.5, "centerX": 500, "centerY": 400,
                      "VarIndexBase": varidx((0, -8192, 0), (0, 8192, 0), (0, 0, 0), (0, 100, 0)),
                      "Paint": glyph("quadrat", solid(1))},
        "var_skew": {"Format": P.PaintVarSkewAroundCenter, "xSkewAngle": 22.5, "ySkewAngle": 0.0, "centerX": 500,
                     "centerY": 400, "VarIndexBase": varidx((0, -2048, 0), (0, 0, 1024), (0, 0, 0), (0, 0, 0)),
                     "Paint": glyph("quadrat", solid(0))},
    }
    store = sb.finish()
    mapping = store.optimize()
    abbildung = [mapping[i] for i in indexe]
    fb.setupCOLR(graphen, version=1, varStore=store, varIndexMap=varbuilder.buildDeltaSetIndexMap(abbildung))
    fb.setupCPAL(PALETTEN)
    font = TTFont(io.BytesIO(bytes_von(fb.font)))
    colr = font["COLR"].table
    proben = [0.0, 0.5, 1.0, -0.25, -1.0]
    erwartet = []
    for koord in proben:
        inst = VarStoreInstancer(colr.VarStore, font["fvar"].axes, {"wght": koord})
        zeile = []
        for i in range(len(indexe)):
            m = colr.VarIndexMap.mapping
            ziel = m[i] if i < len(m) else m[-1]
            zeile.append(inst[ziel])
        erwartet.append((koord, zeile))
    return font, erwartet


def bitmaps():
    """A small font with a CBLC/CBDT strike (index format 1, image format 17) and an sbix strike."""
    import struct
    fb = schrift([])
    png = b"\x89PNG\r\n\x1a\n" + struct.pack(">I4sII5B", 13, b"IHDR", 4, 4, 8, 6, 0, 0, 0) + b"\0" * 4
    bild = bytes([4, 4, 0, 4, 5]) + struct.pack(">I", len(png)) + png
    cbdt = struct.pack(">HH", 3, 0) + bild + bild
    tabelle = struct.pack(">HHI", 1, 17, 4) + struct.pack(">III", 0, len(bild), 2 * len(bild))
    feld = struct.pack(">HHI", 1, 2, 8) + tabelle
    groesse = struct.pack(">IIII", 8 + 48, len(feld), 1, 0) + bytes(24) + struct.pack(">HHBBBB", 1, 2, 20, 20, 32, 1)
    cblc = struct.pack(">HHI", 3, 0, 1) + groesse + feld
    n = len(fb.font.getGlyphOrder())
    daten = [struct.pack(">hh4s", 0, 0, b"png ") + png, struct.pack(">hh4sH", 0, 0, b"dupe", 1)]
    offs, pos = [], 4 + 4 * (n + 1)
    for g in range(n + 1):
        offs.append(pos)
        if g < len(daten):
            pos += len(daten[g])
    strike = struct.pack(">HH", 32, 72) + b"".join(struct.pack(">I", o) for o in offs) + b"".join(daten)
    sbix = struct.pack(">HHII", 1, 1, 1, 12) + strike
    for tag, roh in (("CBDT", cbdt), ("CBLC", cblc), ("sbix", sbix)):
        fb.font.tables[tag] = _Roh(tag, roh)
    return fb.font


class _Roh:
    """A table written as the given bytes."""
    def __init__(self, tag, daten):
        self.tableTag, self.daten = tag, daten

    def compile(self, font):
        return self.daten


def saat(ordner):
    ordner = pathlib.Path(ordner)
    (ordner / "schriften").mkdir(parents=True, exist_ok=True)
    (ordner / "ivs").mkdir(parents=True, exist_ok=True)
    for name, font in (("v0.ttf", v0()), ("v1.ttf", v1()), ("tief.ttf", tief()), ("bitmaps.ttf", bitmaps())):
        (ordner / "schriften" / name).write_bytes(bytes_von(font))
    fv, _ = variabel()
    roh = bytes_von(fv)
    (ordner / "schriften" / "variabel.ttf").write_bytes(roh)
    colr = fv.reader.tables["COLR"]
    tab = roh[colr.offset:colr.offset + colr.length]
    store = struct_u32(tab, 30)
    karte = struct_u32(tab, 26)
    # the first two bytes place the index map; the store starts at 2, the map follows it
    stueck = tab[store:]
    if karte < store:
        versatz = 2 + len(stueck)
        stueck += tab[karte:store]
    else:
        versatz = 2 + karte - store
    (ordner / "ivs" / "colr.ivs").write_bytes(versatz.to_bytes(2, "big") + stueck)


def struct_u32(b, o):
    return int.from_bytes(b[o:o + 4], "big")


def flach_v1(font):
    """fontTools' reading of each COLR v1 graph, flattened into layers the way the reader does."""
    import math
    colr = font["COLR"].table
    order = font.getGlyphOrder()
    palette = [(c.red / 255, c.green / 255, c.blue / 255, c.alpha / 255) for c in font["CPAL"].palettes[0]]
    wurzeln = {r.BaseGlyph: r.Paint for r in colr.BaseGlyphList.BaseGlyphPaintRecord}
    schichten = colr.LayerList.Paint if colr.LayerList else []

    def farbe(i):
        return palette[i] if i < len(palette) else (0, 0, 0, 1)

    def nach(a, b):
        return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3],
                a[1] * b[2] + a[3] * b[3], a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])

    def um(m, cx, cy):
        return nach((1, 0, 0, 1, cx, cy), nach(m, (1, 0, 0, 1, -cx, -cy)))

    def dreh(grad):
        t = math.radians(grad)
        return (math.cos(t), math.sin(t), -math.sin(t), math.cos(t), 0, 0)

    def schief(gx, gy):
        return (1, math.tan(math.radians(gy)), -math.tan(math.radians(gx)), 1, 0, 0)

    def matrix(p):
        f = p.Format
        if f == P.PaintTransform:
            t = p.Transform
            return (t.xx, t.yx, t.xy, t.yy, t.dx, t.dy)
        if f == P.PaintTranslate:
            return (1, 0, 0, 1, p.dx, p.dy)
        if f == P.PaintScale:
            return (p.scaleX, 0, 0, p.scaleY, 0, 0)
        if f == P.PaintScaleAroundCenter:
            return um((p.scaleX, 0, 0, p.scaleY, 0, 0), p.centerX, p.centerY)
        if f == P.PaintScaleUniform:
            return (p.scale, 0, 0, p.scale, 0, 0)
        if f == P.PaintScaleUniformAroundCenter:
            return um((p.scale, 0, 0, p.scale, 0, 0), p.centerX, p.centerY)
        if f == P.PaintRotate:
            return dreh(p.angle)
        if f == P.PaintRotateAroundCenter:
            return um(dreh(p.angle), p.centerX, p.centerY)
        if f == P.PaintSkew:
            return schief(p.xSkewAngle, p.ySkewAngle)
        if f == P.PaintSkewAroundCenter:
            return um(schief(p.xSkewAngle, p.ySkewAngle), p.centerX, p.centerY)
        return None

    def an(t, x, y):
        return (t[0] * x + t[2] * y + t[4], t[1] * x + t[3] * y + t[5])

    def linie(cl):
        stops = []
        for s in cl.ColorStop:
            c = farbe(s.PaletteIndex)
            stops += [s.StopOffset, c[0], c[1], c[2], c[3] * s.Alpha]
        return int(cl.Extend), stops

    def fuellung(p, t, tiefe):
        if tiefe > 32:
            return None
        f = p.Format
        if f == P.PaintSolid:
            c = farbe(p.PaletteIndex)
            return (0, [c[0], c[1], c[2], c[3] * p.Alpha] + [0] * 8, 0, [])
        if f == P.PaintLinearGradient:
            e, st = linie(p.ColorLine)
            return (1, [0, 0, 0, 1, *an(t, p.x0, p.y0), *an(t, p.x1, p.y1), *an(t, p.x2, p.y2), 0, 0], e, st)
        if f == P.PaintRadialGradient:
            e, st = linie(p.ColorLine)
            s = math.sqrt(abs(t[0] * t[3] - t[2] * t[1]))
            return (2, [0, 0, 0, 1, *an(t, p.x0, p.y0), *an(t, p.x1, p.y1), 0, 0, p.r0 * s, p.r1 * s], e, st)
        if f == P.PaintSweepGradient:
            e, st = linie(p.ColorLine)
            return (3, [0, 0, 0, 1, *an(t, p.centerX, p.centerY), p.startAngle, p.endAngle, 0, 0, 0, 0], e, st)
        m = matrix(p)
        return fuellung(p.Paint, nach(t, m), tiefe + 1) if m else None

    def gehe(p, t, tiefe, modus, aus):
        if tiefe > 32:
            return
        f = p.Format
        if f == P.PaintColrLayers:
            for i in range(p.NumLayers):
                gehe(schichten[p.FirstLayerIndex + i], t, tiefe + 1, modus, aus)
        elif f == P.PaintGlyph:
            r = fuellung(p.Paint, (1, 0, 0, 1, 0, 0), 0)
            if r:
                aus.append((order.index(p.Glyph), modus, t, r))
        elif f == P.PaintColrGlyph:
            if p.Glyph in wurzeln:
                gehe(wurzeln[p.Glyph], t, tiefe + 1, modus, aus)
        elif f == P.PaintComposite:
            gehe(p.BackdropPaint, t, tiefe + 1, modus, aus)
            gehe(p.SourcePaint, t, tiefe + 1, int(p.CompositeMode), aus)
        else:
            m = matrix(p)
            if m:
                gehe(p.Paint, nach(t, m), tiefe + 1, modus, aus)

    zeilen = []
    for name, wurzel in wurzeln.items():
        aus = []
        gehe(wurzel, (1, 0, 0, 1, 0, 0), 0, 3, aus)
        z = ",".join("{%d,%d,{%s},%d,{%s},%d,{%s}}" % (g, m, ",".join(repr(float(v)) for v in t), r[0],
                                                      ",".join(repr(float(v)) for v in r[1]), r[2],
                                                      ",".join(repr(float(v)) for v in r[3])) for g, m, t, r in aus)
        zeilen.append('{"%s", {%s}}' % (name, z))
    return ("struct ErwarteteSchicht { int glyph; int modus; std::vector<double> t; int art; std::vector<double> f; "
            "int extend; std::vector<double> stops; };\n"
            "inline const std::map<std::string, std::vector<ErwarteteSchicht>> kV1Flach = {%s};" % ",\n".join(zeilen))


def main():
    if sys.argv[1] == "saat":
        saat(sys.argv[2])
        return
    aus = pathlib.Path(sys.argv[1]) / "fonts" / "colour" / "Farbschriften.inc"
    teile = ["// Generated by tools/farbschriften.py with fontTools.", "#include <map>", "#include <string>",
             "#include <utility>", "#include <vector>",
             "namespace farbschriften {"]
    f0 = v0()
    d0 = bytes_von(f0)
    teile.append(als_array("kV0", d0))
    gelesen = TTFont(io.BytesIO(d0))
    order = gelesen.getGlyphOrder()
    zeilen = []
    for name, schichten in sorted(gelesen["COLR"].ColorLayers.items(), key=lambda kv: order.index(kv[0])):
        zeilen.append("{%d, {%s}}" % (order.index(name), ",".join("{%d,%d}" % (order.index(s.name), s.colorID)
                                                                     for s in schichten)))
    teile.append("inline const std::vector<std::pair<int, std::vector<std::pair<int, int>>>> kV0Schichten = {%s};"
                 % ",".join(zeilen))
    paletten = []
    for p in gelesen["CPAL"].palettes:
        paletten.append("{%s}" % ",".join("{%d,%d,%d,%d}" % (c.red, c.green, c.blue, c.alpha) for c in p))
    teile.append("inline const std::vector<std::vector<std::vector<int>>> kV0Paletten = {%s};" % ",".join(paletten))
    f1 = v1()
    d1 = bytes_von(f1)
    teile.append(als_array("kV1", d1))
    teile.append(flach_v1(TTFont(io.BytesIO(d1))))
    teile.append(als_array("kTief", bytes_von(tief())))
    teile.append(als_array("kFaecher", bytes_von(faecher())))
    fv, erwartet = variabel()
    teile.append(als_array("kVariabel", bytes_von(fv)))
    teile.append("inline const std::vector<std::pair<double, std::vector<double>>> kVariabelDeltas = {%s};" % ",".join(
        "{%r, {%s}}" % (k, ",".join(repr(float(x)) for x in z)) for k, z in erwartet))
    for name, font in (("kV1Glyphen", f1), ("kVariabelGlyphen", fv), ("kTiefGlyphen", tief()), ("kFaecherGlyphen", faecher())):
        teile.append("inline const std::map<std::string, int> %s = {%s};" % (
            name, ",".join('{"%s", %d}' % (n, i) for i, n in enumerate(font.getGlyphOrder()))))
    teile.append("}  // namespace farbschriften")
    aus.parent.mkdir(parents=True, exist_ok=True)
    neu = "\n".join(teile) + "\n"
    if not aus.exists() or aus.read_text() != neu:
        aus.write_text(neu)


main()
