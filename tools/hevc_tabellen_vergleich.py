#!/usr/bin/env python3
"""Compares the numbers of data/hevc/tabellen.txt with the definitions in the Debian source
packages of libde265 1.0.11 and x265 3.5 (unpacked with `apt-get source`). Only the named array
definitions are read, as numbers.
Arguments: the source root, the libde265 folder, the x265 folder."""
import re
import sys
from pathlib import Path

wurzel, de265, x265 = (Path(a) for a in sys.argv[1:4])
sys.path.insert(0, str(wurzel / "tools"))
from hevc_tabellen import lies_tabellen  # noqa: E402

unsere = lies_tabellen(wurzel / "data" / "hevc" / "tabellen.txt")
fehler = []


def zahlen(datei, name):
    text = Path(datei).read_text()
    m = re.search(r"\b" + re.escape(name) + r"\s*(\[[^=]*)?=\s*\{", text)
    if not m:
        sys.exit(f"{name} nicht gefunden in {datei}")
    tiefe, i = 1, m.end()
    while tiefe:
        tiefe += {"{": 1, "}": -1}.get(text[i], 0)
        i += 1
    rumpf = re.sub(r"/\*.*?\*/|//[^\n]*", "", text[m.end():i - 1], flags=re.S)
    return [int(z) for z in re.findall(r"-?\d+", rumpf)]


def gleich(name, erwartet, quelle):
    if unsere[name] != erwartet:
        fehler.append(f"{name} weicht ab von {quelle}: {unsere[name]} gegen {erwartet}")


d = de265 / "libde265"
x = x265 / "source"
gleich("range_tab_lps", zahlen(d / "cabac.cc", "LPS_table"), "libde265")
gleich("trans_idx_lps", zahlen(d / "cabac.cc", "next_state_LPS"), "libde265")
gleich("range_tab_lps", zahlen(x / "common/constants.cpp", "g_lpsTable"), "x265")
# x265 keeps state and MPS in one number (2 × pStateIdx + valMps) and the next state per bin.
naechster = zahlen(x / "encoder/entropy.cpp", "g_nextState")
gleich("trans_idx_lps", [naechster[2 * (2 * p) + 1] >> 1 for p in range(64)], "x265")

cm = d / "contextmodel.cc"
de = {
    "init_sao_merge": zahlen(cm, "initValue_sao_merge_leftUp_flag")[:1],
    "init_sao_type": zahlen(cm, "initValue_sao_type_idx_lumaChroma_flag")[:1],
    "init_split_cu": zahlen(cm, "initValue_split_cu_flag")[:3],
    "init_transquant_bypass": zahlen(cm, "initValue_cu_transquant_bypass_flag")[:1],
    "init_part_mode": zahlen(cm, "initValue_part_mode")[:4],
    "init_prev_intra_luma": zahlen(cm, "initValue_prev_intra_luma_pred_flag")[:1],
    "init_chroma_pred": zahlen(cm, "initValue_intra_chroma_pred_mode")[:1],
    "init_cbf_luma": zahlen(cm, "initValue_cbf_luma")[:2],
    
    "init_split_transform": zahlen(cm, "initValue_split_transform_flag")[:3],
    "init_last_prefix": zahlen(cm, "initValue_last_significant_coefficient_prefix")[:18],
    "init_coded_sub_block": zahlen(cm, "initValue_coded_sub_block_flag")[:4],
    "init_sig_coeff": zahlen(cm, "initValue_significant_coeff_flag")[:42]
    + zahlen(cm, "initValue_significant_coeff_flag_skipmode")[:2],
    "init_greater1": zahlen(cm, "initValue_coeff_abs_level_greater1_flag")[:24],
    "init_greater2": zahlen(cm, "initValue_coeff_abs_level_greater2_flag")[:6],
    "init_cu_qp_delta_abs": zahlen(cm, "initValue_cu_qp_delta_abs")[:2],
    "init_transform_skip": zahlen(cm, "initValue_transform_skip_flag")[:2],
}
for name, werte in de.items():
    gleich(name, werte, "libde265")

ent = x / "encoder/entropy.cpp"


