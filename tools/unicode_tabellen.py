#!/usr/bin/env python3
"""Build-time Unicode property tables of the text stack.

  unicode_tabellen.py <ziel> <ucd-ordner>
      writes text/unicode/UnicodeTabellen.inc: the range-run tables (bidirectional class,
      joining type, script, Indic category, general category, grapheme break data) as Base64
      texts, the script names, the paired brackets and the mirroring pairs.

Run format: unsigned LEB128 count N, N LEB128 start deltas (the first start is 0), then N
values of one byte (two bytes, high first, for the Indic table).
"""
import base64
import os
import sys

ENDE = 0x110000

BIDI = ["L", "R", "AL", "EN", "ES", "ET", "AN", "CS", "NSM", "BN", "B", "S", "WS", "ON",
        "LRE", "LRO", "RLE", "RLO", "PDF", "LRI", "RLI", "FSI", "PDI"]
VERBINDUNG = ["U", "R", "L", "D", "C", "T"]
SILBE = ["Other", "Consonant", "Consonant_Dead", "Consonant_Placeholder",
         "Consonant_Preceding_Repha", "Consonant_Succeeding_Repha", "Consonant_Subjoined",
         "Consonant_Medial", "Consonant_Final", "Consonant_Head_Letter",
         "Consonant_Initial_Postfixed", "Consonant_With_Stacker", "Consonant_Prefixed",
         "Consonant_Killer", "Vowel", "Vowel_Independent", "Vowel_Dependent", "Virama",
         "Pure_Killer", "Invisible_Stacker", "Nukta", "Bindu", "Visarga", "Avagraha",
         "Cantillation_Mark", "Gemination_Mark", "Syllable_Modifier", "Tone_Mark",
         "Tone_Letter", "Register_Shifter", "Modifying_Letter", "Number", "Number_Joiner",
         "Brahmi_Joining_Number", "Non_Joiner", "Joiner",
         # not in the published code list; it kills an inherent vowel like Pure_Killer
         "Reordering_Killer"]
POSITION = ["NA", "Left", "Right", "Top", "Bottom", "Left_And_Right", "Top_And_Bottom",
            "Top_And_Right", "Top_And_Left", "Top_And_Left_And_Right", "Bottom_And_Right",
            "Bottom_And_Left", "Top_And_Bottom_And_Right", "Overstruck", "Visual_Order_Left",
            "Top_And_Bottom_And_Left"]
# Order of text/unicode/Zeicheneigenschaften.h; unassigned first so it is the default 0.
KATEGORIEN = ["Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc",
              "Pd", "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp",
              "Cc", "Cf", "Cs", "Co"]
GRAPHEM = ["Other", "CR", "LF", "Control", "Extend", "ZWJ", "Regional_Indicator", "Prepend",
           "SpacingMark", "L", "V", "T", "LV", "LVT"]
INCB = {"None": 0, "Linker": 1, "Consonant": 2, "Extend": 3}

# Sizes of the Unicode 17.0 data; a different data file must not slip through unnoticed.
ERWARTET = {"bidi": 1267, "verbindung": 932, "schrift": 1717, "indisch": 1464,
            "schriftnamen": 174, "klammern": 64}


def zeilen(pfad):
    with open(pfad, encoding="utf-8") as f:
        for zeile in f:
            daten = zeile.split("#", 1)[0].strip()
            if daten:
                yield [t.strip() for t in daten.split(";")]


def bereich(text):
    if ".." in text:
        a, b = text.split("..")
        return int(a, 16), int(b, 16)
    return int(text, 16), int(text, 16)


def fehlende(pfad):
    """The @missing lines in file order (later ones refine earlier ones)."""
    aus = []
    with open(pfad, encoding="utf-8") as f:
        for zeile in f:
            if zeile.startswith("# @missing:"):
                teile = [t.strip() for t in zeile[len("# @missing:"):].split(";")]
                aus.append((bereich(teile[0]), teile[-1]))
    return aus


