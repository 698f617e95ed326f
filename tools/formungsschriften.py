#!/usr/bin/python3
"""Builds the small layout fonts of the shaping tests with fontTools (fontBuilder, feaLib) and
writes them as C++ arrays, so the same fonts run in both builds.

Usage: formungsschriften.py <output folder>
       formungsschriften.py saat <folder>   the fuzz seeds (committed)
"""
import io
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from testschriften import als_array  # noqa: E402

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString  # noqa: E402
from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.ttLib import TTFont, newTable  # noqa: E402
from fontTools.ttLib.tables import otTables, ttProgram  # noqa: E402
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphCoordinates  # noqa: E402
from fontTools.ttLib.tables._k_e_r_n import KernTable_format_0  # noqa: E402

GLYPHEN = [
    (".notdef", None), ("space", 0x20), ("A", 0x41), ("T", 0x54), ("V", 0x56), ("a", 0x61), ("b", 0x62),
    ("c", 0x63), ("f", 0x66), ("i", 0x69), ("l", 0x6C), ("o", 0x6F), ("f_i", None), ("f_f", None),
    ("f_f_i", None), ("f_l", None), ("acutecomb", 0x301), ("gravecomb", 0x300), ("dotbelowcomb", 0x323),
    ("alef", 0x5D0), ("bet", 0x5D1), ("gimel", 0x5D2), ("qamats", 0x5B8), ("parenleft", 0x28),
    ("parenright", 0x29), ("one", 0x31), ("two", 0x32), ("b.alt", None), ("c.alt", None), ("o.alt", None),
]
MARKEN = {"acutecomb", "gravecomb", "dotbelowcomb", "qamats"}


def glyph():
    g = Glyph()
    g.numberOfContours = 1
    g.coordinates = GlyphCoordinates([(0, 0), (100, 0), (100, 100)])
    g.flags = bytearray([1, 1, 1])
    g.endPtsOfContours = [2]
    g.program = ttProgram.Program()
    g.program.fromBytecode(b"")
    return g


