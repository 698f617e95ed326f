#!/usr/bin/env python3
"""Writes the constant tables of the WebP decoders (lossless distance map; lossy coefficient,
mode and quantiser tables) as C++ arrays, after checking every row of data/webp and data/vp8.
Arguments: the output folder, then the source root."""
import sys
from pathlib import Path

ziel = Path(sys.argv[1]) / "imaging"
wurzel = Path(sys.argv[2])
webp = wurzel / "data" / "webp"
vp8 = wurzel / "data" / "vp8"


def fehler(text):
    sys.exit("webp_tabellen.py: " + text)


def pruefe(bedingung, text):
    if not bedingung:
        fehler(text)


def tsv(datei):
    zeilen = [z.split("\t") for z in datei.read_text().splitlines() if z.strip()]
    kopf, *rest = zeilen
    for z in rest:
        pruefe(len(z) == len(kopf), f"{datei.name}: Zeile {z} hat nicht {len(kopf)} Felder")
    return kopf, rest


def zahlen(datei):
    return [int(z) for z in datei.read_text().split()]


# Distance map: 120 codes, exactly the neighbourhood of rows 1..7 above (columns -7..8) and
# row 0 (columns 1..8).
_, zeilen = tsv(webp / "distance_map.tsv")
pruefe([int(z[0]) for z in zeilen] == list(range(1, 121)), "distance_map.tsv: Codes nicht 1..120")
paare = [(int(z[1]), int(z[2])) for z in zeilen]
erwartet = {(x, y) for y in range(1, 8) for x in range(-7, 9)} | {(x, 0) for x in range(1, 9)}
pruefe(len(set(paare)) == 120 and set(paare) == erwartet, "distance_map.tsv: nicht die 120 Nachbarn")
pruefe(paare[:4] == [(0, 1), (1, 0), (1, 1), (-1, 1)], "distance_map.tsv: Anfang falsch")
for breite, code, abstand in [(10, 1, 10), (10, 2, 1), (100, 102, 108), (100, 103, 208), (100, 120, 708)]:
    x, y = paare[code - 1]
    pruefe(x + y * breite == abstand, f"distance_map.tsv: Code {code} bei Breite {breite}")
_, modi = tsv(webp / "predictor_modes.tsv")
pruefe([int(z[0]) for z in modi] == list(range(14)), "predictor_modes.tsv: Modi nicht 0..13")


