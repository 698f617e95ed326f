#!/usr/bin/python3
"""Builds the small fonts of the font-library tests with fontTools and writes them as C++
arrays, so the same fonts run in both builds: faces of several weights, widths and styles,
collections (one with a damaged middle face), a variable face, one whose width axis runs
from 200 down to 50, a colour face and the faces named after both default fallback chains.

Usage: bibliotheksschriften.py <output folder>
"""
import io
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from testschriften import als_array  # noqa: E402

from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402
from fontTools.ttLib import TTCollection  # noqa: E402
from fontTools.ttLib.tables.TupleVariation import TupleVariation  # noqa: E402


def quadrat(dicke=0):
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, 700))
    pen.lineTo((450 + dicke, 700))
    pen.lineTo((450 + dicke, 0))
    pen.closePath()
    return pen.glyph()


def leer():
    return TTGlyphPen(None).glyph()


def schrift(familie, schnitt="Regular", gewicht=400, breite=5, kursiv=False, zeichen=(0x41,), farbe=False,
            achsen=None):
    namen = [".notdef", "space"] + ["z%04X" % c for c in zeichen]
    karte = {0x20: "space"}
    karte.update({c: "z%04X" % c for c in zeichen})
    glyphen = {n: quadrat() for n in namen}
    glyphen["space"] = leer()
    if farbe:
        namen.append("ebene")
        glyphen["ebene"] = quadrat(50)
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(namen)
    fb.setupCharacterMap(karte)
    fb.setupGlyf(glyphen)
    fb.setupHorizontalMetrics({n: (500, 50) for n in namen})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": familie, "styleName": schnitt})
    auswahl = 0x01 if kursiv else 0x40
    fb.setupOS2(usWeightClass=gewicht, usWidthClass=breite, fsSelection=auswahl)
    fb.setupPost()
    fb.setupHead(macStyle=0x02 if kursiv else 0)
    if farbe:
        fb.setupCPAL([[(0.9, 0.1, 0.1, 1.0)]])
        fb.setupCOLR({"z%04X" % c: [("ebene", 0)] for c in zeichen if c >= 0x2000})
    if achsen:
        fb.setupFvar(achsen, [])
        # One delta, so an instance differs from the default face.
        fb.setupGvar({"z0041": [TupleVariation({achsen[0][0]: (0, 1.0, 1.0)}, [(10, 0), (0, 0), (0, 0), (10, 0), (0, 0), (0, 0), (0, 0), (0, 0)])]})
    return fb.font


def bytes_von(font):
    puffer = io.BytesIO()
    font.save(puffer)
    return puffer.getvalue()


def beschaedige(daten, start):
    """Points the table record "head" of the font at `start` past the end of the data."""
    anzahl = struct.unpack(">H", daten[start + 4:start + 6])[0]
    for i in range(anzahl):
        satz = start + 12 + 16 * i
        if daten[satz:satz + 4] == b"head":
            daten[satz + 8:satz + 12] = struct.pack(">I", len(daten) + 1000)


def sammlung(fonts, beschaedigt=None):
    tc = TTCollection()
    tc.fonts = fonts
    puffer = io.BytesIO()
    tc.save(puffer)
    daten = bytearray(puffer.getvalue())
    if beschaedigt is not None:
        # The member's own table record, so the other members stay whole.
        beschaedige(daten, struct.unpack(">I", daten[12 + 4 * beschaedigt:16 + 4 * beschaedigt])[0])
    return bytes(daten)


def kaputt():
    daten = bytearray(bytes_von(schrift("Kaputt")))
    beschaedige(daten, 0)
    return bytes(daten)


KETTE_WINDOWS = ["Segoe UI", "Segoe UI Symbol", "Segoe UI Emoji"]
KETTE_LINUX = ["Noto Sans", "DejaVu Sans", "Noto Color Emoji"]


def faelle():
    f = {
        "kProbeRegular": bytes_von(schrift("Probe")),
        "kProbeBold": bytes_von(schrift("Probe", "Bold", 700)),
        "kProbeItalic": bytes_von(schrift("Probe", "Italic", 400, kursiv=True)),
        "kDoppel400": bytes_von(schrift("Doppel")),
        "kDoppel700": bytes_von(schrift("Doppel", "Bold", 700)),
        "kEinzeln": bytes_von(schrift("Einzeln", zeichen=(0x41, 0x42))),
        "kSpaeter": bytes_von(schrift("Spaeter")),
        "kKaputt": kaputt(),
        "kDreierMitSchaden": sammlung([schrift("Dreier", "Regular", 400), schrift("Dreier", "Medium", 500),
                                       schrift("Dreier", "Bold", 700)], beschaedigt=1),
        "kVierer": sammlung([schrift("Vierer", "W%d" % g, g) for g in (100, 200, 300, 400)]),
        "kVariabel": bytes_von(schrift("Variabel", achsen=[("wght", 100, 400, 900, "Weight")])),
        "kVerkehrt": bytes_von(schrift("Verkehrt", achsen=[("wght", 100, 400, 900, "Weight"),
                                                           ("wdth", 200, 100, 50, "Width")])),
        "kText": bytes_von(schrift("Textprobe", zeichen=(0x41, 0x263A, 0x1F600, 0x1F601))),
    }
    for art, kette in (("Windows", KETTE_WINDOWS), ("Linux", KETTE_LINUX)):
        f["kKette%sErste" % art] = bytes_von(schrift(kette[0], zeichen=(0x41, 0x263A)))
        f["kKette%sZweite" % art] = bytes_von(schrift(kette[1], zeichen=(0x41, 0x0416)))
        f["kKette%sFarbe" % art] = bytes_von(schrift(kette[2], zeichen=(0x41, 0x1F600, 0x2705), farbe=True))
    return f


def main():
    aus = pathlib.Path(sys.argv[1]) / "text" / "library" / "Bibliotheksschriften.inc"
    aus.parent.mkdir(parents=True, exist_ok=True)
    teile = ["// Generated by tools/bibliotheksschriften.py with fontTools.", "#pragma once"]
    for name, daten in faelle().items():
        teile.append(als_array(name, daten))
    aus.write_text("\n".join(teile) + "\n")


if __name__ == "__main__":
    main()
