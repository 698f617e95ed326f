#!/usr/bin/python3
"""Writes small DNG files (dcraw reads none below 22 x 22) for the raw reader's comparison with dcraw and as fuzz seeds.

dng_machen.py <folder> [klein]: IFD0 or SubIFD raw, thumbnails, strips and tiles, 8 to 16 bits
packed, pattern variants, levels, neutral and matrix, and lossless-JPEG tiles of one and two
components from the script's own encoder. "klein" writes tiny files only (fuzz seeds).
"""
import random
import struct
import sys
from pathlib import Path

BYTE, ASCII, SHORT, LONG, RATIONAL, SRATIONAL = 1, 2, 3, 4, 5, 10


class Tiff:
    def __init__(self, big):
        self.e = '>' if big else '<'
        self.data = bytearray((b'MM' if big else b'II') + struct.pack(self.e + 'HI', 42, 0))

    def blob(self, b):
        if len(self.data) % 2:
            self.data.append(0)
        o = len(self.data)
        self.data += b
        return o

    def werte(self, typ, v):
        e = self.e
        if typ in (BYTE, ASCII):
            return bytes(v)
        if typ == SHORT:
            return b''.join(struct.pack(e + 'H', x) for x in v)
        if typ == LONG:
            return b''.join(struct.pack(e + 'I', x) for x in v)
        if typ == RATIONAL:
            return b''.join(struct.pack(e + 'II', a, b) for a, b in v)
        if typ == SRATIONAL:
            return b''.join(struct.pack(e + 'ii', a, b) for a, b in v)
        raise ValueError(typ)

    def ifd(self, eintraege):
        """eintraege: (tag, type, values); written sorted, values after the directory."""
        eintraege = sorted(eintraege, key=lambda t: t[0])
        if len(self.data) % 2:
            self.data.append(0)
        start = len(self.data)
        aussen = start + 2 + 12 * len(eintraege) + 4
        kopf, anhang = bytearray(struct.pack(self.e + 'H', len(eintraege))), bytearray()
        for tag, typ, v in eintraege:
            w = self.werte(typ, v)
            kopf += struct.pack(self.e + 'HHI', tag, typ, len(v))
            if len(w) <= 4:
                kopf += w.ljust(4, b'\0')
            else:
                kopf += struct.pack(self.e + 'I', aussen + len(anhang))
                anhang += w
                if len(anhang) % 2:
                    anhang.append(0)
        kopf += b'\0\0\0\0'
        self.data += kopf + anhang
        return start

    def erstes(self, o):
        self.data[4:8] = struct.pack(self.e + 'I', o)


def packe(werte, bits, big):
    if bits == 16:
        return b''.join(struct.pack('>H' if big else '<H', v) for v in werte)
    if bits == 8:
        return bytes(werte)
    # 10, 12, 14 bits: most significant bit first whatever the byte order.
    n, acc, aus = 0, 0, bytearray()
    for v in werte:
        acc = acc << bits | v
        n += bits
        while n >= 8:
            n -= 8
            aus.append(acc >> n & 255)
    if n:
        aus.append(acc << (8 - n) & 255)
    return bytes(aus)


