#!/usr/bin/python3
"""Writes small Netpbm files of the six types, with comments, every maxval width and a P4 row
with unused bits: the fuzz seeds.

  pnm_machen.py OUT
"""
import os
import sys


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    files = {
        "pnm-p1.pbm": b"P1\n# Kommentar\n5 2\n10110\n0 1 0 0 1\n",
        "pnm-p2.pgm": b"P2 3 2 100\n0 50 100\n# mitten\n200 7 1\n",
        "pnm-p3.ppm": b"P3\n2 1\n15\n15 0 5  0 15 7\n",
        "pnm-p4.pbm": b"P4\n9 2\n" + bytes([0x80, 0x7F, 0x55, 0xAA]),
        "pnm-p5-16.pgm": b"P5 2 2 65535\n" + bytes([255, 255, 1, 1, 0, 0, 128, 0]),
        "pnm-p5.pgm": b"P5 3 1 255\n#AB",
        "pnm-p6.ppm": b"P6\n# Farbe\n2 2\n255\n" + bytes(range(10, 22)),
        "pnm-p6-1000.ppm": b"P6 1 2 1000\n" + bytes([3, 232, 0, 0, 1, 244, 0, 10, 3, 231, 2, 0]),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
