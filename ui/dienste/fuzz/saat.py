#!/usr/bin/python3
# Writes the seeds of the stored-value fuzz target into saat/ beside this script.
import os

hier = os.path.dirname(os.path.abspath(__file__))
saat = {
    'text': 'Grüße, 東京 \U0001F600'.encode('utf-8'),
    'bom': b'\xef\xbb\xbfmit BOM\r\n',
    'kaputt': b'\xc3\x28\xed\xa0\x80\xf4\x90\x80\x80\xff',
    'leer': b'',
}
ordner = os.path.join(hier, 'saat')
os.makedirs(ordner, exist_ok=True)
for name, inhalt in saat.items():
    with open(os.path.join(ordner, name), 'wb') as f:
        f.write(inhalt)
