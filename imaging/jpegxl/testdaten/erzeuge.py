#!/usr/bin/python3
"""Writes the source pictures of the JPEG XL oracle test into the folder given as argument:
PNGs (colour, grey, alpha, a screenshot-like picture with repeated glyphs; 16-bit PNGs whose
sBIT chunk makes 1-, 10-, 12- and 16-bit images), and a two-frame APNG whose second frame blends red at alpha
128 over a transparent left and an opaque blue right half, and layered APNGs (a partial frame; layers
without duration under a small frame)."""
import math
import random
import struct
import sys
import zlib
from pathlib import Path

from PIL import Image

ziel = Path(sys.argv[1])
ziel.mkdir(parents=True, exist_ok=True)
random.seed(7)
B, H = 150, 100


def farbe(x, y):
    return ((x * 3 + y) % 256, (y * 2 + (x >> 3)) % 256, (x ^ y) % 256)


bild = Image.new("RGB", (B, H))
bild.putdata([farbe(x, y) for y in range(H) for x in range(B)])
bild.save(ziel / "farbe.png")
bild.convert("L").save(ziel / "grau.png")
alpha = bild.convert("RGBA")
alpha.putalpha(Image.new("L", (B, H)))
alpha.putdata([farbe(x, y) + ((x * 5 + y * 3) % 256,) for y in range(H) for x in range(B)])
alpha.save(ziel / "alpha.png")
grau_alpha = Image.new("LA", (B, H))
grau_alpha.putdata([((x + y) % 256, (x * 7) % 256) for y in range(H) for x in range(B)])
grau_alpha.save(ziel / "grau_alpha.png")
# Few colours: palettes.
wenig = Image.new("RGB", (B, H))
tafel = [(200, 30, 30), (30, 200, 30), (30, 30, 200), (250, 250, 250), (0, 0, 0)]
wenig.putdata([tafel[((x // 7) + (y // 5)) % 5] for y in range(H) for x in range(B)])
wenig.save(ziel / "wenig.png")
# Noise, to bring out the weighted predictor and LZ77 less.
rauschen = Image.new("RGB", (B, H))
rauschen.putdata([tuple(random.randrange(256) for _ in range(3)) for _ in range(B * H)])
rauschen.save(ziel / "rauschen.png")
# Screenshot-like: repeated glyph blocks on white.
schirm = Image.new("RGB", (320, 160), (255, 255, 255))
glyphe = [[(random.random() < 0.4) for _ in range(8)] for _ in range(12)]
for zeile in range(6):
    for spalte in range(30):
        if (zeile * 7 + spalte) % 5 == 4:
            continue
        for gy in range(12):
            for gx in range(8):
                if glyphe[gy][gx]:
                    schirm.putpixel((8 + spalte * 10 + gx, 10 + zeile * 24 + gy), (20, 20, 20))
schirm.save(ziel / "schirm.png")
# Bigger than one group.
gross = Image.new("RGB", (600, 300))
gross.putdata([((x * y) % 256, (x + 2 * y) % 256, (3 * x - y) % 256) for y in range(300) for x in range(600)])
gross.save(ziel / "gross.png")

# Smooth areas with a few edges, where the lossy encoder picks its large transforms; as JPEGs
# too (4:2:0, 4:2:2, 4:4:4, grey) for lossless recompression.
glatt = Image.new("RGB", (400, 300))
glatt.putdata([(int(128 + 100 * math.sin(x / 60) * math.cos(y / 45)), (x // 3 + y // 4) % 256,
                255 if (x - 260) ** 2 + (y - 120) ** 2 < 2500 else int(60 + 50 * math.sin((x + y) / 25)))
               for y in range(300) for x in range(400)])
glatt.save(ziel / "glatt.png")
for name, teilung in (("j420", 2), ("j422", 1), ("j444", 0)):
    glatt.save(ziel / (name + ".jpg"), quality=85, subsampling=teilung)
glatt.convert("L").save(ziel / "jgrau.jpg", quality=80)

# Very smooth, large and with fine stripes in one corner: the largest transforms and the thin ones.
sanft = Image.new("RGB", (512, 512))
sanft.putdata([(int(128 + 60 * math.sin(x / 150) * math.sin(y / 170)), int(100 + x / 8 + y / 10),
                int(90 + 80 * math.cos((x + y) / 300))) if x < 400 or y < 400 else
               ((255 if (x // 2) % 2 else 0), (255 if (y // 3) % 2 else 40), 128)
               for y in range(512) for x in range(512)])
sanft.save(ziel / "sanft.png")


def png16(name, farbig, bits, werte):
    """A 16-bit PNG whose sBIT chunk announces the bits really used."""
    def chunk(typ, daten):
        return struct.pack(">I", len(daten)) + typ + daten + struct.pack(">I", zlib.crc32(typ + daten))

    kanaele = 3 if farbig else 1
    hoechst = (1 << bits) - 1
    roh = b""
    for y in range(H):
        roh += b"\x00" + b"".join(struct.pack(">H", round(werte(x, y, c) * 65535 / hoechst))
                                  for x in range(B) for c in range(kanaele))
    kopf = struct.pack(">IIBBBBB", B, H, 16, 2 if farbig else 0, 0, 0, 0)
    aus = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", kopf) + chunk(b"sBIT", bytes([bits] * kanaele))
    aus += chunk(b"IDAT", zlib.compress(roh)) + chunk(b"IEND", b"")
    (ziel / name).write_bytes(aus)


png16("zehn.png", True, 10, lambda x, y, c: ((x * 7 + y) * 3 + c * 100) % 1024)
png16("zwoelf.png", False, 12, lambda x, y, c: (x * 29 + y * 31) % 4096)
png16("sechzehn.png", True, 16, lambda x, y, c: (x * 433 + y * 97 + c * 20000) % 65536)
png16("sechzehn_grau.png", False, 16, lambda x, y, c: (x * 433 + y * 977) % 65536)
png16("ein_bit.png", False, 1, lambda x, y, c: ((x // 3) ^ (y // 2)) & 1)


def apng(name, frames, breite, hoehe):
    def chunk(typ, daten):
        return struct.pack(">I", len(daten)) + typ + daten + struct.pack(">I", zlib.crc32(typ + daten))

    aus = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, 8, 6, 0, 0, 0))
    aus += chunk(b"acTL", struct.pack(">II", len(frames), 0))
    seq = 0
    for i, rahmen in enumerate(frames):
        pixel, verzoegerung, mischen = rahmen[:3]
        fb, fh, fx, fy = rahmen[3] if len(rahmen) > 3 else (breite, hoehe, 0, 0)
        aus += chunk(b"fcTL", struct.pack(">IIIIIHHBB", seq, fb, fh, fx, fy, verzoegerung, 100, 0, mischen))
        seq += 1
        roh = b"".join(b"\x00" + bytes(sum((list(p) for p in pixel[y * fb:(y + 1) * fb]), [])) for y in range(fh))
        daten = zlib.compress(roh)
        if i == 0:
            aus += chunk(b"IDAT", daten)
        else:
            aus += chunk(b"fdAT", struct.pack(">I", seq) + daten)
            seq += 1
    aus += chunk(b"IEND", b"")
    (ziel / name).write_bytes(aus)


w, h = 16, 8
erstes = [((0, 0, 0, 0) if x < w // 2 else (0, 0, 255, 255)) for y in range(h) for x in range(w)]
zweites = [(255, 0, 0, 128)] * (w * h)
apng("mischen.png", [(erstes, 0, 0), (zweites, 10, 1)], w, h)
# A partial frame: green at alpha 200 over a region inside a grey picture, then a third frame.
grau_voll = [(90, 90, 90, 255)] * (w * h)
teil = [(0, 255, 0, 200)] * (6 * 3)
apng("teil.png", [(grau_voll, 0, 0), (teil, 10, 1, (6, 3, 5, 2)), (zweites, 10, 0)], w, h)
# Noise on layers: a grey picture, a lighter left half, then a small red square, the first two
# without duration, so that the noise of every frame shows in the first displayed one.
apng("schichten.png", [([(100, 100, 100, 255)] * (64 * 32), 0, 0), ([(160, 160, 160, 255)] * (32 * 32), 0, 1, (32, 32, 0, 0)),
                       ([(200, 0, 0, 255)] * 64, 10, 1, (8, 8, 48, 12))], 64, 32)

# The committed fixtures mischen.jxl and flicken.jxl are "cjxl -d 0 -e 7" of mischen.png and
# "cjxl -d 0 -e 7 --patches=1" of schirm.png, written once with this script's pictures.

# An embedded ICC profile that the encoder cannot name by its colour encoding: the ICC stream.
profil = Path("/usr/share/color/icc/compatibleWithAdobeRGB1998.icc")
if profil.exists():
    bild.save(ziel / "icc.png", icc_profile=profil.read_bytes())
    (ziel / "icc.icc").write_bytes(profil.read_bytes())
