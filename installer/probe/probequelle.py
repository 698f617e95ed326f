"""The package side of the Wine runs: packages and their ".paket" files signed with the test PKI's
code-signing key, the package source on a loopback port, and the product's service stand-in that
listens on the port a written settings file names. Used by probe.py and by the window tests of
installer/wizard/fenster/bildschirmtest."""

import base64
import hashlib
import http.server
import io
import json
import subprocess
import tarfile
import threading
import time
import zipfile


def tar_gz(dateien, oben):
    roh = io.BytesIO()
    with tarfile.open(fileobj=roh, mode="w:gz") as t:
        for name, inhalt in sorted(dateien.items()):
            daten = inhalt.encode() if isinstance(inhalt, str) else inhalt
            info = tarfile.TarInfo(oben + name)
            info.size, info.mtime, info.mode = len(daten), 1700000000, 0o644
            t.addfile(info, io.BytesIO(daten))
    return roh.getvalue()


def zip_bytes(dateien):
    roh = io.BytesIO()
    with zipfile.ZipFile(roh, "w", zipfile.ZIP_DEFLATED) as z:
        for name, inhalt in dateien.items():
            z.writestr(name, inhalt)
    return roh.getvalue()


def produkt(fassung, beispiel="FWK_PORT=1\r\n"):
    return tar_gz({"FASSUNG": fassung + "\n", "dienst/dienst.txt": "Dienst " + fassung,
                   "datenbank/leer.txt": "", "starten.ps1": "# Ersatz des Startskripts\r\n",
                   "einstellungen.beispiel": beispiel, "LIESMICH.txt": "Fristwerk " + fassung},
                  "Fristwerk-" + fassung + "/")


class Probequelle:
    """The source and the service stand-in of one run. `programmordner` lists the folders whose
    settings file the stand-in follows; what it took in as "einrichtung.json" it keeps in
    `einrichtungen`, by folder, before deleting it as the service does."""

    def __init__(self, pki, programmordner):
        self.pki = pki
        self.programmordner = programmordner
        self.angebot = {}
        self.angefragt = []
        self.einrichtungen = {}
        # Seconds each package download waits before its answer: room for closing the window
        # during a run.
        self.verzoegerung = 0
        quelle = self

        class Quelle(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                quelle.angefragt.append(self.path)
                if self.path.startswith("/downloads/") and quelle.verzoegerung:
                    time.sleep(quelle.verzoegerung)
                daten = quelle.angebot.get(self.path)
                self.send_response(200 if daten is not None else 404)
                self.send_header("Content-Length", str(len(daten or b"")))
                self.end_headers()
                self.wfile.write(daten or b"")

            def log_message(self, *a):
                pass

        class Dienst(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                gesund = self.path == "/gesund"
                if gesund:
                    for ordner in quelle.programmordner:
                        datei = ordner / "einrichtung.json"
                        try:
                            quelle.einrichtungen[ordner] = datei.read_bytes()
                        except OSError:
                            pass
                        datei.unlink(missing_ok=True)
                daten = b"ok\n" if gesund else b"nein"
                self.send_response(200 if gesund else 404)
                self.send_header("Content-Length", str(len(daten)))
                self.end_headers()
                self.wfile.write(daten)

            def log_message(self, *a):
                pass

        self._dienst = Dienst
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Quelle)
        self.port = self.server.server_address[1]
        self.adresse = "http://127.0.0.1:%d/" % self.port
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        laufzeit = zip_bytes({"shared/Microsoft.AspNetCore.App/10.0.1/x.dll": b"dll"})
        self.angebot["/laufzeit.zip"] = laufzeit
        self.angebot["/metadaten.json"] = json.dumps({"releases": [{"aspnetcore-runtime": {"files": [
            {"name": "aspnetcore-runtime-win-x64.zip", "url": self.adresse + "laufzeit.zip",
             "hash": hashlib.sha512(laufzeit).hexdigest()}]}}]}).encode()
        # The probe build reads the metadata address from here (installer/probe/Metadaten.h).
        self.metadaten = self.adresse + "metadaten.json"
        threading.Thread(target=self._dienst_folgt, daemon=True).start()

    def signatur(self, name, daten, fassung):
        """The ".paket" of a file `name` with `daten`, signed as version `fassung`."""
        eintrag = name + ".sha256"
        text = hashlib.sha256(daten).hexdigest() + "  " + name + "\nfassung " + fassung + "\n"
        liste = json.dumps({"format": 1, "eintraege": [
            {"pfad": eintrag, "groesse": len(text.encode()), "sha256": hashlib.sha256(text.encode()).hexdigest()}]},
            separators=(",", ":")).encode()
        wert = subprocess.run(["openssl", "dgst", "-sha256", "-sign", str(self.pki / "code.key")], input=liste,
                              capture_output=True, check=True).stdout
        zert = [base64.b64encode((self.pki / (n + ".der")).read_bytes()).decode() for n in ("code", "zwischen")]
        sig = json.dumps({"format": 1, "zertifikate": zert, "signatur": base64.b64encode(wert).decode()}).encode()
        return zip_bytes({"inhalt.json": liste, "signatur.json": sig, eintrag: text})

    def biete_paket(self, fassung, verfaelscht=False):
        tar = produkt(fassung)
        self.angebot["/downloads/fristwerk-lokal.tar.gz.paket"] = self.signatur("fristwerk-lokal.tar.gz", tar, fassung)
        self.angebot["/downloads/fristwerk-lokal.tar.gz"] = produkt(fassung, "FWK_PORT=1\r\n# eingeschmuggelt\r\n") \
            if verfaelscht else tar
        app = zip_bytes({"Fristwerk/Fristwerk.exe": b"MZ Ersatz " + fassung.encode()})
        self.angebot["/downloads/fristwerk-app-win-x64.zip"] = app
        self.angebot["/downloads/fristwerk-app-win-x64.zip.paket"] = self.signatur("fristwerk-app-win-x64.zip", app,
                                                                                  fassung)

    def _dienst_folgt(self):
        """Listens on the port the settings file names once it is written; a port taken before
        would make the installer choose another one."""
        offen = {}
        while True:
            for ordner in list(self.programmordner):
                try:
                    text = (ordner / "einstellungen.env").read_text("utf-8", "replace")
                    port = int([z.split("=", 1)[1] for z in text.splitlines() if z.startswith("FWK_PORT=")][0])
                except (OSError, IndexError, ValueError):
                    port = None
                if port and port not in offen:
                    try:
                        s = http.server.ThreadingHTTPServer(("127.0.0.1", port), self._dienst)
                        threading.Thread(target=s.serve_forever, daemon=True).start()
                        offen[port] = s
                    except OSError:
                        pass
            threading.Event().wait(0.05)
