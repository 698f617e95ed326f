#!/usr/bin/env python3
"""Writes the constant tables of the JPEG 2000 decoder (MQ states packed by state x 2 + MPS,
significance, sign and refinement labels, initial contexts) as C++ arrays, after checking every
row of data/jpeg2000. Arguments: the output folder, then the source root."""
import sys
from pathlib import Path

ziel = Path(sys.argv[1]) / "imaging" / "other"
daten = Path(sys.argv[2]) / "data" / "jpeg2000"


def pruefe(bedingung, text):
    if not bedingung:
        sys.exit("jpeg2000_tabellen.py: " + text)


def tsv(name):
    zeilen = [z.split("\t") for z in (daten / name).read_text().splitlines() if z.strip()]
    kopf, *rest = zeilen
    for z in rest:
        pruefe(len(z) == len(kopf), f"{name}: Zeile {z} hat nicht {len(kopf)} Felder")
    return kopf, rest


# MQ: 47 states, NMPS before NLPS, SWITCH only at 0, 6 and 14, hex equal to decimal.
kopf, zeilen = tsv("mq_states.tsv")
pruefe(kopf == ["index", "qe_hex", "qe", "nmps", "nlps", "switch"], "mq_states.tsv: Kopf")
pruefe(len(zeilen) == 47, "mq_states.tsv: nicht 47 Zustaende")
zustaende = []
for i, z in enumerate(zeilen):
    index, qe, nmps, nlps, wechsel = int(z[0]), int(z[2]), int(z[3]), int(z[4]), int(z[5])
    pruefe(index == i and int(z[1], 16) == qe and 0 < qe < 0x8000, f"mq_states.tsv: Zeile {i}")
    pruefe(0 <= nmps < 47 and 0 <= nlps < 47 and wechsel in (0, 1), f"mq_states.tsv: Zeile {i} Folgezustand")
    zustaende.append((qe, nmps, nlps, wechsel))
pruefe([i for i, s in enumerate(zustaende) if s[3]] == [0, 6, 14], "mq_states.tsv: SWITCH nicht bei 0, 6, 14")
pruefe(zustaende[46] == (0x5601, 46, 46, 0) and zustaende[0] == (0x5601, 1, 1, 1), "mq_states.tsv: Rand")
pruefe(sum(s[0] for s in zustaende) == 374479, "mq_states.tsv: Summe der Qe")
qe, nach_mps, nach_lps = [], [], []
for s in zustaende:
    for mps in (0, 1):
        qe.append(s[0])
        nach_mps.append(s[1] * 2 + mps)
        nach_lps.append(s[2] * 2 + (mps ^ s[3]))

# Significance labels for sumH 0..2, sumV 0..2, sumD 0..4; HL is LL/LH with H and V exchanged.
kopf, zeilen = tsv("significance_context_lookup.tsv")
pruefe(kopf == ["sumH", "sumV", "sumD", "LL_LH", "HL", "HH"] and len(zeilen) == 45, "significance_context_lookup.tsv: Form")
bedeutung = {}
for z in zeilen:
    h, v, d, a, b, c = map(int, z)
    pruefe(0 <= h <= 2 and 0 <= v <= 2 and 0 <= d <= 4 and (h, v, d) not in bedeutung, f"Signifikanz: Zeile {z}")
    pruefe(all(0 <= x <= 8 for x in (a, b, c)), f"Signifikanz: Label in {z}")
    bedeutung[(h, v, d)] = (a, b, c)
pruefe(len(bedeutung) == 45, "Signifikanz: nicht alle 45 Faelle")
for (h, v, d), (a, b, c) in bedeutung.items():
    pruefe(bedeutung[(v, h, d)][1] == a, f"Signifikanz: HL nicht LL/LH gespiegelt bei {h},{v},{d}")
    pruefe(bedeutung[(0, h + v if h + v <= 2 else 2, d)][2] == c or h + v > 2, f"Signifikanz: HH bei {h},{v},{d}")
pruefe(bedeutung[(0, 0, 0)] == (0, 0, 0), "Signifikanz: ohne Nachbarn nicht 0")
signifikanz = [bedeutung[(h, v, d)][k] for k in range(3) for h in range(3) for v in range(3) for d in range(5)]
pruefe(sorted(set(signifikanz)) == list(range(9)), "Signifikanz: nicht alle Labels 0..8")

