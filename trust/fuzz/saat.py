#!/usr/bin/python3
# Writes the seeds of the package-check and chain fuzz targets into ../testdaten/fuzz/ from
# the fuzz PKI's certificates, CRLs and package files there.
import io
import os
import zipfile

fuzz = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'testdaten', 'fuzz')


def lies(*teile):
    with open(os.path.join(fuzz, *teile), 'rb') as f:
        return f.read()


def schreibe(ordner, name, inhalt):
    os.makedirs(os.path.join(fuzz, ordner), exist_ok=True)
    with open(os.path.join(fuzz, ordner, name), 'wb') as f:
        f.write(inhalt)


code, zwischen, wurzel = lies('zertifikat', 'code.der'), lies('zertifikat', 'zwischen.der'), lies('zertifikat', 'root.der')
crl_w, crl_z = lies('sperrliste', 'root.crl'), lies('sperrliste', 'zwischen.crl')
schreibe('kette', 'kette-mit-listen', code + zwischen + crl_z + crl_w)
schreibe('kette', 'ec-ohne-listen', lies('zertifikat', 'code-ec.der') + zwischen)
schreibe('kette', 'wurzel', wurzel + crl_w)

for name, zusatz in (('paket.zip', {'lies-mich.txt': b'hallo\n'}), ('leer.zip', {})):
    puffer = io.BytesIO()
    with zipfile.ZipFile(puffer, 'w', zipfile.ZIP_DEFLATED) as z:
        z.writestr('inhalt.json', lies('inhalt', 'gut.json'))
        z.writestr('signatur.json', lies('signatur', 'gut.json'))
        for n, i in zusatz.items():
            z.writestr(n, i)
    schreibe('paketpruefung', name, puffer.getvalue())