def koeffizienten(name, summe):
    kopf, zeilen = tsv(vp8 / name)
    pruefe(kopf[:3] == ["type", "band", "ctx"] and len(kopf) == 14, f"{name}: Kopf")
    pruefe(len(zeilen) == 96, f"{name}: nicht 96 Zeilen")
    werte = []
    for i, z in enumerate(zeilen):
        pruefe([int(z[0]), int(z[1]), int(z[2])] == [i // 24, i // 3 % 8, i % 3], f"{name}: Zeile {i} ausser Ordnung")
        p = [int(v) for v in z[3:]]
        pruefe(all(1 <= v <= 255 for v in p), f"{name}: Wahrscheinlichkeit ausserhalb 1..255 in Zeile {i}")
        werte += p
    pruefe(sum(werte) == summe, f"{name}: Summe {sum(werte)} statt {summe}")
    return werte


standard = koeffizienten("default_coeff_probs.tsv", 174918)
aktualisierung = koeffizienten("coeff_update_probs.tsv", 268469)
pruefe(standard[:33] == [128] * 33, "default_coeff_probs.tsv: Typ 0, Band 0 nicht 128")

# Subblock modes: the RFC's numbering and this decoder's (DC TM VE HE RD VR LD VL HD HU).
_, zeilen = tsv(vp8 / "subblock_modes.tsv")
teilnummer = {z[0]: int(z[2]) for z in zeilen}
reihenfolge = ["B_DC_PRED", "B_TM_PRED", "B_VE_PRED", "B_HE_PRED", "B_RD_PRED", "B_VR_PRED", "B_LD_PRED",
               "B_VL_PRED", "B_HD_PRED", "B_HU_PRED"]
pruefe(all(teilnummer[n] == i for i, n in enumerate(reihenfolge)) and len(teilnummer) == 10,
       "subblock_modes.tsv: Nummerierung")

kopf, zeilen = tsv(vp8 / "kf_bmode_probs_part_order.tsv")
pruefe(len(zeilen) == 100, "kf_bmode_probs_part_order.tsv: nicht 100 Zeilen")
bmode = []
for i, z in enumerate(zeilen):
    pruefe([int(z[0]), int(z[1])] == [i // 10, i % 10], f"kf_bmode_probs_part_order.tsv: Zeile {i}")
    pruefe(teilnummer[z[2]] == i // 10 and teilnummer[z[3]] == i % 10, f"kf_bmode: Namen in Zeile {i}")
    p = [int(v) for v in z[4:]]
    pruefe(len(p) == 9 and all(1 <= v <= 255 for v in p), f"kf_bmode: Zeile {i}")
    bmode += p
pruefe(sum(bmode) == 77557, "kf_bmode: Summe")
pruefe(bmode[(4 * 10 + 0) * 9:(4 * 10 + 1) * 9] == [138, 31, 36, 171, 27, 166, 38, 44, 229], "kf_bmode: RD/DC")
# The RFC-ordered table must hold the same rows, re-addressed.
_, rfc = tsv(vp8 / "kf_bmode_probs.tsv")
for z in rfc:
    a, l = teilnummer[z[2]], teilnummer[z[3]]
    pruefe([int(v) for v in z[4:]] == bmode[(a * 10 + l) * 9:(a * 10 + l + 1) * 9], "kf_bmode: Ordnungen weichen ab")

# The subblock mode tree with leaves in this decoder's numbering: an entry > 0 is the next
# node pair, an entry <= 0 the leaf -mode (the root index 0 is never a link).
_, zeilen = tsv(vp8 / "trees.tsv")
baeume = {}
for name, index, eintrag in zeilen:
    baeume.setdefault(name, []).append((int(index), eintrag))
bbaum = []
for i, (index, eintrag) in enumerate(baeume["bmode_tree"]):
    pruefe(index == i, "trees.tsv: bmode_tree ausser Ordnung")
    if eintrag.startswith("-"):
        bbaum.append(-teilnummer[eintrag[1:]])
    else:
        v = int(eintrag)
        pruefe(v > 0 and v % 2 == 0 and v < 18, "trees.tsv: bmode_tree-Verweis")
        bbaum.append(v)
pruefe(len(bbaum) == 18 and sorted(-v for v in bbaum if v <= 0) == list(range(10)), "trees.tsv: bmode_tree")

_, zeilen = tsv(vp8 / "fixed_mode_probs.tsv")
fest = {z[0]: [int(v) for v in z[1].split(",")] for z in zeilen}
pruefe(fest["kf_ymode_prob"] == [145, 156, 163, 128] and fest["kf_uv_mode_prob"] == [142, 114, 183],
       "fixed_mode_probs.tsv")

_, zeilen = tsv(vp8 / "dct_extra_bits.tsv")
kategorien = []
for i, z in enumerate(zeilen):
    p = [int(v) for v in z[4].split(",")]
    pruefe(int(z[1]) == i + 1 and len(p) == int(z[3]) and all(1 <= v <= 255 for v in p), f"dct_extra_bits: {z}")
    kategorien.append((int(z[2]), p))
pruefe(kategorien[0] == (5, [159]) and kategorien[1] == (7, [165, 145]), "dct_extra_bits: Kategorien 1 und 2")
for c in range(4):
    pruefe(kategorien[2 + c][0] == 3 + (8 << c), "dct_extra_bits: Basis der Kategorie")
for i in range(5):
    pruefe(kategorien[i][0] + (1 << len(kategorien[i][1])) == kategorien[i + 1][0], "dct_extra_bits: Luecke")

baender = zahlen(vp8 / "coeff_bands.txt")
pruefe(baender == [0, 1, 2, 3, 6, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 7], "coeff_bands.txt")
zickzack = zahlen(vp8 / "zigzag_4x4.txt")
pruefe(sorted(zickzack) == list(range(16)) and zickzack[:4] == [0, 1, 4, 8], "zigzag_4x4.txt")
dc = zahlen(vp8 / "dc_qlookup.txt")
ac = zahlen(vp8 / "ac_qlookup.txt")
pruefe(len(dc) == 128 and sum(dc) == 8168 and dc[117] == 132, "dc_qlookup.txt")
pruefe(len(ac) == 128 and sum(ac) == 12723, "ac_qlookup.txt")
pruefe(dc == sorted(dc) and ac == sorted(ac), "Quantisierer nicht steigend")
pruefe(all((a * 101581) >> 16 == a * 155 // 100 for a in ac), "ac_qlookup.txt: 101581")


def feld(typ, name, werte, breite=24):
    zeilen = [", ".join(str(v) for v in werte[i:i + breite]) for i in range(0, len(werte), breite)]
    return f"inline constexpr {typ} {name}[{len(werte)}] = {{\n  " + ",\n  ".join(zeilen) + "};\n"


text = "// Generated by tools/webp_tabellen.py from data/webp and data/vp8; do not edit.\n#pragma once\n"
text += feld("std::int8_t", "kDistanzX", [p[0] for p in paare])
text += feld("std::int8_t", "kDistanzY", [p[1] for p in paare])
text += feld("std::uint8_t", "kStandardKoeffProb", standard, 33)
text += feld("std::uint8_t", "kKoeffUpdateProb", aktualisierung, 33)
text += feld("std::uint8_t", "kBmodeProb", bmode, 9)
text += feld("std::int8_t", "kBmodeBaum", bbaum)
text += feld("std::uint16_t", "kDcTabelle", dc, 16)
text += feld("std::uint16_t", "kAcTabelle", ac, 16)
text += feld("std::uint8_t", "kBaender", baender + [0])
text += feld("std::uint8_t", "kZickzack", zickzack)
for c in range(4):
    text += feld("std::uint8_t", f"kKategorie{3 + c}", kategorien[2 + c][1] + [0])
ziel.mkdir(parents=True, exist_ok=True)
datei = ziel / "WebPTabellen.inc"
if not datei.exists() or datei.read_text() != text:
    datei.write_text(text)