# Sign labels 9..13 by (H, V) contribution, XOR bit 1 exactly for H = -1 or (H, V) = (0, -1).
kopf, zeilen = tsv("sign_contexts.tsv")
pruefe(kopf == ["horizontal", "vertical", "label", "xorbit"] and len(zeilen) == 9, "sign_contexts.tsv: Form")
vorzeichen = {}
for z in zeilen:
    h, v, label, x = map(int, z)
    pruefe(9 <= label <= 13 and x == (1 if h == -1 or (h, v) == (0, -1) else 0), f"sign_contexts.tsv: {z}")
    vorzeichen[(h, v)] = (label, x)
pruefe(len(vorzeichen) == 9, "sign_contexts.tsv: Faelle fehlen")
for (h, v), (label, _) in vorzeichen.items():
    pruefe(vorzeichen[(-h, -v)][0] == label, f"sign_contexts.tsv: nicht symmetrisch bei {h},{v}")

kopf, zeilen = tsv("refinement_contexts.tsv")
pruefe([z[2] for z in zeilen] == ["16", "15", "14"], "refinement_contexts.tsv: Labels")

kopf, zeilen = tsv("initial_states.tsv")
anfang = {z[0]: (int(z[1]), int(z[2])) for z in zeilen}
pruefe(anfang.get("UNIFORM") == (46, 0) and anfang.get("run-length") == (3, 0), "initial_states.tsv: Lauf/Gleich")
pruefe(anfang.get("all other contexts") == (0, 0), "initial_states.tsv: uebrige")
null = [v for k, v in anfang.items() if "label 0" in k]
pruefe(null == [(4, 0)], "initial_states.tsv: Label 0")
kontexte = [0] * 19
kontexte[0] = null[0][0] * 2
kontexte[17] = anfang["run-length"][0] * 2
kontexte[18] = anfang["UNIFORM"][0] * 2

# Number of passes: the codeword forms reach 164 passes; 37 is 1111 11111 0000000.
kopf, zeilen = tsv("num_passes_codewords.tsv")
pruefe([(int(z[0]), int(z[1])) for z in zeilen] == [(1, 1), (2, 2), (3, 3), (4, 4), (5, 5), (6, 36), (37, 164)],
       "num_passes_codewords.tsv: Bereiche")
pruefe([z[2] for z in zeilen[:5]] == ["0", "10", "1100", "1101", "1110"], "num_passes_codewords.tsv: kurze Codes")
pruefe(zeilen[6][2].startswith("1111 11111 then 7 bits"), "num_passes_codewords.tsv: 37-Pass-Code")


def feld(name, typ, werte):
    return f"inline constexpr {typ} {name}[{len(werte)}] = {{" + ", ".join(str(w) for w in werte) + "};\n"


ziel.mkdir(parents=True, exist_ok=True)
text = "// Generated by tools/jpeg2000_tabellen.py from data/jpeg2000; do not edit.\n#pragma once\n#include <cstdint>\n\n"
text += "namespace varnek::imaging::Jpeg2000Tabellen {\n\n"
text += feld("MqQe", "std::uint16_t", qe)
text += feld("MqNachMps", "std::uint8_t", nach_mps)
text += feld("MqNachLps", "std::uint8_t", nach_lps)
text += "// [band kind: LL/LH, HL, HH][sumH][sumV][sumD]\n" + feld("Signifikanz", "std::uint8_t", signifikanz)
text += "// [H + 1][V + 1]: label, XOR bit\n"
text += feld("VorzeichenLabel", "std::uint8_t", [vorzeichen[(h, v)][0] for h in (-1, 0, 1) for v in (-1, 0, 1)])
text += feld("VorzeichenXor", "std::uint8_t", [vorzeichen[(h, v)][1] for h in (-1, 0, 1) for v in (-1, 0, 1)])
text += feld("Anfangskontexte", "std::uint8_t", kontexte)
text += "\n}  // namespace varnek::imaging::Jpeg2000Tabellen\n"
aus = ziel / "Jpeg2000Tabellen.inc"
if not aus.exists() or aus.read_text() != text:
    aus.write_text(text)
