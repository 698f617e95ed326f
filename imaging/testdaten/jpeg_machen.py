#!/usr/bin/python3
"""Writes the JPEG fixtures of imaging_test into imaging/testdaten/jpeg/ (run once, commit).

Each fixture is a .jpg with the reference decoder's samples beside it (.roh: interleaved
samples, bytes for 8 bits, big-endian 16-bit values for more):
- cjpeg / jpegtran (libjpeg-turbo) files decoded by djpeg -dct int (fancy upsampling);
- 12-bit extended sequential and progressive files and lossless files of every predictor
  made by DCMTK (dcmcjpeg) from a small uncompressed DICOM image; the JPEG stream is cut
  out of the DICOM file, and dcmdjpeg's samples are the reference;
- arithmetic lossless (SOF11) files from the small encoder below (T.81 Annex D and H), whose
  reference is the random samples it encoded.
Usage: jpeg_machen.py  (needs libjpeg-turbo-progs and dcmtk)
"""
import os
import pathlib
import random
import struct
import subprocess
import tempfile

HIER = pathlib.Path(__file__).resolve().parent / "jpeg"


def muster(w, h, k, tiefe=8, saat=1):
    """Gradients with noise, as interleaved samples."""
    r = random.Random(saat)
    top = (1 << tiefe) - 1
    out = []
    for y in range(h):
        for x in range(w):
            for c in range(k):
                v = (x * top // max(1, w - 1) + y * (c + 1) * (top // 40) + r.randrange(top // 8 + 1)) % (top + 1)
                out.append(v)
    return out


def ppm(w, h, k, proben):
    kopf = b"P%d\n%d %d\n255\n" % (6 if k == 3 else 5, w, h)
    return kopf + bytes(proben)


def lies_pnm(daten):
    teile = daten.split(maxsplit=4)
    return daten[len(daten) - int(teile[1]) * int(teile[2]) * (3 if teile[0] == b"P6" else 1):]


def aus(name, jpg, roh):
    HIER.mkdir(exist_ok=True)
    (HIER / (name + ".jpg")).write_bytes(jpg)
    (HIER / (name + ".roh")).write_bytes(roh)


def libjpeg_faelle(tmp):
    w, h = 37, 21
    farbig = tmp / "farbig.ppm"
    farbig.write_bytes(ppm(w, h, 3, muster(w, h, 3)))
    grau = tmp / "grau.pgm"
    grau.write_bytes(ppm(w, h, 1, muster(w, h, 1)))
    faelle = {
        "baseline420": (farbig, ["-sample", "2x2,1x1,1x1"]),
        "baseline422": (farbig, ["-sample", "2x1,1x1,1x1"]),
        "baseline411": (farbig, ["-sample", "4x1,1x1,1x1"]),
        "baseline444-rgb": (farbig, ["-rgb"]),
        "grau": (grau, []),
        "neustart": (farbig, ["-sample", "2x2,1x1,1x1", "-restart", "1B"]),
        "progressiv": (farbig, ["-progressive", "-sample", "2x2,1x1,1x1"]),
        "arithmetisch": (farbig, ["-arithmetic"]),
        "arithmetisch-progressiv": (farbig, ["-arithmetic", "-progressive"]),
    }
    for name, (quelle, args) in faelle.items():
        jpg = subprocess.run(["cjpeg", "-dct", "int", "-quality", "80"] + args + [str(quelle)],
                             check=True, capture_output=True).stdout
        roh = lies_pnm(subprocess.run(["djpeg", "-dct", "int", "-pnm"], input=jpg, check=True,
                                      capture_output=True).stdout)
        aus(name, jpg, roh)
    # Successive approximation with a scan script of its own.
    skript = tmp / "scans.txt"
    skript.write_text("0,1,2: 0 0 0 2;\n0: 1 5 0 1;\n0: 6 63 0 1;\n1: 1 63 0 0;\n2: 1 63 0 0;\n"
                      "0,1,2: 0 0 2 1;\n0,1,2: 0 0 1 0;\n0: 1 63 1 0;\n")
    grund = subprocess.run(["cjpeg", "-dct", "int", "-quality", "90", str(farbig)], check=True,
                           capture_output=True).stdout
    jpg = subprocess.run(["jpegtran", "-scans", str(skript)], input=grund, check=True, capture_output=True).stdout
    roh = lies_pnm(subprocess.run(["djpeg", "-dct", "int", "-pnm"], input=jpg, check=True, capture_output=True).stdout)
    aus("sukzessiv", jpg, roh)


def element(gruppe, nummer, vr, wert):
    if vr in (b"OB", b"OW", b"UN", b"SQ", b"UT"):
        return struct.pack("<HH2sHI", gruppe, nummer, vr, 0, len(wert)) + wert
    return struct.pack("<HH2sH", gruppe, nummer, vr, len(wert)) + wert


def ui(text):
    b = text.encode("ascii")
    return b + (b"\0" if len(b) % 2 else b"")


def dicom(w, h, tiefe, proben):
    meta = (element(2, 1, b"OB", b"\0\1") + element(2, 2, b"UI", ui("1.2.840.10008.5.1.4.1.1.7")) +
            element(2, 3, b"UI", ui("1.2.3.4.5.6")) + element(2, 0x10, b"UI", ui("1.2.840.10008.1.2.1")) +
            element(2, 0x12, b"UI", ui("1.2.3.4")))
    kopf = b"\0" * 128 + b"DICM" + element(2, 0, b"UL", struct.pack("<I", len(meta))) + meta
    daten = (element(8, 0x16, b"UI", ui("1.2.840.10008.5.1.4.1.1.7")) + element(8, 0x18, b"UI", ui("1.2.3.4.5.6")) +
             element(0x28, 2, b"US", struct.pack("<H", 1)) + element(0x28, 4, b"CS", b"MONOCHROME2 ") +
             element(0x28, 0x10, b"US", struct.pack("<H", h)) + element(0x28, 0x11, b"US", struct.pack("<H", w)) +
             element(0x28, 0x100, b"US", struct.pack("<H", 16)) +
             element(0x28, 0x101, b"US", struct.pack("<H", tiefe)) +
             element(0x28, 0x102, b"US", struct.pack("<H", tiefe - 1)) +
             element(0x28, 0x103, b"US", struct.pack("<H", 0)) +
             element(0x7FE0, 0x10, b"OW", struct.pack("<%dH" % len(proben), *proben)))
    return kopf + daten


def dicom_rgb(w, h, tiefe, proben):
    d = dicom(w, h, tiefe, proben)
    d = d.replace(element(0x28, 2, b"US", struct.pack("<H", 1)), element(0x28, 2, b"US", struct.pack("<H", 3)))
    return d.replace(element(0x28, 4, b"CS", b"MONOCHROME2 "),
                     element(0x28, 4, b"CS", b"RGB ") + element(0x28, 6, b"US", struct.pack("<H", 0)))


def jpeg_aus_dicom(daten):
    a = daten.index(b"\xff\xd8\xff")
    e = daten.rindex(b"\xff\xd9") + 2
    return daten[a:e]


def pixel_aus_dicom(daten, n):
    return list(struct.unpack("<%dH" % n, daten[len(daten) - 2 * n:]))


def dcmtk_faelle(tmp):
    w, h = 29, 19
    for tiefe, modi in ((12, [("12bit-sequentiell", ["+ee"]), ("12bit-progressiv", ["+ep"])]),
                        (16, [("verlustfrei16-sv%d" % sv, ["+el", "+sv", str(sv)]) for sv in range(1, 8)] +
                         [("verlustfrei16-pt2", ["+el", "+sv", "4", "+pt", "2"])]),
                        (8, [("verlustfrei8-sv1", ["+e1"])])):
        proben = muster(w, h, 1, tiefe, saat=tiefe)
        quelle = tmp / ("roh%d.dcm" % tiefe)
        quelle.write_bytes(dicom(w, h, tiefe, proben))
        for name, args in modi:
            kodiert = tmp / (name + ".dcm")
            subprocess.run(["dcmcjpeg"] + args + [str(quelle), str(kodiert)], check=True)
            zurueck = tmp / (name + "-roh.dcm")
            subprocess.run(["dcmdjpeg", str(kodiert), str(zurueck)], check=True)
            werte = pixel_aus_dicom(zurueck.read_bytes(), w * h)
            if name.startswith("verlustfrei") and "pt" not in name and werte != proben:
                raise SystemExit(name + ": DCMTK gibt die Proben nicht unveraendert zurueck")
            aus(name, jpeg_aus_dicom(kodiert.read_bytes()), struct.pack(">%dH" % len(werte), *werte))
    # 12-bit colour: DCMTK stores YCbCr 4:2:2 and converts back on decoding.
    proben = muster(w, h, 3, 12, saat=5)
    quelle = tmp / "rgb12.dcm"
    quelle.write_bytes(dicom_rgb(w, h, 12, proben))
    kodiert, zurueck = tmp / "rgb12-k.dcm", tmp / "rgb12-z.dcm"
    subprocess.run(["dcmcjpeg", "+ee", str(quelle), str(kodiert)], check=True)
    subprocess.run(["dcmdjpeg", str(kodiert), str(zurueck)], check=True, capture_output=True)
    werte = pixel_aus_dicom(zurueck.read_bytes(), 3 * w * h)
    aus("12bit-farbe", jpeg_aus_dicom(kodiert.read_bytes()), struct.pack(">%dH" % len(werte), *werte))


# --- A small arithmetic coder (T.81 Annex D encoder) for SOF11 files ---------------------------

def qe_tabelle():
    pfad = pathlib.Path(__file__).resolve().parents[2] / "data" / "jpeg" / "qe_states.tsv"
    zeilen = pfad.read_text().splitlines()[1:]
    return [tuple(int(v) for v in z.split("\t")[2:]) for z in zeilen if z.strip()]


class Kodierer:
    def __init__(self):
        self.tab = qe_tabelle()
        self.c, self.a, self.ct, self.sc, self.buffer = 0, 0x10000, 11, 0, -1
        self.out = bytearray()

    def byte_aus(self, b):
        self.out.append(b)
        if b == 0xFF:
            self.out.append(0)

    def entscheide(self, bins, i, bit):
        st = bins[i]
        qe, lps, mps, sw = self.tab[st & 0x7F]
        sense = st >> 7
        self.a -= qe
        if bit != sense:
            if self.a >= qe:
                self.c += self.a
                self.a = qe
            if sw:
                sense ^= 1
            bins[i] = lps | (sense << 7)
        else:
            if self.a >= 0x8000:
                return
            if self.a < qe:
                self.c += self.a
                self.a = qe
            bins[i] = mps | (sense << 7)
        while self.a < 0x8000:
            self.a <<= 1
            self.c <<= 1
            self.ct -= 1
            if self.ct == 0:
                self.ausgeben()
                self.ct = 8

    def ausgeben(self):
        temp = self.c >> 19
        if temp > 0xFF:
            if self.buffer >= 0:
                self.byte_aus(self.buffer + 1)
            for _ in range(self.sc):
                self.byte_aus(0)
            self.sc = 0
            self.buffer = temp & 0xFF
        elif temp == 0xFF:
            self.sc += 1
        else:
            if self.buffer >= 0:
                self.byte_aus(self.buffer)
            for _ in range(self.sc):
                self.byte_aus(0xFF)
            self.sc = 0
            self.buffer = temp
        self.c &= 0x7FFFF

    def ende(self):
        temp = (self.a - 1 + self.c) & 0xFFFF0000
        self.c = temp + 0x8000 if temp < self.c else temp
        self.c <<= self.ct
        if self.c & 0xF8000000:
            if self.buffer >= 0:
                self.byte_aus(self.buffer + 1)
            for _ in range(self.sc):
                self.byte_aus(0)
        else:
            if self.buffer >= 0:
                self.byte_aus(self.buffer)
            for _ in range(self.sc):
                self.byte_aus(0xFF)
        if self.c & 0x7FFF800:
            self.byte_aus((self.c >> 19) & 0xFF)
            if self.c & 0x7F800:
                self.byte_aus((self.c >> 11) & 0xFF)
        return bytes(self.out)


def klasse(d, l, u):
    if abs(d) <= (1 << l) >> 1:
        return 0
    if abs(d) > (1 << u):
        return 3 if d > 0 else 4
    return 1 if d > 0 else 2


def kodiere_differenz(k, bins, d, da, db, l, u):
    s0 = 4 * (5 * klasse(da, l, u) + klasse(db, l, u))
    if d == 0:
        k.entscheide(bins, s0, 0)
        return
    k.entscheide(bins, s0, 1)
    sign = 1 if d < 0 else 0
    k.entscheide(bins, s0 + 1, sign)
    v = abs(d) - 1
    st = s0 + 2 + sign
    if v == 0:
        k.entscheide(bins, st, 0)
        return
    m = 1
    k.entscheide(bins, st, 1)
    st = 130 if klasse(db, l, u) >= 3 else 100
    while (m << 1) <= v:
        k.entscheide(bins, st, 1)
        m <<= 1
        st += 1
    k.entscheide(bins, st, 0)
    m >>= 1
    while m:
        k.entscheide(bins, st + 14, 1 if v & m else 0)
        m >>= 1


def vorhersage(sv, ra, rb, rc):
    return [None, ra, rb, rc, ra + rb - rc, ra + ((rb - rc) >> 1), rb + ((ra - rc) >> 1), (ra + rb) >> 1][sv]


def sof11(w, h, nf, p, sv, proben, l=0, u=1):
    k = Kodierer()
    bins = [0] * 160
    links, oben = [0] * nf, [0] * (w * nf)
    s = lambda x, y, c: proben[(y * w + x) * nf + c]
    for y in range(h):
        links = [0] * nf
        for x in range(w):
            for c in range(nf):
                if x == 0 and y == 0:
                    pr = 1 << (p - 1)
                elif y == 0:
                    pr = s(x - 1, y, c)
                elif x == 0:
                    pr = s(x, y - 1, c)
                else:
                    pr = vorhersage(sv, s(x - 1, y, c), s(x, y - 1, c), s(x - 1, y - 1, c))
                d = (s(x, y, c) - pr) & 0xFFFF
                if d >= 0x8000:
                    d -= 0x10000
                kodiere_differenz(k, bins, d, links[c], oben[x * nf + c], l, u)
                links[c] = d
                oben[x * nf + c] = d
    daten = k.ende()
    sof = struct.pack(">BHHB", p, h, w, nf) + b"".join(bytes([c + 1, 0x11, 0]) for c in range(nf))
    sos = bytes([nf]) + b"".join(bytes([c + 1, 0]) for c in range(nf)) + bytes([sv, 0, 0])
    dac = bytes([0, (u << 4) | l])
    seg = lambda m, p: b"\xff" + bytes([m]) + struct.pack(">H", len(p) + 2) + p
    return b"\xff\xd8" + seg(0xCC, dac) + seg(0xCB, sof) + seg(0xDA, sos) + daten + b"\xff\xd9"


def arithmetik_faelle():
    r = random.Random(11)
    for name, w, h, nf, p, sv, l, u in (("arith-verlustfrei-sv1", 13, 7, 1, 8, 1, 0, 1),
                                        ("arith-verlustfrei-sv4-rgb", 9, 6, 3, 8, 4, 0, 1),
                                        ("arith-verlustfrei-sv7-16bit", 11, 5, 2, 16, 7, 1, 3),
                                        ("arith-verlustfrei-sv6-12bit", 8, 8, 1, 12, 6, 2, 5)):
        proben = [r.randrange(1 << p) for _ in range(w * h * nf)]
        aus(name, sof11(w, h, nf, p, sv, proben, l, u), struct.pack(">%dH" % len(proben), *proben))


def main():
    with tempfile.TemporaryDirectory() as t:
        tmp = pathlib.Path(t)
        libjpeg_faelle(tmp)
        dcmtk_faelle(tmp)
    arithmetik_faelle()


if __name__ == "__main__":
    main()
