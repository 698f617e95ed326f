#!/usr/bin/env python3
"""Writes the number tables of the JPEG XL VarDCT decoder (default dequantisation encodings,
AFV frequencies and basis, default upsampling weights, coefficient contexts, coefficient-order
offsets) as C++ arrays, after checking data/jpegxl. Arguments: the output folder, then the
source root.
With --vergleiche <unpacked jpeg-xl 0.7.0 source> it re-extracts the numbers from Debian's
source package and compares them with data/jpegxl; with --uebernimm it writes them there."""
import re
import sys
from pathlib import Path

ZAHL = r"-?(?:\d+\.?\d*(?:[eE][-+]?\d+)?|0x[0-9A-Fa-f]+)f?"

# Default encodings in the order of the 17 tables, as the source names them.
TABELLEN = ["DCT", "IDENTITY", "DCT2X2", "DCT4X4", "DCT16X16", "DCT32X32", "DCT8X16", "DCT8X32",
            "DCT16X32", "DCT4X8", "AFV0", "DCT64X64", "DCT32X64", "DCT128X128", "DCT64X128",
            "DCT256X256", "DCT128X256"]

DATEIEN = {
    "quant_vorgaben.tsv": "tabelle\tgruppe\tkanal\twerte",
    "afv_frequenzen.tsv": "index\twert",
    "afv_basis.tsv": "zeile\twerte",
    "hochrechnung.tsv": "faktor\twerte",
    "koeffizienten_kontexte.tsv": "index\tnicht_null\tfrequenz",
    "reihenfolge_versatz.tsv": "index\twert",
}


def fehler(text):
    sys.exit("jpegxl_vardct_tabellen.py: " + text)


def zahl(text):
    text = text.rstrip("f")
    if text.startswith("0x"):
        return "0"  # placeholders of unused entries
    return text


def zahlen(text):
    return [zahl(z) for z in re.findall(ZAHL, text)]


def aus_quelle(quelle):
    q = Path(quelle) / "lib" / "jxl"
    daten = {}
    text = (q / "quant_weights.cc").read_text()
    zeilen = []
    for nr, name in enumerate(TABELLEN):
        m = re.search(r"QuantEncodingInternal " + name + r"\(\) \{(.*?)\n  \}", text, re.S)
        if not m:
            fehler(name + " fehlt in der Quelle")
        gruppen = re.findall(r"\{\{((?:\s*(?://[^\n]*\n\s*)*V\([^)]*\),?)+\s*(?://[^\n]*\n\s*)*)\}\}", m.group(1))
        gruppen = [[zahl(v).replace(" * ", "*") for v in re.findall(r"V\(([^)]*)\)", g)] for g in gruppen]
        if name == "DCT4X8":  # three bands, then one multiplier per channel
            arten = ["baender"] * 3 + ["mult"]
        elif name == "DCT4X4":
            arten = ["baender"] * 3 + ["mult"] * 3
        elif name in ("IDENTITY", "DCT2X2", "AFV0"):
            arten = ["param"] * 3
        else:
            arten = ["baender"] * 3
        if len(gruppen) != len(arten):
            fehler(f"{name}: {len(gruppen)} Gruppen gefunden")
        zaehler = {}
        for art, g in zip(arten, gruppen):
            if name == "DCT4X8" and art == "mult":
                for k, v in enumerate(g):
                    zeilen.append((str(nr), art, str(k), " ".join([v])))
                continue
            k = zaehler.get(art, 0)
            zaehler[art] = k + 1
            zeilen.append((str(nr), art, str(k), " ".join(g)))
    daten["quant_vorgaben.tsv"] = zeilen
    m = re.search(r"kFreqs\[\] = \{(.*?)\};", text, re.S)
    daten["afv_frequenzen.tsv"] = [(str(i), v) for i, v in enumerate(zahlen(m.group(1)))]
    text = (q / "dec_transforms-inl.h").read_text()
    m = re.search(r"k4x4AFVBasis\[16\]\[16\] = \{(.*?)\n  \};", text, re.S)
    zeilen = re.findall(r"\{([^{}]*)\}", m.group(1))
    daten["afv_basis.tsv"] = [(str(i), " ".join(zahlen(z))) for i, z in enumerate(zeilen)]
    text = (q / "image_metadata.cc").read_text()
    daten["hochrechnung.tsv"] = []
    for k, n in ((2, 15), (4, 55), (8, 210)):
        m = re.search(rf"kWeights{k}\[{n}\] = \{{(.*?)\}};", text, re.S)
        daten["hochrechnung.tsv"].append((str(k), " ".join(zahlen(m.group(1)))))
    text = (q / "ac_context.h").read_text()
    frei = zahlen(re.search(r"kCoeffFreqContext\[64\] = \{(.*?)\};", text, re.S).group(1))
    nz = zahlen(re.search(r"kCoeffNumNonzeroContext\[64\] = \{(.*?)\};", text, re.S).group(1))
    daten["koeffizienten_kontexte.tsv"] = [(str(i), a, b) for i, (a, b) in enumerate(zip(nz, frei))]
    text = (q / "coeff_order.h").read_text()
    m = re.search(r"kCoeffOrderOffset\[\] = \{(.*?)\};", text, re.S)
    daten["reihenfolge_versatz.tsv"] = [(str(i), v) for i, v in enumerate(zahlen(m.group(1)))]
    return daten


