#!/usr/bin/env python3
"""Writes imaging/av1/Av1Tabellen.inc from the C blocks of the AV1 reference text.

Usage: av1_tabellen.py <output root> <data/av1>
Every table is taken from its block as written there; entries that are expressions
(128 * 125, MAX_LOOP_FILTER) are evaluated with the constants the reference names.
"""
import os
import re
import sys

ausgabe, quelle = sys.argv[1], sys.argv[2]


def lies(name):
    with open(os.path.join(quelle, name), encoding="utf-8") as f:
        return f.read()


konstanten = {}
for m in re.finditer(r"^\| `([A-Z0-9_]+)`\s*\|\s*(-?\d+)\s*\|", lies("konstanten.md"), re.M):
    konstanten[m.group(1)] = int(m.group(2))
# Names the semantics give by number: block sizes, restoration types.
for m in re.finditer(r"^\| (\d+)\s*\| (BLOCK_[0-9X]+)\s*$", lies("konstanten.md"), re.M):
    konstanten[m.group(2)] = int(m.group(1))
for m in re.finditer(r"^\| \d+\s*\| (\d+)\s*\| (RESTORE_[A-Z]+)\s*$", lies("konstanten.md"), re.M):
    konstanten[m.group(2)] = int(m.group(1))


def wert(ausdruck):
    ausdruck = ausdruck.strip()
    if not re.fullmatch(r"[A-Z0-9_ +*\-()<>]+", ausdruck):
        raise SystemExit("unbekannter Eintrag: " + ausdruck)
    return int(eval(ausdruck, {"__builtins__": {}}, konstanten))


# Tables taken as they stand (element type, name in the reference).
ganz = [
    ("std::int16_t", "Dc_Qlookup"), ("std::int16_t", "Ac_Qlookup"), ("std::int16_t", "Cos128_Lookup"),
    ("std::int16_t", "Div_Table"), ("std::int16_t", "Sgr_Params"), ("std::uint8_t", "Subsampled_Size"),
    ("std::uint8_t", "Remap_Lr_Type"), ("std::uint8_t", "Segmentation_Feature_Bits"),
    ("std::uint8_t", "Segmentation_Feature_Signed"), ("std::uint8_t", "Segmentation_Feature_Max"),
    ("std::int16_t", "Default_Scan_4x4"), ("std::int16_t", "Default_Scan_8x8"), ("std::int16_t", "Default_Scan_16x16"),
    ("std::int16_t", "Default_Scan_32x32"), ("std::int16_t", "Default_Scan_4x8"), ("std::int16_t", "Default_Scan_8x16"),
    ("std::uint8_t", "Tx_Width_Log2"), ("std::uint8_t", "Tx_Height_Log2"), ("std::uint8_t", "Transform_Row_Shift"),
    ("std::int8_t", "Intra_Filter_Taps"), ("std::uint8_t", "Sm_Weights_Tx_4x4"), ("std::uint8_t", "Sm_Weights_Tx_8x8"),
    ("std::uint8_t", "Sm_Weights_Tx_16x16"), ("std::uint8_t", "Sm_Weights_Tx_32x32"),
    ("std::uint8_t", "Sm_Weights_Tx_64x64"), ("std::int16_t", "Mode_To_Angle"),
    ("std::int16_t", "Dr_Intra_Derivative"), ("std::uint8_t", "Intra_Edge_Kernel"),
    ("std::int8_t", "Cdef_Uv_Dir"), ("std::int8_t", "Cdef_Directions"), ("std::uint8_t", "Cdef_Pri_Taps"),
    ("std::uint8_t", "Cdef_Sec_Taps"), ("std::int8_t", "Wiener_Taps_Min"), ("std::int8_t", "Wiener_Taps_Max"),
    ("std::uint8_t", "Wiener_Taps_K"), ("std::int8_t", "Wiener_Taps_Mid"), ("std::int16_t", "Sgrproj_Xqd_Min"),
    ("std::int16_t", "Sgrproj_Xqd_Max"), ("std::int16_t", "Sgrproj_Xqd_Mid"),
]
# The CDFs of the non-coefficient elements, each with its 32768 and counter.
ganze_cdfs = [
    "Default_Partition_W8_Cdf", "Default_Partition_W16_Cdf", "Default_Partition_W32_Cdf",
    "Default_Partition_W64_Cdf", "Default_Partition_W128_Cdf", "Default_Intra_Frame_Y_Mode_Cdf",
    "Default_Uv_Mode_Cfl_Not_Allowed_Cdf", "Default_Uv_Mode_Cfl_Allowed_Cdf", "Default_Angle_Delta_Cdf",
    "Default_Intra_Tx_Type_Set1_Cdf", "Default_Intra_Tx_Type_Set2_Cdf", "Default_Tx_8x8_Cdf",
    "Default_Tx_16x16_Cdf", "Default_Tx_32x32_Cdf", "Default_Tx_64x64_Cdf", "Default_Skip_Cdf",
    "Default_Filter_Intra_Mode_Cdf", "Default_Filter_Intra_Cdf", "Default_Cfl_Sign_Cdf", "Default_Cfl_Alpha_Cdf",
    "Default_Use_Wiener_Cdf", "Default_Use_Sgrproj_Cdf", "Default_Restoration_Type_Cdf",
]
# The coefficient CDFs in their stored layout: the N - 1 leading values of every CDF.
koeffizienten = [
    "Default_Txb_Skip_Cdf", "Default_Eob_Extra_Cdf", "Default_Eob_Pt_16_Cdf", "Default_Eob_Pt_32_Cdf",
    "Default_Eob_Pt_64_Cdf", "Default_Eob_Pt_128_Cdf", "Default_Eob_Pt_256_Cdf", "Default_Eob_Pt_512_Cdf",
    "Default_Eob_Pt_1024_Cdf", "Default_Coeff_Base_Eob_Cdf", "Default_Coeff_Base_Cdf", "Default_Dc_Sign_Cdf",
    "Default_Coeff_Br_Cdf",
]

