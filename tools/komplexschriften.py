#!/usr/bin/python3
"""Builds the small fonts of the Arabic, Indic and Thai shaper tests with fontTools and writes
them as C++ arrays, so the same fonts run in both builds; with "saat", cuts of Debian's Noto
faces as fuzz seeds.

Usage: komplexschriften.py <output folder>
       komplexschriften.py saat <folder>
"""
import io
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from testschriften import als_array  # noqa: E402

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString  # noqa: E402
from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.t2CharStringPen import T2CharStringPen  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402


def rechteck(box):
    pen = TTGlyphPen(None)
    if box:
        x0, y0, x1, y1 = box
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()
    return pen.glyph()


def schrift(glyphen, fea=None, upm=1000, ascent=800, descent=-200):
    """glyphen: (name, code point or None, advance, box or None) in glyph order."""
    fb = FontBuilder(upm, isTTF=True)
    fb.setupGlyphOrder([g[0] for g in glyphen])
    fb.setupCharacterMap({g[1]: g[0] for g in glyphen if g[1] is not None})
    fb.setupGlyf({g[0]: rechteck(g[3]) for g in glyphen})
    fb.setupHorizontalMetrics({g[0]: (g[2], g[3][0] if g[3] else 0) for g in glyphen})
    fb.setupHorizontalHeader(ascent=ascent, descent=descent)
    fb.setupNameTable({"familyName": "Komplexprobe", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=descent, usWinAscent=ascent, usWinDescent=-descent)
    fb.setupPost()
    if fea:
        addOpenTypeFeaturesFromString(fb.font, fea)
    puffer = io.BytesIO()
    fb.font.save(puffer)
    return puffer.getvalue()


def cff_schrift(glyphen, upm=1000, ascent=800, descent=-200):
    """The same glyphs with CFF outlines."""
    fb = FontBuilder(upm, isTTF=False)
    fb.setupGlyphOrder([g[0] for g in glyphen])
    fb.setupCharacterMap({g[1]: g[0] for g in glyphen if g[1] is not None})
    zeichen = {}
    for name, _, vorschub, box in glyphen:
        pen = T2CharStringPen(vorschub, None)
        if box:
            x0, y0, x1, y1 = box
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()
        zeichen[name] = pen.getCharString()
    fb.setupCFF("Komplexprobe-Regular", {"FullName": "Komplexprobe"}, zeichen, {})
    fb.setupHorizontalMetrics({g[0]: (g[2], g[3][0] if g[3] else 0) for g in glyphen})
    fb.setupHorizontalHeader(ascent=ascent, descent=descent)
    fb.setupNameTable({"familyName": "Komplexprobe", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=ascent, sTypoDescender=descent, usWinAscent=ascent, usWinDescent=-descent)
    fb.setupPost()
    puffer = io.BytesIO()
    fb.font.save(puffer)
    return puffer.getvalue()


SPRACHEN = "languagesystem DFLT dflt;\n"

# Arabic: beh with all four forms, meem without a medial one, lam-alef, two marks.
ARABISCH = [
    (".notdef", None, 500, None), ("beh", 0x628, 300, None), ("beh.init", None, 301, None),
    ("beh.medi", None, 302, None), ("beh.fina", None, 303, None), ("beh.isol", None, 304, None),
    ("lam", 0x644, 310, None), ("lam.init", None, 311, None), ("lam.medi", None, 312, None),
    ("alef", 0x627, 320, None), ("alef.fina", None, 321, None), ("lam_alef", None, 330, None),
    ("fatha", 0x64E, 0, None), ("shadda", 0x651, 0, None), ("meem", 0x645, 340, None),
    ("meem.init", None, 341, None), ("meem.fina", None, 343, None),
]
ARABISCH_GSUB = """
feature isol { sub beh by beh.isol; } isol;
feature init useExtension { sub beh by beh.init; sub lam by lam.init; sub meem by meem.init; } init;
feature medi { sub [beh lam] by [beh.medi lam.medi]; } medi;
lookup FINA_ALT { sub beh by beh.isol; } FINA_ALT;
lookup FINA { sub beh by beh.fina; sub alef by alef.fina; sub meem by meem.fina; } FINA;
feature fina { lookup FINA_ALT; lookup FINA; } fina;
feature rlig { sub lam.init alef.fina by lam_alef; sub lam.medi alef.fina by lam_alef; } rlig;
"""
ARABISCH_GPOS = """
markClass fatha <anchor 100 500> @OBEN;
markClass shadda <anchor 100 450> @OBEN;
feature mark { pos base [beh beh.init beh.medi beh.fina beh.isol meem meem.init meem.fina] <anchor 200 600> mark @OBEN; } mark;
table GDEF { GlyphClassDef , , [fatha shadda], ; } GDEF;
"""

# Indic: Devanagari, Bengali, Tamil and Myanmar letters with a reph for each of the first
# three scripts' ra and virama, half forms and mark anchors.
INDISCH = [
    (".notdef", None, 500, None),
    ("ka", 0x915, 600, None), ("ra", 0x930, 500, None), ("virama", 0x94D, 0, None), ("isign", 0x93F, 250, None),
    ("nukta", 0x93C, 0, None), ("aa", 0x906, 700, None), ("anusvara", 0x902, 0, None), ("ssa", 0x937, 610, None),
    ("reph", None, 0, None), ("ka.half", None, 400, None), ("k_ssa", None, 650, None),
    ("bka", 0x995, 600, None), ("bra", 0x9B0, 500, None), ("bvirama", 0x9CD, 0, None), ("besign", 0x9C7, 260, None),
    ("baasign", 0x9BE, 270, None), ("baulen", 0x9D7, 280, None), ("bo", 0x9CB, 290, None), ("breph", None, 0, None),
    ("tka", 0xB95, 600, None), ("tra", 0xBB0, 500, None), ("tvirama", 0xBCD, 0, None), ("tesign", 0xBC6, 260, None),
    ("taasign", 0xBBE, 270, None), ("tausign", 0xBD7, 280, None), ("treph", None, 0, None),
    ("mka", 0x1000, 600, None), ("mesign", 0x1031, 250, None), ("mra", 0x101B, 500, None),
    ("mvirama", 0x1039, 0, None), ("mreph", None, 0, None),
    ("zwj", 0x200D, 0, None), ("zwnj", 0x200C, 0, None), ("isign.alt", None, 251, None),
]
INDISCH_REPH = """
feature rphf { sub ra virama by reph; sub bra bvirama by breph; sub tra tvirama by treph; sub mra mvirama by mreph; } rphf;
"""
INDISCH_GSUB = """
feature akhn { sub ka virama ssa by k_ssa; } akhn;
feature half { sub ka virama by ka.half; } half;
feature pres { sub isign by isign.alt; } pres;
"""
INDISCH_GPOS = """
markClass nukta <anchor 50 -20> @UNTEN;
markClass anusvara <anchor 40 700> @OBEN;
feature mark { pos base [ka aa k_ssa] <anchor 300 -10> mark @UNTEN <anchor 310 720> mark @OBEN; } mark;
table GDEF { GlyphClassDef , , [nukta anusvara virama bvirama tvirama mvirama], ; } GDEF;
"""

# Thai: rectangles with known boxes; anchors only for ko kai with SARA I and for SARA I with
# MAI EK.
THAI = [
    (".notdef", None, 500, None),
    ("kokai", 0xE01, 600, (50, 0, 550, 500)), ("popla", 0xE1B, 620, (40, 0, 560, 700)),
    ("dochada", 0xE0E, 640, (30, -180, 600, 500)), ("saraaa", 0xE32, 400, (40, 0, 360, 500)),
    ("saraam", 0xE33, 450, (40, 0, 400, 600)),
    ("sarai", 0xE34, 300, (20, 550, 260, 650)), ("maiek", 0xE48, 120, (10, 600, 90, 760)),
    ("sarau", 0xE38, 140, (10, -150, 120, -40)), ("nikhahit", 0xE4D, 160, (20, 560, 140, 640)),
    ("maitho", 0xE49, 130, (10, 620, 110, 780)), ("leer", 0xE47, 110, None),
]
THAI_GPOS = """
markClass sarai <anchor 150 540> @OBEN;
feature mark { pos base kokai <anchor 320 520> mark @OBEN; } mark;
markClass maiek <anchor 40 590> @OBEN2;
feature mkmk { pos mark sarai <anchor 160 680> mark @OBEN2; } mkmk;
table GDEF { GlyphClassDef , , [sarai maiek sarau nikhahit maitho], ; } GDEF;
"""


def faelle():
    return {
        "kArabisch": schrift(ARABISCH, SPRACHEN + ARABISCH_GSUB + ARABISCH_GPOS),
        "kArabischNurGpos": schrift(ARABISCH, SPRACHEN + ARABISCH_GPOS),
        "kIndisch": schrift(INDISCH, SPRACHEN + INDISCH_REPH + INDISCH_GSUB + INDISCH_GPOS),
        "kIndischOhneReph": schrift(INDISCH, SPRACHEN + INDISCH_GSUB + INDISCH_GPOS),
        "kThai": schrift(THAI, SPRACHEN + THAI_GPOS),
        "kThaiOhneAnker": schrift(THAI),
        "kThaiKlein": schrift(THAI, upm=16),
        "kThaiCff": cff_schrift(THAI),
    }


def schnitt(quelle, text, ohne=()):
    from fontTools import subset
    from fontTools.ttLib import TTFont
    optionen = subset.Options()
    optionen.layout_features = ["*"]
    optionen.name_IDs = ["*"]
    optionen.drop_tables += list(ohne)
    font = TTFont(quelle)
    s = subset.Subsetter(optionen)
    s.populate(text=text)
    s.subset(font)
    puffer = io.BytesIO()
    font.save(puffer)
    return puffer.getvalue()


NOTO = "/usr/share/fonts/truetype/noto/"
THAI_TEXT = "\u0e01\u0e1b\u0e0e\u0e0d\u0e1d\u0e1f\u0e2c\u0e2a\u0e19\u0e32\u0e33\u0e34\u0e35\u0e36\u0e37\u0e38\u0e39\u0e3a\u0e31\u0e47\u0e48\u0e49\u0e4a\u0e4b\u0e4c\u0e4d"


def main():
    if sys.argv[1] == "saat":
        ordner = pathlib.Path(sys.argv[2])
        ordner.mkdir(parents=True, exist_ok=True)
        for name, daten in faelle().items():
            if name in ("kArabisch", "kIndisch", "kThai"):
                (ordner / (name[1:].lower() + ".ttf")).write_bytes(daten)
        for quelle, text, ziel in (
                ("NotoSansArabic-Regular.ttf", "\u0633\u0644\u0627\u0645\u0628\u064a\u062a\u064e\u0651", "arabic-schnitt.ttf"),
                ("NotoSansDevanagari-Regular.ttf", "\u0928\u092e\u0938\u094d\u0924\u0947\u0930\u0915\u093f\u0902", "devanagari-schnitt.ttf"),
                ("NotoSansThai-Regular.ttf", THAI_TEXT, "thai-schnitt.ttf")):
            (ordner / ziel).write_bytes(schnitt(NOTO + quelle, text))
        return
    aus = pathlib.Path(sys.argv[1]) / "text" / "shaping" / "Komplexschriften.inc"
    aus.parent.mkdir(parents=True, exist_ok=True)
    teile = ["// Generated by tools/komplexschriften.py with fontTools.", "#pragma once"]
    for name, daten in faelle().items():
        teile.append(als_array(name, daten))
    # Noto Sans Thai without its positioning table: the marks take the bounds heuristic
    teile.append(als_array("kNotoThaiOhneGpos", schnitt(NOTO + "NotoSansThai-Regular.ttf", THAI_TEXT, ["GPOS"])))
    aus.write_text("\n".join(teile) + "\n")


if __name__ == "__main__":
    main()
