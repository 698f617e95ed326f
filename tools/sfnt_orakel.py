#!/usr/bin/python3
"""What fontTools reads from fonts, for the oracle tests of fonts/.

  sfnt_orakel.py cmap <font>...         per font "#<path>", then "<code> <gid>" of the subtable
                                        the reader picks ((3,10), then (3,1), then (0,*), first wins)
  sfnt_orakel.py kaesten <font>...      per font "#<path>", then "<gid> <xMin> <yMin> <xMax> <yMax>" as
                                        stored in each non-empty glyph's header
  sfnt_orakel.py ttc <collection>       per member "#<index>", then "<tag> <offset> <length>"
  sfnt_orakel.py pruefe <font>...       "<path> ok" or "<path> <what is wrong>": table checksums
                                        and, with --ganz, head's checkSumAdjustment
"""
import struct
import sys

from fontTools.ttLib import TTCollection, TTFont


def gewaehlt(font):
    best, wertung = None, -1
    for t in font["cmap"].tables:
        paar = (t.platformID, t.platEncID)
        w = 3 if paar == (3, 10) else 2 if paar == (3, 1) else 1 if t.platformID == 0 else 0
        if w > wertung:
            best, wertung = t, w
    if best is None or best.format not in (0, 2, 4, 6, 12):
        return {}
    return best.cmap


def cmap(pfade):
    for pfad in pfade:
        font = TTFont(pfad, lazy=True)
        print("#" + pfad)
        if "cmap" not in font:
            continue
        ids = {n: i for i, n in enumerate(font.getGlyphOrder())}
        for code, name in sorted(gewaehlt(font).items()):
            gid = ids.get(name, 0)
            if gid != 0 and code != 0xFFFF:
                print(code, gid)


def ttc(pfad):
    sammlung = TTCollection(pfad, lazy=True)
    for i, font in enumerate(sammlung.fonts):
        print("#%d" % i)
        for tag, eintrag in font.reader.tables.items():
            print(tag.replace(" ", "_"), eintrag.offset, eintrag.length)


def kaesten(pfade):
    for pfad in pfade:
        font = TTFont(pfad, lazy=True, recalcBBoxes=False)
        print("#" + pfad)
        if "glyf" not in font:
            continue
        glyf = font["glyf"]
        for gid, name in enumerate(font.getGlyphOrder()):
            g = glyf[name]
            if g.numberOfContours != 0:
                print(gid, g.xMin, g.yMin, g.xMax, g.yMax)


def summe(daten):
    daten += b"\0" * (-len(daten) % 4)
    return sum(struct.unpack(">%dI" % (len(daten) // 4), daten)) & 0xFFFFFFFF


def pruefe(pfade, ganz):
    for pfad in pfade:
        roh = open(pfad, "rb").read()
        anzahl = struct.unpack(">H", roh[4:6])[0]
        fehler = []
        for i in range(anzahl):
            tag, soll, offset, laenge = struct.unpack(">4sIII", roh[12 + 16 * i:28 + 16 * i])
            daten = bytearray(roh[offset:offset + laenge])
            if tag == b"head":
                daten[8:12] = b"\0\0\0\0"
            if summe(bytes(daten)) != soll:
                fehler.append("Pruefsumme %s" % tag.decode("latin-1"))
        if ganz and summe(roh) != 0xB1B0AFBA:
            fehler.append("checkSumAdjustment")
        print(pfad, " ".join(fehler) if fehler else "ok")


def main():
    befehl, args = sys.argv[1], sys.argv[2:]
    if befehl == "cmap":
        cmap(args)
    elif befehl == "kaesten":
        kaesten(args)
    elif befehl == "ttc":
        ttc(args[0])
    elif befehl == "pruefe":
        ganz = "--ganz" in args
        pruefe([a for a in args if a != "--ganz"], ganz)


main()
