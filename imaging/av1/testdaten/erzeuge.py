#!/usr/bin/python3
"""Writes the AV1 fixtures into the folder given as argument, with aomenc and dav1d from
Debian: stills with the post filters off, with deblocking alone, with deblocking and CDEF over
four tiles and with every filter, dav1d's planes of each (y4m), and two stills that use tools
the decoder refuses. Run once by hand; the results are committed."""
import subprocess
import sys
from pathlib import Path

ziel = Path(sys.argv[1])
ziel.mkdir(parents=True, exist_ok=True)
AUS = ["--enable-cdef=0", "--enable-restoration=0", "--loopfilter-control=0"]


def quelle(pfad, w, h):
    zeilen = [b"YUV4MPEG2 W%d H%d F25:1 Ip A1:1 C420jpeg\nFRAME\n" % (w, h)]
    zufall = 99
    luma = bytearray()
    for y in range(h):
        for x in range(w):
            v = (x * 3 + y * 2 + ((x // 8 + y // 8) % 2) * 60) & 255
            if x > w // 2 and y > h // 2:
                zufall = (zufall * 1103515245 + 12345) & 0xFFFFFFFF
                v = (v // 2 + ((zufall >> 16) % 24) * 4) & 255
            luma.append(v)
    cw, ch = (w + 1) // 2, (h + 1) // 2
    cb = bytes((x * 5) & 255 for y in range(ch) for x in range(cw))
    cr = bytes((128 + y * 3 - x) & 255 for y in range(ch) for x in range(cw))
    pfad.write_bytes(b"".join(zeilen) + bytes(luma) + cb + cr)


def still(name, w, h, schalter, planes=True):
    y4m = ziel / (name + "_quelle.y4m")
    quelle(y4m, w, h)
    obu = ziel / (name + ".obu")
    subprocess.run(["aomenc", "--allintra", "--limit=1", "--obu", *schalter, "-o", str(obu), str(y4m)],
                   check=True, capture_output=True)
    y4m.unlink()
    if planes:
        subprocess.run(["dav1d", "--threads", "1", "--cpumask", "0", "-q", "-i", str(obu), "-o",
                        str(ziel / (name + ".y4m"))], check=True, capture_output=True)


# One frame OBU holding one tile.
still("klein", 48, 40, AUS + ["--cq-level=20"])
# 2 x 2 tiles in two tile-group OBUs after a frame-header OBU.
still("kachelgruppen", 136, 72, AUS + ["--sb-size=64", "--tile-columns=1", "--tile-rows=1", "--num-tile-groups=2",
                                       "--cq-level=50"])
# Deblocking alone, levels by quality.
still("entblockt", 64, 48, ["--enable-cdef=0", "--enable-restoration=0", "--cq-level=50"])
# Deblocking and CDEF over 2 x 2 tiles: CDEF taps cross the tile boundaries.
still("cdef_kacheln", 136, 72, ["--enable-cdef=1", "--enable-restoration=0", "--sb-size=64", "--tile-columns=1",
                                "--tile-rows=1", "--cq-level=45"])
# Every filter on; restoration self-guided in luma, Wiener in one chroma plane.
still("restauriert", 128, 72, ["--enable-cdef=1", "--enable-restoration=1", "--cq-level=40"])
still("matrizen", 32, 32, AUS + ["--enable-qm=1"], planes=False)
still("bildschirm", 32, 32, AUS + ["--tune-content=screen"], planes=False)
