#!/usr/bin/python3
"""fontTools' side of the variable-font oracle tests of fonts/variable.

  variabel_orakel.py instanzen <font> <folder> <axes>...   full instances by varLib.instancer,
                                  <axes> as "wght=100,slnt=-10" (axes left out at their default),
                                  written as <folder>/<n>.ttf in argument order
  variabel_orakel.py pruefe <font>...   "<path> ok" or "<path> <what is wrong>": every table
                                  decompiled with checksum checks, and head's checkSumAdjustment
"""
import struct
import sys

from fontTools.ttLib import TTFont
from fontTools.varLib import instancer


def instanzen(pfad, ordner, angaben):
    for n, angabe in enumerate(angaben):
        font = TTFont(pfad)
        koord = {a.axisTag: a.defaultValue for a in font["fvar"].axes}
        for teil in filter(None, angabe.split(",")):
            tag, wert = teil.split("=")
            koord[tag] = float(wert)
        instancer.instantiateVariableFont(font, koord, inplace=True)
        font.save("%s/%d.ttf" % (ordner, n))


def summe(daten):
    daten += b"\0" * (-len(daten) % 4)
    return sum(struct.unpack(">%dI" % (len(daten) // 4), daten)) & 0xFFFFFFFF


def pruefe(pfade):
    for pfad in pfade:
        try:
            font = TTFont(pfad, checkChecksums=2)
            for tag in font.keys():
                font[tag]
            fehler = "" if summe(open(pfad, "rb").read()) == 0xB1B0AFBA else "checkSumAdjustment"
        except Exception as e:  # noqa: BLE001 - any failure is the finding
            fehler = "%s: %s" % (type(e).__name__, e)
        print(pfad, fehler or "ok")


def main():
    befehl, args = sys.argv[1], sys.argv[2:]
    if befehl == "instanzen":
        instanzen(args[0], args[1], args[2:])
    elif befehl == "pruefe":
        pruefe(args)


if __name__ == "__main__":
    main()