gewollt = {n for _, n in ganz} | set(ganze_cdfs) | set(koeffizienten)
tabellen = {}
for datei in ("06.bitstream.syntax.md", "08.decoding.process.md", "10.additional.tables.md"):
    text = lies(datei)
    for block in re.findall(r"~~~~~ c\n(.*?)~~~~~", text, re.S):
        for m in re.finditer(r"^([A-Z][A-Za-z0-9_]*)\s*((?:\[[^\]]*\]\s*)+)=\s*\{", block, re.M):
            name = m.group(1)
            if name not in gewollt:
                continue
            tiefe, i = 1, m.end()
            while tiefe:
                tiefe += {"{": 1, "}": -1}.get(block[i], 0)
                i += 1
            inhalt = re.sub(r"//[^\n]*", "", block[m.end():i - 1])
            eintraege = [e for e in re.split(r"[{},]", inhalt) if e.strip()]
            masse = [wert(d) for d in re.findall(r"\[([^\]]*)\]", m.group(2))]
            werte = [wert(e) for e in eintraege]
            anzahl = 1
            for d in masse:
                anzahl *= d
            if anzahl != len(werte):
                raise SystemExit("%s: %d Werte statt %d" % (name, len(werte), anzahl))
            tabellen[name] = (masse, werte)



def zeilen(werte):
    return ",\n".join("    " + ", ".join(str(w) for w in werte[i:i + 16]) for i in range(0, len(werte), 16))


teile = ["// Generated by tools/av1_tabellen.py from the AV1 reference tables; do not edit.\n"]
for typ, name in ganz:
    masse, werte = tabellen[name]
    teile.append("// %s\ninline constexpr %s %s[%d] = {\n%s};\n" % (
        "x".join(map(str, masse)), typ, name, len(werte), zeilen(werte)))
for name in ganze_cdfs:
    masse, werte = tabellen[name]
    n = masse[-1] - 1
    for k in range(0, len(werte), n + 1):
        if werte[k + n - 1] != 32768 or werte[k + n] != 0:
            raise SystemExit(name + ": eine CDF endet nicht auf 32768, 0")
    teile.append("// %s, %d symbols\ninline constexpr std::uint16_t %s[%d] = {\n%s};\n" % (
        "x".join(map(str, masse)), n, name, len(werte), zeilen(werte)))
for name in koeffizienten:
    masse, werte = tabellen[name]
    n = masse[-1] - 1
    gespeichert = []
    for k in range(0, len(werte), n + 1):
        if werte[k + n - 1] != 32768 or werte[k + n] != 0:
            raise SystemExit(name + ": eine CDF endet nicht auf 32768, 0")
        gespeichert.extend(werte[k:k + n - 1])
    teile.append("// %s, %d symbols, leading values only\ninline constexpr std::uint16_t %s[%d] = {\n%s};\n" % (
        "x".join(map(str, masse)), n, name, len(gespeichert), zeilen(gespeichert)))

fehlend = gewollt - set(tabellen)
if fehlend:
    raise SystemExit("fehlende Tabellen: " + ", ".join(sorted(fehlend)))
ziel = os.path.join(ausgabe, "imaging", "av1", "Av1Tabellen.inc")
os.makedirs(os.path.dirname(ziel), exist_ok=True)
neu = "\n".join(teile)
if not os.path.exists(ziel) or open(ziel, encoding="utf-8").read() != neu:
    with open(ziel, "w", encoding="utf-8") as f:
        f.write(neu)
