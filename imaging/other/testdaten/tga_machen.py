#!/usr/bin/python3
"""Writes small TGA files of every image type, depth and orientation, with and without colour
maps and run-length packets across rows: the fuzz seeds.

  tga_machen.py OUT
"""
import os
import struct
import sys


def tga(typ, w, h, depth, desc, data, cmap=None, first=0, entry_bits=0, ident=b""):
    n = 0 if cmap is None else len(cmap) // ((entry_bits + 7) // 8)
    head = struct.pack("<BBBHHBHHHHBB", len(ident), 1 if cmap is not None else 0, typ, first, n, entry_bits,
                       0, 0, w, h, depth, desc)
    return head + ident + (cmap or b"") + data


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    px24 = bytes(range(0, 36))
    files = {
        "tga-rgb24-unten.tga": tga(2, 4, 3, 24, 0x00, px24),
        "tga-rgba32-oben.tga": tga(2, 3, 3, 32, 0x28, bytes(range(36)), ident=b"id"),
        "tga-grau8-rle.tga": tga(11, 5, 2, 8, 0x20, bytes([0x83, 9, 0x02, 1, 2, 3, 0x82, 200])),
        "tga-palette-rle.tga": tga(9, 4, 2, 8, 0x20, bytes([0x84, 2, 0x02, 3, 4, 0]),
                                   cmap=bytes(range(9)), first=2, entry_bits=24),
        "tga-rgb16-rle.tga": tga(10, 3, 3, 16, 0x21, bytes([0x85, 0xFF, 0x7F, 0x02, 0, 0x80, 1, 2, 3, 4])),
        "tga-rgb15.tga": tga(2, 2, 2, 15, 0x00, bytes(range(8))),
        "tga-grau16.tga": tga(3, 2, 1, 16, 0x08, bytes([10, 255, 20, 128])),
        "tga-palette16.tga": tga(1, 2, 1, 8, 0x01, bytes([0, 1]), cmap=bytes([0xFF, 0x7F, 0x00, 0x80]),
                                 entry_bits=16),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