def ljpeg(zeilen, komponenten, praezision):
    """Lossless JPEG (SOF3, predictor 1) of lines holding `komponenten` interleaved values each."""
    breite = len(zeilen[0]) // komponenten
    # One table: all 17 categories as 5-bit codes.
    dht = bytes([0x00] + [0, 0, 0, 0, 17] + [0] * 11 + list(range(17)))
    aus = bytearray(b'\xff\xd8')
    aus += b'\xff\xc4' + struct.pack('>H', 2 + len(dht)) + dht
    sof = struct.pack('>BHHB', praezision, len(zeilen), breite, komponenten)
    for k in range(komponenten):
        sof += bytes([k + 1, 0x11, 0])
    aus += b'\xff\xc3' + struct.pack('>H', 2 + len(sof)) + sof
    sos = bytes([komponenten]) + b''.join(bytes([k + 1, 0]) for k in range(komponenten)) + bytes([1, 0, 0])
    aus += b'\xff\xda' + struct.pack('>H', 2 + len(sos)) + sos
    bits, n = 0, 0
    strom = bytearray()

    def schreibe(wert, laenge):
        nonlocal bits, n
        for i in range(laenge - 1, -1, -1):
            bits = bits << 1 | (wert >> i & 1)
            n += 1
            if n == 8:
                strom.append(bits)
                if bits == 0xFF:
                    strom.append(0)
                bits, n = 0, 0

    for y, z in enumerate(zeilen):
        for x in range(breite):
            for k in range(komponenten):
                v = z[x * komponenten + k]
                if x == 0 and y == 0:
                    p = 1 << (praezision - 1)
                elif x == 0:
                    p = zeilen[y - 1][k]
                else:
                    p = z[(x - 1) * komponenten + k]
                d = (v - p) & 0xFFFF
                d = d - 0x10000 if d >= 0x8000 else d
                s = 0 if d == 0 else (16 if d == -32768 else abs(d).bit_length())
                schreibe(s, 5)
                if 0 < s < 16:
                    schreibe(d if d > 0 else d + (1 << s) - 1, s)
    if n:
        schreibe((1 << (8 - n)) - 1, 8 - n)
    aus += strom + b'\xff\xd9'
    return bytes(aus)


