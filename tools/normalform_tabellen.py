#!/usr/bin/env python3
"""Build-time tables for canonical normalisation (form C).

  normalform_tabellen.py <ziel> tabellen <UnicodeData.txt> <CompositionExclusions.txt>
      writes text/unicode/NormalformTabellen.inc: combining classes, one-level canonical
      decompositions and primary composites, as sorted packed integers.
  normalform_tabellen.py <ziel> pruefung <NormalizationTest.txt>
      writes text/unicode/NormalformPruefung.inc: the conformance cases as code point lists.
"""
import os
import sys

# Sizes of the Unicode 17.0 data; a different data file must not slip through unnoticed.
ERWARTET = {"klassen": 968, "zerlegungen": 2081, "zusammen": 961}


def lies_unicode_data(pfad):
    klassen = {}
    zerlegungen = {}
    with open(pfad, encoding="utf-8") as f:
        for zeile in f:
            felder = zeile.rstrip("\n").split(";")
            if len(felder) < 6:
                continue
            cp = int(felder[0], 16)
            if int(felder[3]) != 0:
                klassen[cp] = int(felder[3])
            z = felder[5]
            if z and not z.startswith("<"):
                teile = [int(t, 16) for t in z.split()]
                if len(teile) not in (1, 2):
                    raise SystemExit("Zerlegung mit %d Teilen bei %04X" % (len(teile), cp))
                zerlegungen[cp] = teile
    return klassen, zerlegungen


def lies_ausschluesse(pfad):
    aus = set()
    with open(pfad, encoding="utf-8") as f:
        for zeile in f:
            zeile = zeile.split("#", 1)[0].strip()
            if not zeile:
                continue
            if ".." in zeile:
                a, b = zeile.split("..")
                aus.update(range(int(a, 16), int(b, 16) + 1))
            else:
                aus.add(int(zeile, 16))
    return aus


def zeilen(werte, breite, je_zeile):
    fmt = "0x%%0%dX," % breite
    for i in range(0, len(werte), je_zeile):
        yield " ".join(fmt % w for w in werte[i:i + je_zeile]) + "\n"


def tabellen(ziel, unicode_data, ausschluss_datei):
    klassen, zerlegungen = lies_unicode_data(unicode_data)
    ausgeschlossen = lies_ausschluesse(ausschluss_datei)
    # Full composition exclusion: the listed exclusions, singletons and decompositions that
    # begin with a non-starter.
    zusammen = []
    for quelle, teile in zerlegungen.items():
        if len(teile) != 2 or quelle in ausgeschlossen:
            continue
        if klassen.get(quelle, 0) != 0 or klassen.get(teile[0], 0) != 0:
            continue
        zusammen.append((teile[0], teile[1], quelle))

    k = sorted(cp * 256 + c for cp, c in klassen.items())
    z = sorted((q << 42) | (t[0] << 21) | (t[1] if len(t) > 1 else 0)
               for q, t in zerlegungen.items())
    s = sorted((a << 42) | (b << 21) | c for a, b, c in zusammen)
    if min(klassen) < 0x300:
        raise SystemExit("Kombinationsklasse unter U+0300")
    for name, liste in (("klassen", k), ("zerlegungen", z), ("zusammen", s)):
        if len(liste) != ERWARTET[name]:
            raise SystemExit("%s: %d Einträge statt %d" % (name, len(liste), ERWARTET[name]))

    os.makedirs(os.path.join(ziel, "text", "unicode"), exist_ok=True)
    with open(os.path.join(ziel, "text", "unicode", "NormalformTabellen.inc"), "w", encoding="ascii") as aus:
        aus.write("// Generated from UnicodeData.txt and CompositionExclusions.txt (Unicode 17.0).\n")
        aus.write("constexpr std::uint32_t KlassenTabelle[%d] = {\n" % len(k))
        aus.writelines(zeilen(k, 8, 8))
        aus.write("};\nconstexpr std::uint64_t ZerlegungsTabelle[%d] = {\n" % len(z))
        aus.writelines(zeilen(z, 16, 4))
        aus.write("};\nconstexpr std::uint64_t ZusammenTabelle[%d] = {\n" % len(s))
        aus.writelines(zeilen(s, 16, 4))
        aus.write("};\n")


def pruefung(ziel, test_datei):
    # Each case: five columns, each a code point list ended by 0 (U+0000 never occurs).
    faelle = []
    teil1 = []
    teil = None
    with open(test_datei, encoding="utf-8") as f:
        for zeile in f:
            if zeile.startswith("@Part"):
                teil = int(zeile[5:].split()[0])
                continue
            zeile = zeile.split("#", 1)[0].strip()
            if not zeile:
                continue
            spalten = zeile.split(";")[:5]
            if len(spalten) != 5:
                raise SystemExit("Zeile ohne fünf Spalten: " + zeile)
            fall = []
            for spalte in spalten:
                fall.extend(int(t, 16) for t in spalte.split())
                fall.append(0)
            faelle.extend(fall)
            if teil == 1:
                teil1.append(int(spalten[0], 16))
    os.makedirs(os.path.join(ziel, "text", "unicode"), exist_ok=True)
    with open(os.path.join(ziel, "text", "unicode", "NormalformPruefung.inc"), "w", encoding="ascii") as aus:
        aus.write("// Generated from NormalizationTest.txt (Unicode 17.0).\n")
        aus.write("constexpr std::uint32_t PruefFaelle[] = {\n")
        for i in range(0, len(faelle), 24):
            aus.write(",".join(str(w) for w in faelle[i:i + 24]) + ",\n")
        aus.write("};\nconstexpr std::uint32_t EinzelnGeprueft[] = {\n")
        for i in range(0, len(teil1), 24):
            aus.write(",".join(str(w) for w in teil1[i:i + 24]) + ",\n")
        aus.write("};\n")


def main():
    ziel, art = sys.argv[1], sys.argv[2]
    if art == "tabellen":
        tabellen(ziel, sys.argv[3], sys.argv[4])
    elif art == "pruefung":
        pruefung(ziel, sys.argv[3])
    else:
        raise SystemExit("unbekannte Art: " + art)


if __name__ == "__main__":
    main()
