#!/usr/bin/python3
"""Writes BMP, GIF, ICO/CUR, ICNS and ANI files with outside tools into a folder, and beside
each the pixels the tools themselves decode (8-bit RGBA, raw). liste.txt names them:
  art datei orakel breite hoehe teil
art bmp, gif (teil: frame), ico (teil: entry in directory order), icns (teil: block type),
ani (teil: frame). Tools: ImageMagick's convert, icotool, png2icns/icns2png, Pillow."""
import glob
import os
import struct
import subprocess
import sys

from PIL import Image

aus = sys.argv[1]
os.makedirs(aus, exist_ok=True)
liste = []


def lauf(*befehl):
    subprocess.run(befehl, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def muster(w, h, alpha=True, farben=None):
    """Ramps in three directions, a transparent corner and a half-transparent band."""
    im = Image.new("RGBA", (w, h))
    px = im.load()
    for y in range(h):
        for x in range(w):
            r, g, b = x * 255 // max(1, w - 1), y * 255 // max(1, h - 1), (x * 7 + y * 13) % 256
            a = 255
            if alpha and x + y < min(w, h) // 3:
                a = 0
            elif alpha and w // 2 <= x < w // 2 + max(1, w // 6):
                a = 128
            px[x, y] = (r, g, b, a)
    if farben:
        im = im.convert("RGB").quantize(farben).convert("RGBA")
    return im


def orakel_roh(datei, roh):
    lauf("convert", datei, "-depth", "8", "rgba:" + roh)


def melde(art, datei, roh, w, h, teil="0"):
    liste.append(f"{art} {os.path.relpath(datei, aus)} {os.path.relpath(roh, aus)} {w} {h} {teil}")


def pfad(name):
    return os.path.join(aus, name)


# BMP: every writer option of ImageMagick that maps onto a stored form we read. Its ARGB1555
# and ARGB4444 files are left out: its reader shifts fields narrower than 5 bits instead of
# scaling them (alpha 1 becomes 128), where we round to the full range.
quelle = pfad("quelle.png")
muster(37, 23).save(quelle)
quelle_rgb = pfad("quelle-rgb.png")
muster(37, 23, alpha=False).save(quelle_rgb)
bmps = [
    ("bmp-24", [quelle_rgb, "-type", "TrueColor", "BMP3:"]),
    ("bmp-32-v5-alpha", [quelle, "-type", "TrueColorAlpha", "BMP:"]),
    ("bmp-8", [quelle_rgb, "-colors", "200", "-type", "Palette", "BMP3:"]),
    ("bmp-8-rle", [quelle_rgb, "-colors", "200", "-type", "Palette", "-compress", "RLE", "BMP3:"]),
    ("bmp-8-rle-flach", [quelle_rgb, "-colors", "20", "-type", "Palette", "-compress", "RLE", "BMP3:"]),
    ("bmp-4", [quelle_rgb, "-colors", "12", "-type", "Palette", "BMP3:"]),
    ("bmp-1", [quelle_rgb, "-monochrome", "BMP3:"]),
    ("bmp-os2-8", [quelle_rgb, "-colors", "100", "-type", "Palette", "BMP2:"]),
    ("bmp-565", [quelle_rgb, "-define", "bmp:subtype=RGB565", "BMP:"]),
    ("bmp-555", [quelle_rgb, "-define", "bmp:subtype=RGB555", "BMP:"]),
]
for name, befehl in bmps:
    datei = pfad(name + ".bmp")
    lauf("convert", *befehl[:-1], befehl[-1] + datei)
    roh = pfad(name + ".rgba")
    orakel_roh(datei, roh)
    melde("bmp", datei, roh, 37, 23)
# Pillow's writer: 1, L, P and RGB, and a 32-bit file (its top byte is alpha to ImageMagick).
for modus in ["1", "L", "P", "RGB", "RGBA"]:
    datei = pfad(f"bmp-pil-{modus}.bmp")
    bild = muster(37, 23, alpha=modus == "RGBA")
    (bild if modus == "RGBA" else bild.convert("RGB").convert(modus)).save(datei)
    roh = pfad(f"bmp-pil-{modus}.rgba")
    orakel_roh(datei, roh)
    melde("bmp", datei, roh, 37, 23)

# GIF: ImageMagick animations of every disposal, with frames off the screen's corner, a
# transparent colour, interlace and a loop count; -coalesce gives the screen after each frame.
teile = []
for i, (w, h) in enumerate([(40, 30), (17, 11), (25, 9), (12, 20)]):
    p = pfad(f"gif-teil-{i}.png")
    bild = muster(w, h, alpha=i > 0, farben=None)
    # GIF transparency is all or nothing.
    bild.putdata([(r, g, b, 0 if a < 200 else 255) for r, g, b, a in bild.getdata()])
    bild.save(p)
    teile.append(p)
gifs = [
    ("gif-still", [teile[0]]),
    ("gif-interlace", ["-interlace", "GIF", teile[0]]),
    ("gif-keep", ["-dispose", "None", "-delay", "7", teile[0], "-page", "+5+4", teile[1], "-page", "+30+25",
                  teile[2], "-loop", "3"]),
    ("gif-background", ["-dispose", "Background", "-delay", "12", teile[0], "-page", "+3+2", teile[1], "-page",
                        "+20+10", teile[3]]),
    # ImageMagick shows an opaque background behind a first frame disposed to the previous
    # state, where the screen is transparent before it; so only later frames use it here.
    ("gif-previous", ["-dispose", "None", teile[0], "-dispose", "Previous", "-page", "+8+3", teile[1], "-page", "+1+12", teile[3],
                      "-page", "+22+1", teile[2]]),
]
for name, befehl in gifs:
    datei = pfad(name + ".gif")
    lauf("convert", *befehl, datei)
    lauf("convert", datei, "-coalesce", "-depth", "8", "+adjoin", "rgba:" + pfad(name + "-%d.rgba"))
    n = len(glob.glob(pfad(name + "-*.rgba")))
    for f in range(n):
        melde("gif", datei, pfad(f"{name}-{f}.rgba"), 40, 30, str(f))

# ICO and CUR: icotool at every bit depth, PNG entries, and a cursor with its hot spot;
# icotool -x writes every entry as a PNG, in directory order, and gives the sizes. The pixels
# come from ImageMagick: icotool -x reads 24-bit rows without their padding to 4 bytes.
def ico(name, argumente):
    datei = pfad(name)
    lauf("icotool", "-c", "-o", datei, *argumente)
    ordner = pfad(name + "-x")
    os.makedirs(ordner, exist_ok=True)
    lauf("icotool", "-x", "-o", ordner, datei)
    return datei, ordner


def eintraege(ordner):
    def index(p):
        return int(os.path.basename(p).rsplit("_", 2)[-2])

    return sorted(glob.glob(os.path.join(ordner, "*.png")), key=index)


def ico_orakel(datei, ordner):
    for i, png in enumerate(eintraege(ordner)):
        roh = png + ".rgba"
        orakel_roh(f"{datei}[{i}]", roh)
        w, h = Image.open(png).size
        melde("ico", datei, roh, w, h, str(i))


for tiefe, farben in [(1, 2), (4, 16), (8, 200), (24, None), (32, None)]:
    quellen = []
    for seite in [16, 37]:
        p = pfad(f"ico-{tiefe}-{seite}.png")
        bild = muster(seite, seite, alpha=True)
        if farben:
            # The AND mask carries the transparency; colours are quantised beside it.
            maske = [a >= 128 for *_, a in bild.getdata()]
            # icotool stores two colours besides transparency in 4 bits; one keeps it at 1 bit.
            bild = bild.convert("RGB").quantize(farben - (1 if farben == 2 else 0)).convert("RGBA")
            bild.putdata([(r, g, b, 255 if m else 0) for (r, g, b, _), m in zip(bild.getdata(), maske)])
        bild.save(p)
        quellen.append(p)
    datei, ordner = ico(f"ico-{tiefe}.ico", ["-b", str(tiefe), *quellen])
    ico_orakel(datei, ordner)
datei, ordner = ico("ico-png.ico", ["-r", pfad("ico-32-37.png"), pfad("ico-32-16.png")])
ico_orakel(datei, ordner)

# ANI: cursors of icotool in a RIFF container, one icon chunk each; the cursors' own entries
# are the expected frames.
zeiger = []
for i, tiefe in enumerate([32, 8, 24]):
    datei, ordner = ico(f"ani-{i}.cur", ["--cursor", "-X", str(i + 1), "-Y", "2", "-b", str(tiefe),
                                         pfad(f"ico-{tiefe}-16.png")])
    zeiger.append((datei, eintraege(ordner)[0]))


def chunk(typ, daten):
    return typ + struct.pack("<I", len(daten)) + daten + (b"\0" if len(daten) % 2 else b"")


frames = b"fram" + b"".join(chunk(b"icon", open(d, "rb").read()) for d, _ in zeiger)
anih = struct.pack("<9I", 36, 3, 3, 0, 0, 32, 1, 6, 1)
riff = b"ACON" + chunk(b"anih", anih) + chunk(b"rate", struct.pack("<3I", 5, 6, 7)) + chunk(b"LIST", frames)
ani = pfad("zeiger.ani")
with open(ani, "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", len(riff)) + riff)
for i, (datei, png) in enumerate(zeiger):
    orakel_roh(datei, png + ".rgba")
    melde("ani", ani, png + ".rgba", 16, 16, str(i))

# ICNS: png2icns writes is32, il32, ih32 and it32 with their masks (run-length planes).
quellen = []
for seite in [16, 32, 48, 128]:
    p = pfad(f"icns-{seite}.png")
    muster(seite, seite).save(p)
    quellen.append(p)
icns = pfad("bild.icns")
lauf("png2icns", icns, *quellen)
ordner = pfad("bild-icns-x")
os.makedirs(ordner, exist_ok=True)
lauf("icns2png", "-x", "-o", ordner, icns)
for seite, typ in [(16, "is32"), (32, "il32"), (48, "ih32"), (128, "it32")]:
    png = os.path.join(ordner, f"bild_{seite}x{seite}x32.png")
    orakel_roh(png, png + ".rgba")
    melde("icns", icns, png + ".rgba", seite, seite, typ)

with open(pfad("liste.txt"), "w") as f:
    f.write("\n".join(liste) + "\n")