def bild(w, h, maxwert, rnd):
    """A smooth scene with colour, so demosaicing has something to do, plus a little noise."""
    v = []
    for y in range(h):
        for x in range(w):
            a = (x * 3 + y * 2) % 97 / 97
            b = ((x // 5 + y // 3) % 4) / 4
            v.append(min(maxwert, int((0.1 + 0.6 * a + 0.25 * b) * maxwert) + rnd.randrange(0, max(1, maxwert // 64))))
    return v


def dng(pfad, w, h, bits=16, big=False, raw_in_sub=False, tiles=None, rps=None, muster=(0, 1, 1, 2),
        black=None, white=None, neutral=None, matrix=None, ljpeg_komponenten=0, seed=1):
    rnd = random.Random(seed)
    t = Tiff(big)
    oben = (1 << bits) - 1
    werte = bild(w, h, oben if white is None else min(oben, white + 50), rnd)
    raw = [(254, LONG, [0]), (256, LONG, [w]), (257, LONG, [h]), (258, SHORT, [bits]), (262, SHORT, [32803]),
           (277, SHORT, [1]), (33421, SHORT, [2, 2]), (33422, BYTE, list(muster)), (50710, BYTE, [0, 1, 2])]
    if black is not None:
        raw.append((50714, LONG, [black]))
    if white is not None:
        raw.append((50717, LONG, [white]))
    zeile = lambda y, x0, n: [werte[y * w + x] if x < w and y < h else 0 for x in range(x0, x0 + n)]
    if tiles:
        tw, th = tiles
        offs, counts = [], []
        for ty in range(0, h, th):
            for tx in range(0, w, tw):
                if ljpeg_komponenten:
                    z = [zeile(y, tx, tw) for y in range(ty, ty + th)]
                    b = ljpeg(z, ljpeg_komponenten, bits)
                else:
                    b = b''.join(packe(zeile(y, tx, tw), bits, big) for y in range(ty, ty + th))
                offs.append(t.blob(b))
                counts.append(len(b))
        raw += [(322, LONG, [tw]), (323, LONG, [th]), (324, LONG, offs), (325, LONG, counts)]
    else:
        r = rps or h
        offs, counts = [], []
        for y0 in range(0, h, r):
            if ljpeg_komponenten:
                b = ljpeg([zeile(y, 0, w) for y in range(y0, min(h, y0 + r))], ljpeg_komponenten, bits)
            else:
                b = b''.join(packe(zeile(y, 0, w), bits, big) for y in range(y0, min(h, y0 + r)))
            offs.append(t.blob(b))
            counts.append(len(b))
        raw += [(273, LONG, offs), (279, LONG, counts)]
        if rps:
            raw.append((278, LONG, [rps]))
    raw.append((259, SHORT, [7 if ljpeg_komponenten else 1]))
    ifd0 = [(50706, BYTE, [1, 4, 0, 0]), (271, ASCII, list(b'Probe\0')), (272, ASCII, list(b'Skript\0')),
            (50708, ASCII, list(b'Probe Skript\0'))]
    if neutral:
        ifd0.append((50728, RATIONAL, [(int(n * 10000), 10000) for n in neutral]))
    if matrix:
        ifd0 += [(50721, SRATIONAL, [(int(round(m * 10000)), 10000) for m in matrix]), (50778, SHORT, [21])]
    if raw_in_sub:
        sub = t.ifd(raw)
        tw_, th_ = 4, 3
        daumen = t.blob(bytes([128, 64, 32]) * (tw_ * th_))
        ifd0 += [(254, LONG, [1]), (256, LONG, [tw_]), (257, LONG, [th_]), (258, SHORT, [8, 8, 8]),
                 (259, SHORT, [1]), (262, SHORT, [2]), (277, SHORT, [3]), (273, LONG, [daumen]),
                 (279, LONG, [tw_ * th_ * 3]), (330, LONG, [sub])]
    else:
        ifd0 += raw
    t.erstes(t.ifd(ifd0))
    # dcraw's bit reader looks a few bytes ahead of the last block.
    Path(pfad).write_bytes(t.data + bytes(16))
    # The samples as written, for layouts dcraw does not read.
    Path(pfad).with_suffix('.roh').write_bytes(struct.pack('<%dH' % len(werte), *werte))


MATRIX = [0.9, -0.3, -0.05, -0.4, 1.25, 0.15, -0.05, 0.2, 0.6]


def main():
    ziel = Path(sys.argv[1])
    ziel.mkdir(parents=True, exist_ok=True)
    if len(sys.argv) > 2 and sys.argv[2] == 'klein':
        dng(ziel / 'klein-16.dng', 6, 4)
        dng(ziel / 'klein-12-sub.dng', 6, 4, bits=12, big=True, raw_in_sub=True, neutral=(0.5, 1, 0.7), matrix=MATRIX)
        dng(ziel / 'klein-ljpeg.dng', 8, 4, tiles=(4, 4), ljpeg_komponenten=2, bits=14)
        return
    faelle = {
        'ifd0-16-ii': dict(w=40, h=30),
        'sub-12-mm': dict(w=41, h=27, bits=12, big=True, raw_in_sub=True, muster=(1, 0, 2, 1), black=64,
                          white=4000, neutral=(0.55, 1, 0.7), matrix=MATRIX),
        'kacheln-14-ii': dict(w=40, h=26, bits=14, tiles=(16, 16), muster=(2, 1, 1, 0), black=512, white=15000,
                              neutral=(0.6, 1, 0.8), matrix=MATRIX),
        'streifen-10-mm': dict(w=33, h=23, bits=10, big=True, rps=23, muster=(1, 2, 0, 1), neutral=(0.7, 1, 0.9)),
        'streifen-8-ii': dict(w=24, h=22, bits=8, black=10, white=240, neutral=(0.6, 1, 0.65), matrix=MATRIX),
        'ljpeg-1k-ii': dict(w=32, h=24, bits=12, tiles=(16, 8), ljpeg_komponenten=1, neutral=(0.5, 1, 0.6),
                            matrix=MATRIX),
        'ljpeg-2k-mm': dict(w=36, h=22, bits=14, big=True, tiles=(16, 16), ljpeg_komponenten=2, raw_in_sub=True,
                            black=300, white=16000, neutral=(0.5, 1, 0.75), matrix=MATRIX),
        'ljpeg-streifen-16': dict(w=24, h=22, bits=16, ljpeg_komponenten=2),
        # dcraw reads one strip only: these are checked against the script's own values.
        'mehrere-streifen-10': dict(w=33, h=23, bits=10, rps=6),
    }
    for name, a in faelle.items():
        dng(ziel / (name + '.dng'), **a)


if __name__ == '__main__':
    main()
