#!/usr/bin/python3
"""Writes the HEIF fixtures into the folder given as argument: small HEIC files from heif-enc
(an even size with alpha, an odd size that heif-enc stores as a grid in idat) and AVIF files from
avifenc (with alpha and Exif), and, rebuilt from their parts, the cases no encoder writes: an AV1
item split into three extents, a 2 x 2 grid of HEVC tiles cut by its output size. Run once by
hand; the results are committed. Needs python3-pil, libheif-examples and libavif-bin."""
import struct
import subprocess
import sys
from pathlib import Path

from PIL import Image

ziel = Path(sys.argv[1])
# The HEVC decoder takes no NxN intra partitions: coding units of 16 and more.
HEIF_ENC = ["heif-enc", "-q", "50", "-p", "x265:min-cu-size=16"]
ziel.mkdir(parents=True, exist_ok=True)


def bild(pfad, w, h, alpha):
    b = Image.new("RGBA", (w, h))
    for y in range(h):
        for x in range(w):
            a = 255 if not alpha else (x * 255) // max(1, w - 1)
            b.putpixel((x, y), ((x * 7) & 255, (y * 9) & 255, ((x + y) * 3) & 255, a))
    b.save(pfad)


def boxen(d, anfang, ende):
    aus = []
    while anfang + 8 <= ende:
        n, t = struct.unpack(">I4s", d[anfang:anfang + 8])
        kopf = 8
        if n == 1:
            n = struct.unpack(">Q", d[anfang + 8:anfang + 16])[0]
            kopf = 16
        elif n == 0:
            n = ende - anfang
        aus.append((t.decode("latin1"), anfang + kopf, anfang + n))
        anfang += n
    return aus


def erste(liste, typ):
    return next(b for b in liste if b[0] == typ)


def teile(d):
    """The first item's extents and the properties of the file, for rebuilding."""
    meta = erste(boxen(d, 0, len(d)), "meta")
    kinder = boxen(d, meta[1] + 4, meta[2])
    iloc = erste(kinder, "iloc")
    v = d[iloc[1]]
    p = iloc[1] + 4
    os_, ls = d[p] >> 4, d[p] & 15
    bs, is_ = d[p + 1] >> 4, d[p + 1] & 15
    p += 2
    anzahl = struct.unpack(">H", d[p:p + 2])[0] if v < 2 else struct.unpack(">I", d[p:p + 4])[0]
    p += 2 if v < 2 else 4
    lies = lambda q, n: int.from_bytes(d[q:q + n], "big")
    items = {}
    for _ in range(anzahl):
        iid = lies(p, 2 if v < 2 else 4)
        p += 2 if v < 2 else 4
        if v:
            p += 2
        p += 2
        basis = lies(p, bs)
        p += bs
        ne = lies(p, 2)
        p += 2
        stuecke = []
        for _ in range(ne):
            if v:
                p += is_
            o = lies(p, os_)
            p += os_
            n = lies(p, ls)
            p += ls
            stuecke.append(d[basis + o:basis + o + n])
        items[iid] = b"".join(stuecke)
    iprp = erste(kinder, "iprp")
    ipco = erste(boxen(d, iprp[1], iprp[2]), "ipco")
    eig = [d[b[1] - 8:b[2]] for b in boxen(d, ipco[1], ipco[2])]
    return items, eig


def box(typ, inhalt):
    return struct.pack(">I4s", 8 + len(inhalt), typ.encode()) + inhalt


def voll(typ, version, flags, inhalt):
    return box(typ, bytes([version]) + flags.to_bytes(3, "big") + inhalt)