def aliase(ucd, eigenschaft):
    """Long value name → short value name of one property."""
    karte = {}
    for felder in zeilen(os.path.join(ucd, "PropertyValueAliases.txt")):
        if felder[0] == eigenschaft:
            for name in felder[1:]:
                karte[name] = felder[1]
    return karte


def laeufe(werte):
    starts, wert = [], []
    letzter = None
    for cp, w in enumerate(werte):
        if w != letzter:
            starts.append(cp)
            wert.append(w)
            letzter = w
    return starts, wert


def leb(n):
    aus = bytearray()
    while True:
        b = n & 0x7F
        n >>= 7
        if n:
            aus.append(b | 0x80)
        else:
            aus.append(b)
            return aus


def kodiere(werte, breite):
    starts, wert = laeufe(werte)
    daten = bytearray(leb(len(starts)))
    vorher = 0
    for s in starts:
        daten += leb(s - vorher)
        vorher = s
    for w in wert:
        daten += w.to_bytes(breite, "big")
    return base64.b64encode(bytes(daten)).decode("ascii"), len(starts)


def bidi(ucd):
    pfad = os.path.join(ucd, "extracted", "DerivedBidiClass.txt")
    kurz = aliase(ucd, "bc")
    werte = [0] * ENDE
    for (a, b), name in fehlende(pfad):
        code = BIDI.index(kurz[name])
        werte[a:b + 1] = [code] * (b - a + 1)
    for felder in zeilen(pfad):
        a, b = bereich(felder[0])
        werte[a:b + 1] = [BIDI.index(kurz.get(felder[1], felder[1]))] * (b - a + 1)
    return werte


def verbindung(ucd):
    werte = [0] * ENDE
    kurz = aliase(ucd, "jt")
    for felder in zeilen(os.path.join(ucd, "extracted", "DerivedJoiningType.txt")):
        a, b = bereich(felder[0])
        werte[a:b + 1] = [VERBINDUNG.index(kurz.get(felder[1], felder[1]))] * (b - a + 1)
    return werte


def schriften(ucd):
    eintraege = [(bereich(f[0]), f[1]) for f in zeilen(os.path.join(ucd, "Scripts.txt"))]
    # ordinal order of the characters, as the codes are fixed
    namen = sorted(set(n for _, n in eintraege), key=lambda n: [ord(c) for c in n])
    werte = [0] * ENDE
    for (a, b), n in eintraege:
        werte[a:b + 1] = [namen.index(n) + 1] * (b - a + 1)
    return werte, namen


def indisch(ucd):
    werte = [0] * ENDE
    for felder in zeilen(os.path.join(ucd, "IndicSyllabicCategory.txt")):
        a, b = bereich(felder[0])
        for cp in range(a, b + 1):
            werte[cp] |= SILBE.index(felder[1])
    for felder in zeilen(os.path.join(ucd, "IndicPositionalCategory.txt")):
        a, b = bereich(felder[0])
        for cp in range(a, b + 1):
            werte[cp] |= POSITION.index(felder[1]) << 6
    return werte


def kategorien(ucd):
    werte = [0] * ENDE
    anfang = None
    for felder in zeilen(os.path.join(ucd, "UnicodeData.txt")):
        cp = int(felder[0], 16)
        if felder[1].endswith(", First>"):
            anfang = cp
            continue
        von = anfang if felder[1].endswith(", Last>") else cp
        anfang = None
        werte[von:cp + 1] = [KATEGORIEN.index(felder[2])] * (cp - von + 1)
    return werte


