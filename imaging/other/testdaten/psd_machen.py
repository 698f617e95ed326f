#!/usr/bin/python3
"""Writes PSD and PSB files that the usual readers do not take (ZIP with and without prediction,
PSB's long fields) and a few of every colour mode, each beside the pixels it must decode to.

  psd_machen.py OUT   writes OUT/<name>.psd or .psb and OUT/<name>.rgba ("w h\\n" + RGBA bytes)
"""
import os
import random
import struct
import sys
import zlib


def packbits(row):
    out = bytearray()
    i = 0
    while i < len(row):
        j = i
        while j + 1 < len(row) and row[j + 1] == row[i] and j - i < 127:
            j += 1
        if j > i:
            out += struct.pack("bB", -(j - i), row[i])
            i = j + 1
            continue
        j = i
        while j + 1 < len(row) and j - i < 127 and row[j + 1] != row[j]:
            j += 1
        out += struct.pack("B", j - i) + bytes(row[i : j + 1])
        i = j + 1
    return bytes(out)


def predict(row, depth):
    if depth == 8:
        return bytes([row[0]] + [(row[i] - row[i - 1]) & 255 for i in range(1, len(row))])
    vals = [row[i] << 8 | row[i + 1] for i in range(0, len(row), 2)]
    diff = [vals[0]] + [(vals[i] - vals[i - 1]) & 0xFFFF for i in range(1, len(vals))]
    return b"".join(struct.pack(">H", v) for v in diff)


def psd(w, h, depth, mode, planes, compression, psb=False, colour=b""):
    """planes: one bytes object per channel, h rows of row bytes."""
    rb = (w + 7) // 8 if depth == 1 else w * depth // 8
    head = b"8BPS" + struct.pack(">H6xHIIHH", 2 if psb else 1, len(planes), h, w, depth, mode)
    head += struct.pack(">I", len(colour)) + colour
    # Empty resources and layers, so that the reference readers take the files too.
    head += struct.pack(">I", 0)
    head += struct.pack(">Q" if psb else ">I", 0)
    rows = [p[y * rb : (y + 1) * rb] for p in planes for y in range(h)]
    body = struct.pack(">H", compression)
    if compression == 0:
        body += b"".join(rows)
    elif compression == 1:
        enc = [packbits(r) for r in rows]
        body += b"".join(struct.pack(">I" if psb else ">H", len(e)) for e in enc) + b"".join(enc)
    else:
        data = b"".join(predict(r, depth) if compression == 3 else r for r in rows)
        body += zlib.compress(data)
    return head + body


def sample(plane, i, w, depth):
    x, y = i % w, i // w
    if depth == 8:
        return plane[i]
    if depth == 16:
        return plane[2 * i]
    byte = plane[y * ((w + 7) // 8) + x // 8]
    return 0 if byte >> (7 - x % 8) & 1 else 255


def expected(w, h, depth, mode, planes, colour=b""):
    out = bytearray()
    n = len(planes)
    for i in range(w * h):
        s = [sample(p, i, w, depth) for p in planes[:4]]
        if mode == 2 and len(colour) >= 768:
            px = (colour[s[0]], colour[256 + s[0]], colour[512 + s[0]], 255)
        elif mode == 3 and n >= 3:
            px = (s[0], s[1], s[2], s[3] if n >= 4 else 255)
        elif mode == 4 and n >= 4:
            px = (s[0] * s[3] // 255, s[1] * s[3] // 255, s[2] * s[3] // 255, 255)
        else:
            px = (s[0], s[0], s[0], 255)
        out += bytes(px)
    return bytes(out)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    rnd = random.Random(74)

    def plane(w, h, depth, smooth=True):
        rb = (w + 7) // 8 if depth == 1 else w * depth // 8
        if not smooth:
            return bytes(rnd.randrange(256) for _ in range(rb * h))
        # Runs and gradients, as pictures have them, so PackBits and prediction get work.
        base = rnd.randrange(256)
        return bytes((base + (i // 5) * 3 + (rnd.randrange(3) if i % 7 == 0 else 0)) & 255 for i in range(rb * h))

    palette = bytes(rnd.randrange(256) for _ in range(768))
    cases = [
        ("psd-zip-rgb8", 13, 7, 8, 3, 3, 2, False, b""),
        ("psd-zippraed-rgba8", 17, 5, 8, 3, 4, 3, False, b""),
        ("psd-zippraed-rgb16", 9, 6, 16, 3, 3, 3, False, b""),
        ("psd-zippraed-grau16", 40, 3, 16, 1, 1, 3, False, b""),
        ("psb-rle-rgb8", 150, 4, 8, 3, 3, 1, True, b""),
        ("psb-zip-cmyk8", 11, 4, 8, 4, 5, 2, True, b""),
        ("psd-rle-cmyk8", 12, 5, 8, 4, 4, 1, False, b""),
        ("psd-raw-indiziert", 10, 10, 8, 2, 1, 0, False, palette),
        ("psd-rle-bitmap", 21, 6, 1, 0, 1, 1, False, b""),
        ("psd-raw-lab", 6, 3, 8, 9, 3, 0, False, b""),
        ("psd-zip-mehrkanal", 5, 5, 8, 7, 6, 2, False, b""),
    ]
    for name, w, h, depth, mode, channels, comp, psb, colour in cases:
        planes = [plane(w, h, depth, k % 2 == 0) for k in range(channels)]
        ext = ".psb" if psb else ".psd"
        with open(os.path.join(out, name + ext), "wb") as f:
            f.write(psd(w, h, depth, mode, planes, comp, psb, colour))
        with open(os.path.join(out, name + ".rgba"), "wb") as f:
            f.write(b"%d %d\n" % (w, h) + expected(w, h, depth, mode, planes, colour))


if __name__ == "__main__":
    main()