def datei(items, eigenschaften, zuordnung, verweise=b"", primaer=1):
    """items: list of (id, type, [pieces]); every piece becomes one extent in mdat."""
    # Items other than the primary are hidden (flag 1), as the tiles of a grid are.
    infe = b"".join(voll("infe", 2, int(i != primaer), struct.pack(">HH4s", i, 0, t.encode()) + b"\0")
                    for i, t, _ in items)
    iinf = voll("iinf", 0, 0, struct.pack(">H", len(items)) + infe)
    ipco = box("ipco", b"".join(eigenschaften))
    ipma = voll("ipma", 0, 0, struct.pack(">I", len(zuordnung)) +
                b"".join(struct.pack(">HB", i, len(z)) + bytes(z) for i, z in zuordnung))
    ftyp = box("ftyp", b"heic\0\0\0\0mif1heic")

    def meta(basis):
        eintraege = b""
        p = basis
        for i, _, stuecke in items:
            eintraege += struct.pack(">HHH", i, 0, len(stuecke))
            for s in stuecke:
                eintraege += struct.pack(">II", p, len(s))
                p += len(s)
        iloc = voll("iloc", 0, 0, bytes([0x44, 0x00]) + struct.pack(">H", len(items)) + eintraege)
        iref = voll("iref", 0, 0, verweise) if verweise else b""
        return voll("meta", 0, 0, voll("hdlr", 0, 0, b"\0" * 4 + b"pict" + b"\0" * 13) +
                    voll("pitm", 0, 0, struct.pack(">H", primaer)) + iinf + box("iprp", ipco + ipma) + iref + iloc)

    laenge = len(meta(0))
    mdat = box("mdat", b"".join(s for _, _, st in items for s in st))
    return ftyp + meta(len(ftyp) + laenge + 8) + mdat


quelle = ziel / "quelle.png"
bild(quelle, 64, 64, True)
subprocess.run(HEIF_ENC + [ "-o", str(ziel / "alpha.heic"), str(quelle)], check=True, capture_output=True)
subprocess.run(["avifenc", "-s", "8", "--min", "20", "--max", "30", "-o", str(ziel / "alpha.avif"), str(quelle)], check=True,
               capture_output=True)
exif = ziel / "exif.bin"
# A TIFF block with Orientation 6 and nothing else.
exif.write_bytes(b"Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0")
bild(quelle, 31, 17, False)
subprocess.run(HEIF_ENC + [ "-o", str(ziel / "ungerade.heic"), str(quelle)], check=True,
               capture_output=True)
subprocess.run(["avifenc", "-s", "8", "--min", "20", "--max", "30", "--exif", str(exif), "-o", str(ziel / "exif.avif"), str(quelle)],
               check=True, capture_output=True)

# The AV1 item of the alpha-free AVIF in three extents.
d = (ziel / "exif.avif").read_bytes()
items, eig = teile(d)
av1 = items[1]
ispe = next(e for e in eig if e[4:8] == b"ispe")
av1c = next(e for e in eig if e[4:8] == b"av1C")
drittel = len(av1) // 3
(ziel / "dreiteilig.avif").write_bytes(
    datei([(1, "av01", [av1[:drittel], av1[drittel:2 * drittel], av1[2 * drittel:]])], [ispe, av1c], [(1, [1, 2])]))
(ziel / "einteilig.avif").write_bytes(datei([(1, "av01", [av1])], [ispe, av1c], [(1, [1, 2])]))

# A 2 x 2 grid of one 64 x 64 HEVC tile (heif-enc codes smaller ones as grids themselves), output
# 100 x 80: the right and bottom tiles are cut.
bild(quelle, 64, 64, False)
subprocess.run(HEIF_ENC + [ "-o", str(ziel / "kachel.heic"), str(quelle)], check=True,
               capture_output=True)
d = (ziel / "kachel.heic").read_bytes()
items, eig = teile(d)
kachel = items[1]
tispe = next(e for e in eig if e[4:8] == b"ispe")
hvcc = next(e for e in eig if e[4:8] == b"hvcC")
gispe = voll("ispe", 0, 0, struct.pack(">II", 100, 80))
gitter = bytes([0, 0, 1, 1]) + struct.pack(">HH", 100, 80)
dimg = box("dimg", struct.pack(">HH", 1, 4) + struct.pack(">4H", 2, 3, 4, 5))
(ziel / "gitter.heic").write_bytes(
    datei([(1, "grid", [gitter])] + [(i, "hvc1", [kachel]) for i in range(2, 6)], [gispe, tispe, hvcc],
          [(1, [1])] + [(i, [2, 3]) for i in range(2, 6)], dimg))
# The tile alone, without a colour property and with two nclx ones (primaries, transfer, matrix,
# full-range flag): the property wins over the stream's own description.
(ziel / "ohne_farbe.heic").write_bytes(datei([(1, "hvc1", [kachel])], [tispe, hvcc], [(1, [1, 2])]))
for name, matrix, voll_ in (("farbe_601_voll", 6, 0x80), ("farbe_709_begrenzt", 1, 0)):
    colr = box("colr", b"nclx" + struct.pack(">HHHB", 1, 13, matrix, voll_))
    (ziel / (name + ".heic")).write_bytes(datei([(1, "hvc1", [kachel])], [tispe, hvcc, colr], [(1, [1, 2, 3])]))
