#!/usr/bin/python3
"""Builds the CFF2 edge-case fonts of fonts/cff's tests with fontTools, with the instances
fontTools' mutator makes of them (their outlines) and the advances HVAR gives, as C++ arrays.

Usage: cff2schriften.py <output folder>
       cff2schriften.py saat <folder>   the fuzz seeds (committed)
"""
import io
import logging
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from cffschriften import umriss  # noqa: E402
from testschriften import als_array, bytes_von, schreibe_wenn_neu  # noqa: E402

from fontTools.cffLib import FDSelect, PrivateDict, SubrsIndex  # noqa: E402
from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.misc.psCharStrings import T2CharString  # noqa: E402
from fontTools.ttLib import TTFont, newTable  # noqa: E402
from fontTools.ttLib.tables import otTables as ot  # noqa: E402
from fontTools.varLib import mutator  # noqa: E402
from fontTools.varLib.builder import buildVarData, buildVarRegionList, buildVarStore  # noqa: E402
from fontTools.varLib.varStore import VarStoreInstancer  # noqa: E402

ACHSEN = [("wght", 100, 400, 900, "Weight"), ("wdth", 75, 100, 100, "Width")]
# Regions: wght up, wght down, wdth down, both. VarData 0 has all four, VarData 1 the first
# and the third (vsindex 1).
REGIONEN = [{"wght": (0, 1, 1)}, {"wght": (-1, -1, 0)}, {"wdth": (-1, -1, 0)}, {"wght": (0, 1, 1), "wdth": (-1, -1, 0)}]
# Points where every blended value is whole (deltas are multiples of 8), so that the
# mutator's rounding of relative values and ours of absolute points agree.
RASTER = [{}, {"wght": 900}, {"wght": 650}, {"wght": 250}, {"wght": 100, "wdth": 75}, {"wght": 900, "wdth": 87.5},
          {"wght": 650, "wdth": 87.5}]
BIAS = 107


def programme():
    p = {}
    p[".notdef"] = []
    p["space"] = []
    # one blend of two values after another
    p["quad"] = [100, 50, 8, -8, 16, 8, 0, 8, 0, -8, 2, "blend", "rmoveto",
                 400, 16, -16, 8, 0, 1, "blend", "hlineto",
                 500, 8, 8, 0, 0, 1, "blend", "vlineto", -400, -16, 16, -8, 0, 1, "blend", "hlineto"]
    p["kurve"] = [0, 0, "rmoveto", 0, 200, 8, 0, 0, 0, 16, 0, 0, 8, 2, "blend",
                  200, 0, 0, -200, 8, 0, 0, 0, -16, 8, 0, 0, 2, "blend", "rrcurveto"]
    # vsindex 1: two regions a value
    p["vs1"] = [1, "vsindex", 10, 20, 8, 16, 24, -8, 2, "blend", "rmoveto", 300, 40, 8, 0, 80, -40, 2, "blend", "rlineto"]
    # local subroutine of Font DICT 1
    p["fd1"] = [5, 5, "rmoveto", 0 - BIAS, "callsubr"]
    # a global subroutine blends
    p["gsub"] = [0, 0, "rmoveto", 0 - BIAS, "callgsubr", 100, 0, "rlineto"]
    # two contours, a flex
    p["flex"] = [0, 0, "rmoveto", 10, 20, 30, 40, 50, 0, 60, 0, 70, -40, 80, -20, 50, "flex",
                 0, 100, "rmoveto", 10, 8, 0, 0, 0, 1, "blend", 0, "rlineto"]
    return p


def gsubrs():
    return [[0, 100, 8, 8, 0, 0, 16, 0, 0, 0, 2, "blend", "rlineto", "return"]]


def lsubrs():
    return [[50, 60, 8, 0, 0, 0, 0, 0, 8, 0, 2, "blend", "rlineto", "return"]]