def schrift(fea=None, kern=None):
    namen = [n for n, _ in GLYPHEN]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(namen)
    fb.setupCharacterMap({c: n for n, c in GLYPHEN if c is not None})
    fb.setupGlyf({n: glyph() for n in namen})
    # marks have no advance, as HarfBuzz gives them: the oracle compares advances unchanged
    fb.setupHorizontalMetrics({n: (0 if n in MARKEN else 400 + 20 * i, 0) for i, n in enumerate(namen)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Formprobe", "styleName": "Regular"})
    fb.setupOS2()
    fb.setupPost()
    if fea:
        addOpenTypeFeaturesFromString(fb.font, fea)
    if kern:
        t = newTable("kern")
        t.version = 0
        t.kernTables = []
        for coverage, paare in kern:
            s = KernTable_format_0()
            s.version, s.coverage, s.format = 0, coverage, 0
            s.kernTable = dict(paare)
            t.kernTables.append(s)
        fb.font["kern"] = t
    return fb.font


def bytes_von(font):
    puffer = io.BytesIO()
    font.save(puffer)
    return puffer.getvalue()


GDEF = """
table GDEF { GlyphClassDef [A T V a b c f i l o alef bet gimel parenleft parenright one two b.alt c.alt o.alt],
  [f_i f_f f_f_i f_l], [acutecomb gravecomb dotbelowcomb qamats], ; } GDEF;
"""
SPRACHEN = "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\nlanguagesystem hebr dflt;\n"

LATEIN = SPRACHEN + """
feature liga { sub f f i by f_f_i; sub f i by f_i; sub f l by f_l; } liga;
feature kern {
  pos A V -80; pos T o -60; pos V A -70;
  pos [a b] [c o] -30;
  pos alef bet -40;
} kern;
markClass acutecomb <anchor 0 500> @OBEN;
markClass gravecomb <anchor 20 480> @OBEN;
markClass dotbelowcomb <anchor 0 -40> @UNTEN;
markClass qamats <anchor 10 -30> @UNTEN;
feature mark {
  pos base [a o A c] <anchor 250 520> mark @OBEN <anchor 240 -20> mark @UNTEN;
  pos base [alef bet gimel] <anchor 300 650> mark @OBEN <anchor 280 -60> mark @UNTEN;
} mark;
feature mkmk { pos mark [acutecomb gravecomb] <anchor 5 700> mark @OBEN; } mkmk;
""" + GDEF

# single (both formats), multiple, chained contexts of every format, an extension lookup
KETTEN = SPRACHEN + """
lookup EINS { sub b by b.alt; } EINS;
lookup ZWEI { sub [a c o] by [b c.alt o.alt]; } ZWEI;
lookup VIELE { sub T by A V; } VIELE;
feature ccmp { lookup VIELE; } ccmp;
feature liga {
  sub a b' lookup EINS c;
  sub [one two] [a o]' lookup ZWEI [one two];
} liga;
feature clig useExtension { sub f l by f_l; } clig;
lookup HOCH { pos acutecomb <0 30 0 0>; } HOCH;
feature mark {
  pos [a o] acutecomb' lookup HOCH;
  pos c <0 0 50 0>;
  pos o <10 20 0 0>;
} mark;
""" + GDEF


def selbstruf(font):
    """Makes every record of the chained lookups call its own lookup."""
    for tabelle in ("GSUB", "GPOS"):
        if tabelle not in font:
            continue
        lookups = font[tabelle].table.LookupList.Lookup
        for index, l in enumerate(lookups):
            for s in l.SubTable:
                for attr in ("SubstLookupRecord", "PosLookupRecord"):
                    for r in getattr(s, attr, None) or []:
                        r.LookupListIndex = index
    return font


def faelle():
    return {
        "kLatein": bytes_von(schrift(LATEIN)),
        "kNurKern": bytes_von(schrift(kern=[(1, {("A", "V"): -70, ("T", "o"): -50, ("bet", "alef"): -33}),
                                            (1, {("A", "V"): -10, ("V", "A"): -20})])),
        "kGposUndKern": bytes_von(schrift(SPRACHEN + "feature kern { pos A V -80; } kern;",
                                          kern=[(1, {("A", "V"): -5, ("T", "o"): -50})])),
        "kKetten": bytes_von(schrift(KETTEN)),
        "kSelbstruf": bytes_von(selbstruf(schrift(SPRACHEN + """
lookup INNEN { sub a by b; } INNEN;
feature liga { sub a' lookup INNEN o; } liga;
lookup HOCH { pos o <0 10 0 0>; } HOCH;
feature mark { pos a o' lookup HOCH; } mark;
""" + GDEF))),
        "kOhneLayout": bytes_von(schrift()),
    }


def main():
    if sys.argv[1] == "saat":
        ordner = pathlib.Path(sys.argv[2])
        ordner.mkdir(parents=True, exist_ok=True)
        for name, daten in faelle().items():
            (ordner / (name[1:].lower() + ".ttf")).write_bytes(daten)
        # cuts of Debian fonts with their layout tables
        from fontTools import subset
        for quelle, text, ziel in (
                ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "office AVATAR Type \u00e9e\u0301 \u0416\u03ac", "dejavu-schnitt.ttf"),
                ("/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
                 "\u05e9\u05c1\u05b8\u05dc\u05d5\u05b9\u05dd\u05d1\u05bc()", "hebrew-schnitt.ttf")):
            optionen = subset.Options()
            optionen.layout_features = ["*"]
            optionen.name_IDs = ["*"]
            font = TTFont(quelle)
            s = subset.Subsetter(optionen)
            s.populate(text=text)
            s.subset(font)
            font.save(ordner / ziel)
        return
    aus = pathlib.Path(sys.argv[1]) / "text" / "shaping" / "Formungsschriften.inc"
    aus.parent.mkdir(parents=True, exist_ok=True)
    teile = ["// Generated by tools/formungsschriften.py with fontTools.", "#pragma once"]
    alle = faelle()
    for name, daten in alle.items():
        teile.append(als_array(name, daten))
    teile.append("struct Formprobe { const char* name; const unsigned char* daten; unsigned long laenge; };")
    teile.append("inline const Formprobe kFormproben[] = {")
    for name in alle:
        teile.append('  {"%s", %s, sizeof(%s)},' % (name, name, name))
    teile.append("};")
    aus.write_text("\n".join(teile) + "\n")


if __name__ == "__main__":
    main()