def i_zeile(name, anzahl):
    # x265 lists the three initTypes with the I slice last.
    werte = zahlen(ent, name)
    return werte[len(werte) // 3 * 2:][:anzahl]


sig_x = i_zeile("INIT_SIG_FLAG", 42)
gleich("init_sao_merge", i_zeile("INIT_SAO_MERGE_FLAG", 1), "x265")
gleich("init_sao_type", i_zeile("INIT_SAO_TYPE_IDX", 1), "x265")
gleich("init_split_cu", i_zeile("INIT_SPLIT_FLAG", 3), "x265")
gleich("init_transquant_bypass", i_zeile("INIT_CU_TRANSQUANT_BYPASS_FLAG", 1), "x265")
gleich("init_prev_intra_luma", i_zeile("INIT_INTRA_PRED_MODE", 1), "x265")
gleich("init_chroma_pred", i_zeile("INIT_CHROMA_PRED_MODE", 1), "x265")
cbf = i_zeile("INIT_QT_CBF", 7)
gleich("init_cbf_luma", cbf[:2], "x265")
gleich("init_cbf_chroma", cbf[2:7], "x265")
# libde265 keeps four chroma cbf contexts; the fifth (transform depth 4 in 4:4:4) only x265 names.
if unsere["init_cbf_chroma"][:4] != zahlen(cm, "initValue_cbf_chroma")[:4]:
    fehler.append("init_cbf_chroma weicht ab von libde265")
gleich("init_split_transform", i_zeile("INIT_TRANS_SUBDIV_FLAG", 3), "x265")
gleich("init_last_prefix", i_zeile("INIT_LAST", 18), "x265")
gleich("init_coded_sub_block", i_zeile("INIT_SIG_CG_FLAG", 4), "x265")
gleich("init_greater1", i_zeile("INIT_ONE_FLAG", 24), "x265")
gleich("init_greater2", i_zeile("INIT_ABS_FLAG", 6), "x265")
gleich("init_cu_qp_delta_abs", i_zeile("INIT_DQP", 2), "x265")
gleich("init_transform_skip", i_zeile("INIT_TRANSFORMSKIP_FLAG", 2), "x265")
if unsere["init_sig_coeff"][:42] != sig_x:
    fehler.append("init_sig_coeff weicht ab von x265")
# Only the first part_mode context is used in I slices; x265 leaves the others unnamed there.
if unsere["init_part_mode"][:1] != zahlen(ent, "INIT_PART_SIZE")[-1:]:
    fehler.append("init_part_mode weicht ab von x265")

ctx = zahlen(d / "slice.cc", "ctxIdxMap")[:15]
gleich("ctx_idx_map", ctx, "libde265")
gleich("map_chroma_422", zahlen(d / "slice.cc", "map_chroma_422"), "libde265")
gleich("map_chroma_422", zahlen(x / "common/constants.cpp", "g_chroma422IntraAngleMappingTable")[:35], "x265")
gleich("intra_pred_angle", zahlen(d / "intrapred.cc", "intraPredAngle_table"), "libde265")
gleich("inv_angle", zahlen(d / "intrapred.cc", "invAngle_table"), "libde265")
winkel = zahlen(x / "common/intrapred.cpp", "angleTable")
gleich("intra_pred_angle", [0, 0] + [-winkel[8 + m - 10] for m in range(2, 18)] + [winkel[8 + m - 26] for m in range(18, 35)], "x265")
invers = zahlen(x / "common/intrapred.cpp", "invAngleTable")
gleich("inv_angle", [-invers[m - 10 - 1] for m in range(11, 19)] + [-invers[26 - m - 1] for m in range(19, 26)], "x265")
gleich("trans_matrix", zahlen(d / "fallback-dct.cc", "mat_dct"), "libde265")
gleich("trans_matrix", zahlen(x / "common/constants.cpp", "g_t32"), "x265")
gleich("dst", zahlen(d / "fallback-dct.cc", "mat_8_357"), "libde265")
gleich("beta", zahlen(d / "deblock.cc", "table_8_23_beta"), "libde265")
gleich("tc", zahlen(d / "deblock.cc", "table_8_23_tc"), "libde265")
gleich("beta", zahlen(x / "common/deblock.cpp", "Deblock::s_betaTable"), "x265")
gleich("tc", zahlen(x / "common/deblock.cpp", "Deblock::s_tcTable"), "x265")
gleich("level_scale", zahlen(d / "transform.cc", "levelScale"), "libde265")
gleich("level_scale", zahlen(x / "common/scalinglist.cpp", "ScalingList::s_invQuantScales"), "x265")
gleich("qpc_420", zahlen(d / "transform.cc", "tab8_22"), "libde265")
gleich("qpc_420", zahlen(x / "common/constants.cpp", "g_chromaScale")[30:43], "x265")

if fehler:
    sys.exit("\n".join(fehler))
print(f"{len(unsere)} Tabellen stimmen mit beiden Paketen ueberein.")
