#!/usr/bin/env python3
"""Writes the seeds of the HEVC fuzz targets from small x265 pictures (run once; the seeds are
committed): SPS and PPS with 2-byte lengths, then the slice; hvcC records of the same units;
residual inputs. Argument: the source root."""
import math
import subprocess
import sys
import tempfile
from pathlib import Path

wurzel = Path(sys.argv[1])
ziel = wurzel / "imaging" / "av1" / "fuzz"


def y4m(pfad, w, h, csp, bits):
    mx = (1 << bits) - 1
    art = {"420": "420", "422": "422", "444": "444"}[csp] + (f"p{bits}" if bits > 8 else "")
    daten = bytearray(f"YUV4MPEG2 W{w} H{h} F25:1 Ip A1:1 C{art}\nFRAME\n".encode())

    def ebene(pw, ph, fn):
        for y in range(ph):
            for x in range(pw):
                v = max(0, min(mx, int(fn(x * w / pw, y * h / ph) * mx / 255)))
                daten.extend(bytes([v]) if bits == 8 else bytes([v & 255, v >> 8]))

    ebene(w, h, lambda x, y: 128 + 90 * math.sin(x / 9.0) * math.cos(y / 7.0))
    cw, ch = {"420": (w // 2, h // 2), "422": (w // 2, h), "444": (w, h)}[csp]
    ebene(cw, ch, lambda x, y: 128 + 60 * math.sin((x + y) / 10.0))
    ebene(cw, ch, lambda x, y: 128 + 50 * math.cos((x - y) / 8.0))
    Path(pfad).write_bytes(bytes(daten))


def nal_einheiten(strom):
    teile = strom.split(b"\x00\x00\x01")[1:]
    return [t.rstrip(b"\x00") for t in teile]


faelle = [
    ("standard", 64, 64, "420", 8, "--ctu 16"),
    ("i444_10bit", 64, 64, "444", 10, "-D 10 --ctu 16 --qp 20"),
    ("i422", 64, 64, "422", 8, "--ctu 16 --tskip"),
    ("verlustfrei", 64, 64, "420", 8, "--lossless --min-cu-size 16 --ctu 16"),
]
for unterordner in ("hevc-saat", "hevc-hvcc-saat", "hevc-residual-saat"):
    (ziel / unterordner).mkdir(parents=True, exist_ok=True)
with tempfile.TemporaryDirectory() as tmp:
    for name, w, h, csp, bits, argumente in faelle:
        ein, aus = Path(tmp) / "a.y4m", Path(tmp) / "a.hevc"
        y4m(ein, w, h, csp, bits)
        subprocess.run(["x265", "--input", str(ein), "-o", str(aus), "--frames", "1", "--no-info"] + argumente.split(),
                       check=True, capture_output=True)
        nal = {}
        for n in nal_einheiten(aus.read_bytes()):
            nal.setdefault((n[0] >> 1) & 0x3F, n)
        sps, pps, vps = nal[33], nal[34], nal[32]
        scheibe = next(n for t, n in nal.items() if t < 32)
        saat = len(sps).to_bytes(2, "big") + sps + len(pps).to_bytes(2, "big") + pps + scheibe
        (ziel / "hevc-saat" / name).write_bytes(saat)
        hvcc = bytearray(21) + bytes([0xFF, 3])
        for typ, n in ((32, vps), (33, sps), (34, pps)):
            hvcc += bytes([0x80 | typ, 0, 1]) + len(n).to_bytes(2, "big") + n
        (ziel / "hevc-hvcc-saat" / name).write_bytes(bytes(hvcc))
        (ziel / "hevc-residual-saat" / name).write_bytes(bytes([0x21 + len(name), 30]) + scheibe[8:200])
