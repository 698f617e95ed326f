#!/usr/bin/python3
# Writes the seeds of the colour-bitmap fuzz target into saat-farbbild/: the small bitmap font
# of the colour seeds with its CBDT and sbix strikes holding real, decodable PNGs (RGBA,
# palette with transparency, interlaced) instead of header-only ones.
import os
import struct
import zlib

hier = os.path.dirname(os.path.abspath(__file__))
vorlage = os.path.join(hier, '..', '..', 'fonts', 'colour', 'fuzz', 'saat', 'schriften', 'bitmaps.ttf')


def block(typ, daten):
    return struct.pack('>I', len(daten)) + typ + daten + struct.pack('>I', zlib.crc32(typ + daten))


def png(breite, hoehe, farbtyp, zeilen, interlace=0, vorher=b''):
    kopf = struct.pack('>IIBBBBB', breite, hoehe, 8, farbtyp, 0, 0, interlace)
    roh = b''.join(b'\0' + z for z in zeilen)
    return (b'\x89PNG\r\n\x1a\n' + block(b'IHDR', kopf) + vorher + block(b'IDAT', zlib.compress(roh)) +
            block(b'IEND', b''))


def tabellen(schrift):
    anzahl = struct.unpack('>H', schrift[4:6])[0]
    aus = {}
    for i in range(anzahl):
        tag, _, pos, laenge = struct.unpack('>4sIII', schrift[12 + 16 * i:28 + 16 * i])
        aus[tag] = schrift[pos:pos + laenge]
    return aus


def schrift_aus(tabs):
    tags = sorted(tabs)
    kopf = struct.pack('>IHHHH', 0x00010000, len(tags), 0, 0, 0)
    pos = 12 + 16 * len(tags)
    verzeichnis, daten = b'', b''
    for t in tags:
        roh = tabs[t]
        verzeichnis += struct.pack('>4sIII', t, 0, pos + len(daten), len(roh))
        daten += roh + b'\0' * (-len(roh) % 4)
    return kopf + verzeichnis + daten


def mit_bild(tabs, bild):
    tabs = dict(tabs)
    glyphen = struct.unpack('>H', tabs[b'maxp'][4:6])[0]
    eintrag = bytes([4, 4, 0, 4, 5]) + struct.pack('>I', len(bild)) + bild
    tabs[b'CBDT'] = struct.pack('>HH', 3, 0) + eintrag + eintrag
    tabelle = struct.pack('>HHI', 1, 17, 4) + struct.pack('>III', 0, len(eintrag), 2 * len(eintrag))
    feld = struct.pack('>HHI', 1, 2, 8) + tabelle
    groesse = struct.pack('>IIII', 8 + 48, len(feld), 1, 0) + bytes(24) + struct.pack('>HHBBBB', 1, 2, 20, 20, 32, 1)
    tabs[b'CBLC'] = struct.pack('>HHI', 3, 0, 1) + groesse + feld
    daten = [struct.pack('>hh4s', 0, 0, b'png ') + bild, struct.pack('>hh4sH', 0, 0, b'dupe', 1)]
    offs, pos = [], 4 + 4 * (glyphen + 1)
    for g in range(glyphen + 1):
        offs.append(pos)
        if g < len(daten):
            pos += len(daten[g])
    strike = struct.pack('>HH', 32, 72) + b''.join(struct.pack('>I', o) for o in offs) + b''.join(daten)
    tabs[b'sbix'] = struct.pack('>HHII', 1, 1, 1, 12) + strike
    return schrift_aus(tabs)


def adam7(breite, hoehe, pixel):
    zeilen = []
    for x0, y0, dx, dy in ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
                           (0, 1, 1, 2)):
        spalten = range(x0, breite, dx)
        if len(spalten):
            zeilen += [b''.join(pixel(x, y) for x in spalten) for y in range(y0, hoehe, dy)]
    return zeilen


def farbe(x, y):
    return bytes([60 * x, 60 * y, 90])


tabs = tabellen(open(vorlage, 'rb').read())
rgba = png(4, 4, 6, [b''.join(bytes([40 * x, 60 * y, 200, 255 - 50 * x]) for x in range(4)) for y in range(4)])
palette = png(4, 4, 3, [bytes([(x + y) % 3 for x in range(4)]) for y in range(4)],
              vorher=block(b'PLTE', bytes([255, 0, 0, 0, 255, 0, 0, 0, 255])) + block(b'tRNS', bytes([128])))
zeilensprung = png(4, 4, 2, adam7(4, 4, farbe), interlace=1)
ordner = os.path.join(hier, 'saat-farbbild')
os.makedirs(ordner, exist_ok=True)
for name, bild in (('rgba.ttf', rgba), ('palette.ttf', palette), ('adam7.ttf', zeilensprung)):
    with open(os.path.join(ordner, name), 'wb') as f:
        f.write(mit_bild(tabs, bild))