def aufbau(progs, gs=None, ls=None, fd_von=None, hvar=True, features=True, name="Cff2 Pruef (Var)"):
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    reihe = list(progs)
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(reihe)
    fb.setupCharacterMap({0x20: "space", 0x41: "quad"} if "quad" in progs else {0x41: reihe[-1]})
    fb.setupNameTable({"familyName": "Cff2Pruef", "styleName": "Regular", "psName": name})
    fb.setupFvar([a for a in ACHSEN], [])
    a = newTable("avar")
    a.segments = {"wght": {-1.0: -1.0, 0.0: 0.0, 0.5: 0.75, 1.0: 1.0}, "wdth": {-1.0: -1.0, 0.0: 0.0, 1.0: 1.0}}
    fb.font["avar"] = a
    fb.setupCFF2({n: T2CharString(program=[]) for n in reihe}, fdArrayList=[{}, {}], regions=REGIONEN)
    cff = fb.font["CFF2"].cff
    top = cff.topDictIndex[0]
    vs = top.VarStore.otVarStore
    vs.VarData.append(buildVarData([0, 2], None, optimize=False))
    vs.VarDataCount = len(vs.VarData)
    fds = top.FDArray
    sel = FDSelect()
    sel.format = 3
    sel.gidArray = [fd_von.get(n, 0) if fd_von else 0 for n in reihe]
    top.FDSelect = sel
    for prog in gs or []:
        cff.GlobalSubrs.append(T2CharString(program=prog, private=fds[0].Private, globalSubrs=cff.GlobalSubrs))
    if ls:
        subrs = SubrsIndex()
        for prog in ls:
            subrs.append(T2CharString(program=prog, private=fds[1].Private, globalSubrs=cff.GlobalSubrs))
        fds[1].Private.Subrs = subrs
    for n in reihe:
        fd = fds[fd_von.get(n, 0) if fd_von else 0]
        top.CharStrings[n] = T2CharString(program=progs[n], private=fd.Private, globalSubrs=cff.GlobalSubrs)
    fb.setupHorizontalMetrics({n: (500 + 10 * i, 0) for i, n in enumerate(reihe)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupOS2()
    fb.setupPost()
    if hvar:
        # advances: glyph i moves by 8 * i at the wght peak, by -16 on the wdth region
        h = ot.HVAR()
        h.Version = 0x00010000
        regionen = buildVarRegionList(REGIONEN, [x[0] for x in ACHSEN])
        daten = buildVarData([0, 2], [[8 * i, -16] for i in range(len(reihe))], optimize=False)
        h.VarStore = buildVarStore(regionen, [daten])
        h.AdvWidthMap = h.LsbMap = h.RsbMap = None
        t = newTable("HVAR")
        t.table = h
        fb.font["HVAR"] = t
    if features and "quad" in progs:
        fb.addOpenTypeFeatures("feature liga { sub quad kurve by vs1; } liga;\n"
                               "feature kern { pos quad kurve -50; } kern;\n")
    fb.font.recalcBBoxes = False
    return fb.font


def pruefschrift():
    return aufbau(programme(), gs=gsubrs(), ls=lsubrs(), fd_von={"fd1": 1})


def faecher(glyphen, stufe):
    """Global subroutine k calls k + 1 twice (the last one is empty; CFF2 has no return): a
    call of subroutine 2 runs 65,532 tokens, one of 1 131,068. Every glyph but .notdef calls
    `stufe`."""
    gs = [[k + 1 - BIAS, "callgsubr", k + 1 - BIAS, "callgsubr"] for k in range(16)] + [[]]
    progs = {".notdef": []}
    for i in range(1, glyphen):
        progs["g%d" % i] = [stufe - BIAS, "callgsubr"]
    return aufbau(progs, gs=gs, hvar=False, features=False, name="Faecher")


def erwartet(roh):
    zeilen = ["struct Cff2Instanz { std::vector<std::pair<const char*, double>> koordinaten;",
              "  std::vector<const char*> umrisse; std::vector<int> vorschuebe; };",
              "inline const std::vector<Cff2Instanz> kCff2Instanzen = {"]
    for ort in RASTER:
        var = TTFont(io.BytesIO(roh))
        voll = {t: d for t, _, d, _, _ in ACHSEN}
        voll.update(ort)
        inst = mutator.instantiateVariableFont(var, voll)
        gs = inst.getGlyphSet()
        umrisse = ['"%s"' % umriss(gs, n) for n in inst.getGlyphOrder()]
        # HVAR's advances at the normalised point, half up
        quelle = TTFont(io.BytesIO(roh))
        from fontTools.varLib.models import normalizeLocation, piecewiseLinearMap
        achsen = {a.axisTag: (a.minValue, a.defaultValue, a.maxValue) for a in quelle["fvar"].axes}
        norm = normalizeLocation(voll, achsen)
        norm = {k: piecewiseLinearMap(v, quelle["avar"].segments[k]) for k, v in norm.items()}
        vs = VarStoreInstancer(quelle["HVAR"].table.VarStore, quelle["fvar"].axes, norm)
        vorschub = []
        for i, n in enumerate(quelle.getGlyphOrder()):
            v = quelle["hmtx"][n][0] + vs[i]
            vorschub.append(str(min(65535, max(0, int(v + 0.5) if v >= 0 else -int(-v - 0.5)))))
        koord = ", ".join('{"%s", %r}' % (k, float(v)) for k, v in ort.items())
        zeilen.append("  {{%s}, {%s}, {%s}}," % (koord, ", ".join(umrisse), ", ".join(vorschub)))
    zeilen.append("};")
    return "\n".join(zeilen)


def main():
    roh = bytes_von(pruefschrift())
    if sys.argv[1] == "saat":
        ordner = pathlib.Path(sys.argv[2]) / "cff2"
        ordner.mkdir(parents=True, exist_ok=True)
        (ordner / "pruef.otf").write_bytes(roh)
        return
    aus = pathlib.Path(sys.argv[1]) / "fonts" / "cff" / "Cff2schriften.inc"
    teile = ["// Generated by tools/cff2schriften.py with fontTools.", "#include <utility>", "#include <vector>",
             als_array("kCff2Pruef", roh), erwartet(roh),
             als_array("kCff2FaecherTief", bytes_von(faecher(2, 1))),
             als_array("kCff2FaecherGenug", bytes_von(faecher(2049, 2))),
             als_array("kCff2FaecherViele", bytes_von(faecher(2050, 2)))]
    schreibe_wenn_neu(aus, teile)


if __name__ == "__main__":
    main()
