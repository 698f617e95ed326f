#!/usr/bin/python3
# Writes the seeds of the normalisation fuzz target (UTF-16LE) into saat-normalform/.
import os

hier = os.path.dirname(os.path.abspath(__file__))
saat = {
    'latein': 'e\u0301 A\u030a\u0323 \u1e9b\u0323 o\u0308\u0304',
    'hangul': '\u1100\u1161\u11a8 \uac00\u11a8 \ud55c',
    'marken': 'a' + '\u0301\u0316\u0300\u0327' * 8 + '\u0f73\u0f75\u0344',
    'ausnahmen': '\u0958\u2126\u212b\u0340\u0344\U0001d15e\U0001d160',
    'surrogate': '\ud800x\udc00\U0001F600',
}
ordner = os.path.join(hier, 'saat-normalform')
os.makedirs(ordner, exist_ok=True)
for name, text in saat.items():
    with open(os.path.join(ordner, name), 'wb') as f:
        f.write(text.encode('utf-16-le', 'surrogatepass'))