def graphem(ucd):
    """Bits 0-3 the grapheme break property, bit 4 Extended_Pictographic, bits 5-6 InCB."""
    werte = [0] * ENDE
    for felder in zeilen(os.path.join(ucd, "auxiliary", "GraphemeBreakProperty.txt")):
        a, b = bereich(felder[0])
        werte[a:b + 1] = [GRAPHEM.index(felder[1])] * (b - a + 1)
    for felder in zeilen(os.path.join(ucd, "emoji", "emoji-data.txt")):
        if felder[1] == "Extended_Pictographic":
            a, b = bereich(felder[0])
            for cp in range(a, b + 1):
                werte[cp] |= 0x10
    for felder in zeilen(os.path.join(ucd, "DerivedCoreProperties.txt")):
        if felder[1] == "InCB":
            a, b = bereich(felder[0])
            for cp in range(a, b + 1):
                werte[cp] |= INCB[felder[2]] << 5
    return werte


def klammern(ucd):
    paare = []
    for felder in zeilen(os.path.join(ucd, "BidiBrackets.txt")):
        if felder[2] == "o":
            paare.append((int(felder[0], 16), int(felder[1], 16)))
    return sorted(paare)


def spiegel(ucd):
    return sorted((int(f[0], 16), int(f[1], 16))
                  for f in zeilen(os.path.join(ucd, "BidiMirroring.txt")))


def text_konstante(name, text):
    teile = [text[i:i + 100] for i in range(0, len(text), 100)]
    return "inline constexpr char %s[] =\n%s;\n" % (
        name, "\n".join('    "%s"' % t for t in teile))


def paar_liste(name, paare):
    zeilen = ["inline constexpr std::uint32_t %s[][2] = {" % name]
    for i in range(0, len(paare), 6):
        zeilen.append("    " + " ".join("{0x%04X, 0x%04X}," % p for p in paare[i:i + 6]))
    zeilen.append("};")
    return "\n".join(zeilen) + "\n"


def main():
    ziel, ucd = sys.argv[1], sys.argv[2]
    bidi_text, n_bidi = kodiere(bidi(ucd), 1)
    verb_text, n_verb = kodiere(verbindung(ucd), 1)
    schrift_werte, namen = schriften(ucd)
    schrift_text, n_schrift = kodiere(schrift_werte, 1)
    indisch_text, n_indisch = kodiere(indisch(ucd), 2)
    kat_text, _ = kodiere(kategorien(ucd), 1)
    graphem_text, _ = kodiere(graphem(ucd), 1)
    paare = klammern(ucd)
    gefunden = {"bidi": n_bidi, "verbindung": n_verb, "schrift": n_schrift,
                "indisch": n_indisch, "schriftnamen": len(namen), "klammern": len(paare)}
    for name, zahl in ERWARTET.items():
        if gefunden[name] != zahl:
            raise SystemExit("%s: %d statt %d" % (name, gefunden[name], zahl))
    os.makedirs(os.path.join(ziel, "text", "unicode"), exist_ok=True)
    with open(os.path.join(ziel, "text", "unicode", "UnicodeTabellen.inc"), "w",
              encoding="ascii") as aus:
        aus.write("// Generated by tools/unicode_tabellen.py from the Unicode 17.0 data.\n")
        aus.write("#include <cstdint>\n\nnamespace varnek::text::tabellen {\n\n")
        aus.write(text_konstante("kBidiKlassen", bidi_text))
        aus.write(text_konstante("kVerbindungsarten", verb_text))
        aus.write(text_konstante("kSchriften", schrift_text))
        aus.write(text_konstante("kIndisch", indisch_text))
        aus.write(text_konstante("kKategorien", kat_text))
        aus.write(text_konstante("kGraphem", graphem_text))
        aus.write("inline constexpr const char* kSchriftnamen[] = {\n    \"Unknown\",\n")
        for n in namen:
            aus.write('    "%s",\n' % n)
        aus.write("};\n")
        aus.write(paar_liste("kKlammerpaare", paare))
        aus.write(paar_liste("kSpiegel", spiegel(ucd)))
        aus.write("\n}  // namespace varnek::text::tabellen\n")


main()
