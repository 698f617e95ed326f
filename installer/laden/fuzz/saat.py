#!/usr/bin/python3
# Writes the seeds of the charset and version fuzz targets into saat/ beside this script.
import os

hier = os.path.dirname(os.path.abspath(__file__))
saat = {
    'zeichensatz/latin1': b'text/plain; charset=ISO-8859-1\0Gr\xfc\xdfe',
    'zeichensatz/utf16': b'text/plain;CharSet="utf-16be"; x=y\0\x00G\x00r\xd8\x3d',
    'zeichensatz/bom': b'text/plain\0\xff\xfe\0\0A\0\0\0\x00\xd8\0\0',
    'zeichensatz/cp1252': b'text/csv; charset=windows-1252\0\x80\x9f\x81',
    'fassung/sha256': b'\xef\xbb\xbf' + b'ab' * 32 + b'  fristwerk-lokal.tar.gz\nfassung 2.5.0\n',
    'fassung/kaputt': b'\n\nfassung \r\nfassung 1.2.3.4.5\r\n',
    'fassung/zahl': b'4294967296.01',
}
for name, inhalt in saat.items():
    pfad = os.path.join(hier, 'saat', name)
    os.makedirs(os.path.dirname(pfad), exist_ok=True)
    with open(pfad, 'wb') as f:
        f.write(inhalt)