# Auxiliaries: the tile as depth map of itself, and as alpha of a picture of another size.
def auxc(urn):
    return voll("auxC", 0, 0, urn.encode() + b"\0")


auxl = lambda von: box("auxl", struct.pack(">HHH", von, 1, 1))
(ziel / "tiefe.heic").write_bytes(
    datei([(1, "hvc1", [kachel]), (2, "hvc1", [kachel])], [tispe, hvcc, auxc("urn:mpeg:hevc:2015:auxid:2")],
          [(1, [1, 2]), (2, [1, 2, 3])], auxl(2)))
bild(quelle, 128, 64, False)
subprocess.run(HEIF_ENC + ["-o", str(ziel / "breit.heic"), str(quelle)], check=True, capture_output=True)
items, eig = teile((ziel / "breit.heic").read_bytes())
bispe = next(e for e in eig if e[4:8] == b"ispe")
bhvcc = next(e for e in eig if e[4:8] == b"hvcC")
(ziel / "alpha_andere_groesse.heic").write_bytes(
    datei([(1, "hvc1", [items[1]]), (2, "hvc1", [kachel])], [bispe, bhvcc, tispe, hvcc, auxc("urn:mpeg:hevc:2015:auxid:1")],
          [(1, [1, 2]), (2, [3, 4, 5])], auxl(2)))
(ziel / "breit.heic").unlink()

# The tile's sample led by an SEI and its parameter sets, as some writers store it.
nals = []
p = 23
for _ in range(hvcc[8 + 22]):
    n = struct.unpack(">H", hvcc[8 + p + 1:8 + p + 3])[0]
    p += 3
    for _ in range(n):
        m = struct.unpack(">H", hvcc[8 + p:8 + p + 2])[0]
        nals.append(hvcc[8 + p + 2:8 + p + 2 + m])
        p += 2 + m
sei = bytes([39 << 1, 1, 5, 2, 0x12, 0x34, 0x80])
vorn = b"".join(struct.pack(">I", len(n)) + n for n in [sei] + nals)
(ziel / "sei_vorn.heic").write_bytes(datei([(1, "hvc1", [vorn + kachel])], [tispe, hvcc], [(1, [1, 2])]))

# An AV1 item in idat whose av1C carries the sequence header: located nowhere, header known.
def obus(d):
    p = 0
    while p < len(d):
        anfang = p
        kopf = d[p]
        p += 2 if kopf & 4 else 1
        n = s_ = 0
        while True:
            b = d[p]
            p += 1
            n |= (b & 127) << s_
            s_ += 7
            if b < 128:
                break
        p += n
        yield kopf >> 3 & 15, d[anfang:p]


av1c_kopf = box("av1C", av1c[8:12] + next(o for t, o in obus(av1) if t == 1))
infe = voll("infe", 2, 0, struct.pack(">HH4s", 1, 0, b"av01") + b"\0")
iloc = voll("iloc", 1, 0, bytes([0x44, 0x00]) + struct.pack(">HHHHHII", 1, 1, 1, 0, 1, 0, len(av1)))
meta = voll("meta", 0, 0, voll("hdlr", 0, 0, b"\0" * 4 + b"pict" + b"\0" * 13) + voll("pitm", 0, 0, struct.pack(">H", 1)) +
            voll("iinf", 0, 0, struct.pack(">H", 1) + infe) +
            box("iprp", box("ipco", ispe + av1c_kopf) + voll("ipma", 0, 0, struct.pack(">IHBBB", 1, 1, 2, 1, 2))) +
            iloc + box("idat", av1))
(ziel / "idat.avif").write_bytes(box("ftyp", b"avif\0\0\0\0mif1avif") + meta)

# Ten bits: avifenc from an 8-bit PNG, heif-enc from a 16-bit one.
bild(quelle, 64, 64, False)
subprocess.run(["avifenc", "-s", "8", "--min", "20", "--max", "30", "-d", "10", "-o", str(ziel / "zehnbit.avif"),
                str(quelle)], check=True, capture_output=True)
tief = ziel / "tief.png"
subprocess.run(["convert", str(quelle), "-depth", "16", "PNG48:" + str(tief)], check=True, capture_output=True)
subprocess.run(HEIF_ENC + ["-b", "10", "-o", str(ziel / "zehnbit.heic"), str(tief)], check=True, capture_output=True)
tief.unlink()
for n in ("quelle.png", "exif.bin", "kachel.heic"):
    (ziel / n).unlink()
