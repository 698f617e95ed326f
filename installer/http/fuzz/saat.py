#!/usr/bin/python3
# Writes the seeds of the header and address fuzz targets into saat/ beside this script.
import os

hier = os.path.dirname(os.path.abspath(__file__))
saat = {
    'kopf/ok': b'HTTP/1.1 200 OK\r\nContent-Length: 42\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n',
    'kopf/weiter': b'HTTP/1.1 302 Found\r\nLocation: https://a.example/b\r\n\r\nHTTP/2 200\r\ncontent-length: 007\r\n\r\n',
    'kopf/kaputt': b'HTTP/1.1 2x0\r\nOhne Doppelpunkt\r\n: leer\r\nContent-Length: 99999999999999999999\r\n\r\n',
    'adresse/https': b'https://user@[::1]:8443/pfad?q#f',
    'adresse/http': b'HTTP://fristwerk.varnek.org:80',
    'adresse/kaputt': b'https://a b/[x]:99999',
}
for name, inhalt in saat.items():
    pfad = os.path.join(hier, 'saat', name)
    os.makedirs(os.path.dirname(pfad), exist_ok=True)
    with open(pfad, 'wb') as f:
        f.write(inhalt)