def lies(wurzel):
    d = Path(wurzel) / "data" / "jpegxl"
    daten = {}
    for name, kopf in DATEIEN.items():
        zeilen = [z.split("\t") for z in (d / name).read_text().splitlines() if z.strip()]
        if "\t".join(zeilen[0]) != kopf:
            fehler(name + ": falscher Kopf")
        daten[name] = [tuple(z) for z in zeilen[1:]]
    return daten


def floats(text):
    return [float(v) for v in text.split()]


def pruefe(daten):
    q = daten["quant_vorgaben.tsv"]
    if sorted({int(z[0]) for z in q}) != list(range(17)):
        fehler("es fehlen Quantisierungstabellen")
    basis = [floats(z[1]) for z in daten["afv_basis.tsv"]]
    if len(basis) != 16 or any(len(z) != 16 for z in basis):
        fehler("die AFV-Basis ist nicht 16 x 16")
    for i in range(16):
        for j in range(16):
            s = sum(basis[i][k] * basis[j][k] for k in range(16))
            if abs(s - (1.0 if i == j else 0.0)) > 1e-13:
                fehler("die AFV-Basis ist nicht orthonormal")
    laengen = [len(floats(z[1])) for z in daten["hochrechnung.tsv"]]
    if laengen != [15, 55, 210]:
        fehler("falsche Zahl von Hochrechnungsgewichten")
    if len(daten["koeffizienten_kontexte.tsv"]) != 64 or len(daten["afv_frequenzen.tsv"]) != 16:
        fehler("falsche Tabellenlaengen")
    versatz = [int(z[1]) for z in daten["reihenfolge_versatz.tsv"]]
    if len(versatz) != 40 or versatz[-1] * 64 != 393984:
        fehler("falsche Reihenfolge-Versaetze")


def schreibe(ziel, daten):
    z = ["// Generated by tools/jpegxl_vardct_tabellen.py from data/jpegxl; do not edit."]
    z.append("struct QuantVorgabeZeile {\n  int Tabelle;\n  const char* Gruppe;\n  int Kanal;\n"
             "  int Anzahl;\n  double Werte[9];\n};")
    z.append(f"inline constexpr QuantVorgabeZeile QuantVorgaben[{len(daten['quant_vorgaben.tsv'])}] = {{")
    for t, g, k, w in daten["quant_vorgaben.tsv"]:
        werte = w.split()
        z.append(f'    {{{t}, "{g}", {k}, {len(werte)}, {{{", ".join(werte)}}}}},')
    z.append("};")
    z.append("inline constexpr double AfvFrequenzen[16] = {" +
             ", ".join(v for _, v in daten["afv_frequenzen.tsv"]) + "};")
    z.append("inline constexpr double AfvBasis[16][16] = {")
    z += ["    {" + ", ".join(w.split()) + "}," for _, w in daten["afv_basis.tsv"]]
    z.append("};")
    for k, w in daten["hochrechnung.tsv"]:
        werte = w.split()
        z.append(f"inline constexpr float HochrechnungsGewichte{k}[{len(werte)}] = {{" +
                 ", ".join(v + "f" if "." in v else v for v in werte) + "};")
    z.append("inline constexpr std::uint16_t NichtNullKontext[64] = {" +
             ", ".join(a for _, a, _ in daten["koeffizienten_kontexte.tsv"]) + "};")
    z.append("inline constexpr std::uint16_t FrequenzKontext[64] = {" +
             ", ".join(b for _, _, b in daten["koeffizienten_kontexte.tsv"]) + "};")
    z.append("inline constexpr std::int32_t ReihenfolgeVersatz[40] = {" +
             ", ".join(v for _, v in daten["reihenfolge_versatz.tsv"]) + "};")
    ziel.mkdir(parents=True, exist_ok=True)
    (ziel / "JpegXlVarDctTabellen.inc").write_text("\n".join(z) + "\n")


def main():
    if len(sys.argv) == 4 and sys.argv[1] in ("--vergleiche", "--uebernimm"):
        fremde = aus_quelle(sys.argv[3])
        pruefe(fremde)
        if sys.argv[1] == "--uebernimm":
            d = Path(sys.argv[2]) / "data" / "jpegxl"
            for name, kopf in DATEIEN.items():
                (d / name).write_text("\n".join([kopf] + ["\t".join(z) for z in fremde[name]]) + "\n")
            print("Tabellen nach data/jpegxl geschrieben")
            return
        eigene = lies(sys.argv[2])
        for name in DATEIEN:
            if eigene[name] != fremde[name]:
                fehler(name + " weicht ab")
        print("alle Tabellen stimmen ueberein")
        return
    daten = lies(sys.argv[2])
    pruefe(daten)
    schreibe(Path(sys.argv[1]) / "imaging" / "jpegxl", daten)


main()
