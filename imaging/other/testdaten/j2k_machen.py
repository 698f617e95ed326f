#!/usr/bin/python3
"""Writes small JPEG 2000 files with the reference encoder and, beside each, the planes its
decoder gives (raw, component after component, 16-bit samples little-endian): the fixtures of
Jpeg2000ImageDecoderTest and the fuzz seeds.

  j2k_machen.py OUT
"""
import os
import random
import subprocess
import sys
import tempfile


def muster(w, h, n, tiefe):
    zufall = random.Random(w * 7 + h)
    maxi = (1 << tiefe) - 1
    werte = []
    for c in range(n):
        for y in range(h):
            for x in range(w):
                v = (x * maxi // max(1, w - 1) * (c + 1) + y * maxi // h) % (maxi + 1)
                if (x // 5 + y // 4 + c) % 3 == 0:
                    v = maxi - v // 2
                if y % 7 == 3:
                    v = zufall.randint(0, maxi)
                werte.append(v)
    return werte


def datei(out, name, w, h, n, tiefe, optionen):
    werte = muster(w, h, n, tiefe)
    with tempfile.TemporaryDirectory() as t:
        roh = os.path.join(t, "ein.raw")
        with open(roh, "wb") as f:
            f.write(b"".join(v.to_bytes(2 if tiefe > 8 else 1, "big") for v in werte))
        ziel = os.path.join(out, name)
        subprocess.run(["opj_compress", "-i", roh, "-F", f"{w},{h},{n},{tiefe},u", "-o", ziel] + optionen.split(),
                       check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["opj_decompress", "-i", ziel, "-o", os.path.join(out, name + ".raw")], check=True,
                       stdout=subprocess.DEVNULL)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    datei(out, "j2k_53_rgb_kacheln.j2k", 24, 20, 3, 8, "-n 3 -t 16,12 -TP R -SOP -EPH -r 8,2,1")
    datei(out, "j2k_97_grau_versatz.jp2", 23, 19, 1, 8, "-I -n 3 -d 3,5 -r 6")
    datei(out, "j2k_53_rpcl_precincts.j2k", 30, 18, 3, 8, "-n 3 -p RPCL -c [16,16],[8,8] -b 8,8 -r 10,3,1")
    datei(out, "j2k_53_cprl_12bit.j2k", 17, 13, 1, 12, "-n 2 -p CPRL -b 4,4")


if __name__ == "__main__":
    main()
