#!/usr/bin/python3
"""The windows build end to end: the test build of the installer under Wine against a package
source and a service stand-in on the Linux side.

probe.py <fristwerk-installer-probe.exe> <pki folder> <wine-lauf> <own version> <prozesshelfer.exe>

Packages and their ".paket" files are made here with the test PKI's code-signing key
(probequelle.py); the installer trusts the test root built into it. Checked: exit codes, the log, the registry,
the shortcuts and the folders left, for install, update, a tampered package, a choice file
with errors, a program folder on a missing drive, the package beside the installer, the
removal with and without "--alles" from the installed copy and its failures, the console
window's text and the folders left. The source and the service listen on ports the system
hands out, so that two runs on one machine do not collide."""

import json
import os
import pathlib
import shutil
import socket
import subprocess
import sys
import threading

from probequelle import Probequelle, produkt

exe, pki, wine_lauf = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), sys.argv[3]
eigene_fassung, helfer = sys.argv[4], pathlib.Path(sys.argv[5])
# Pictures of this run lie beside the PKI in the build folder.
bilder = pki.parent
prefix = pathlib.Path(os.environ.get("WINEPREFIX") or os.environ.get("VARNEK_WINEPREFIX") or "/tmp/varnek-wine")
os.environ["WINEPREFIX"] = str(prefix)
os.environ["WINEDEBUG"] = "-all"

fehler = []


def pruefe(bedingung, text):
    if not bedingung:
        fehler.append(text)
        print("FEHLER:", text, flush=True)


# ---- the runs ------------------------------------------------------------------------------

basis = prefix / "drive_c" / "fristwerk-probe"
subprocess.run(["rm", "-rf", str(basis)], check=True)
(basis / "Briefe").mkdir(parents=True)
app_win, briefe_win = "C:\\fristwerk-probe\\Fristwerk", "C:\\fristwerk-probe\\Briefe"
app = basis / "Fristwerk"
nutzer = prefix / "drive_c" / "users" / os.environ.get("USER", "root")
# The default program folder, for the run without "--programmordner".
varnek = nutzer / "AppData" / "Local" / "Varnek"
vorgabe = varnek / "Fristwerk"
startmenue = nutzer / "AppData" / "Roaming" / "Microsoft" / "Windows" / "Start Menu" / "Programs"
programmordner = [app, vorgabe]
subprocess.run(["rm", "-rf", str(varnek), str(startmenue / "Varnek")], check=True)
quelle = Probequelle(pki, programmordner)
angebot, angefragt, quellport = quelle.angebot, quelle.angefragt, quelle.port
biete_paket, signatur = quelle.biete_paket, quelle.signatur
os.environ["FWK_PROBE_METADATEN"] = quelle.metadaten
temp = nutzer / "Temp"
protokoll = temp / "fristwerk-installer.log"
protokoll_win = "C:\\users\\%s\\Temp\\fristwerk-installer.log" % os.environ.get("USER", "root")
# Folders other test binaries left in the shared prefix are not this run's.
fremde_reste = {p.name for p in temp.glob("fwk-installer-*")}


def lauf(programm, *argumente):
    vorher = protokoll.stat().st_size if protokoll.exists() else 0
    r = subprocess.run([wine_lauf, str(programm), *argumente], capture_output=True, timeout=300)
    neu = protokoll.read_bytes()[vorher:].decode("utf-8", "replace") if protokoll.exists() else ""
    # Through a pipe the bytes are UTF-8 from the first line on.
    aus = r.stdout.decode("utf-8", "replace")
    pruefe("\ufffd" not in aus, "keine UTF-8-Ausgabe: %r" % r.stdout[:200])
    print("$", programm.name if hasattr(programm, "name") else programm, *argumente, "->", r.returncode, flush=True)
    print(aus, flush=True)
    return r.returncode, aus, neu


def reg(schluessel):
    r = subprocess.run([wine_lauf, "reg", "query", schluessel], capture_output=True)
    return r.returncode == 0, r.stdout.decode("utf-8", "replace")


uninstall = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Varnek.Fristwerk"
schema = "HKCU\\Software\\Classes\\fristwerk"
wahl = basis / "wahl.json"
# A port free a moment ago; should another program take it first, the installer chooses the
# next free one and the stand-in follows the settings file.
with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    dienstport = s.getsockname()[1]
wahl.write_text(json.dumps({"port": dienstport, "land": "DE", "region": "BY", "tesseract": False,
                            "claudeCode": False}))
gemeinsam = ["--programmordner", app_win, "--briefe", briefe_win, "--quelle", "http://127.0.0.1:%d/" % quellport]

# A choice file with errors: refused before any step.
kaputt = basis / "kaputt.json"
kaputt.write_text('{"port": "hoch"}')
code, aus, log = lauf(exe, "--still", "--wahl", "C:\\fristwerk-probe\\kaputt.json", *gemeinsam)
pruefe(code == 2, "kaputte Wahl: Ausgang %d statt 2" % code)
pruefe("Die Wahl C:\\fristwerk-probe\\kaputt.json lässt sich nicht lesen" in aus, "kaputte Wahl: Meldung fehlt")
pruefe(not app.exists(), "kaputte Wahl: Programmordner angelegt")

# A program folder on a drive that does not exist: the system's reason, with its full stop.
belegt = {p.name[0].upper() for p in (prefix / "dosdevices").iterdir()}
fehlend = [b for b in "QRSTUVWXYP" if b not in belegt][0]
code, aus, log = lauf(exe, "--still", "--wahl", "C:\\fristwerk-probe\\wahl.json", *gemeinsam[2:],
                      "--programmordner", fehlend + ":\\Fristwerk")
pruefe(code == 2, "fehlendes Laufwerk: Ausgang %d statt 2" % code)
pruefe("Programmordner: Der Ordner lässt sich nicht anlegen: Pfad nicht gefunden." in aus or
       "Programmordner: Der Ordner lässt sich nicht anlegen: Laufwerk nicht gefunden." in aus,
       "fehlendes Laufwerk: falscher Grund")

# A tampered package: refused, nothing installed.
biete_paket("2.4.43", verfaelscht=True)
code, aus, log = lauf(exe, "--still", "--wahl", "C:\\fristwerk-probe\\wahl.json", *gemeinsam)
pruefe(code == 1, "verfälscht: Ausgang %d statt 1" % code)
pruefe("Das Paket ist beschädigt" in log, "verfälscht: nicht im Protokoll")
pruefe(not (app / "FASSUNG").exists(), "verfälscht: FASSUNG geschrieben")

# Install.
biete_paket("2.4.43")
code, aus, log = lauf(exe, "--still", "--wahl", "C:\\fristwerk-probe\\wahl.json", *gemeinsam)
pruefe(code == 0, "Installation: Ausgang %d statt 0" % code)
pruefe("Fertig. Fristwerk 2.4.43 ist eingerichtet." in aus, "Installation: Schlusszeile fehlt")
pruefe("\r\r\n" not in aus and aus.count("\r\n") == aus.count("\n"), "Installation: Zeilenenden")
pruefe((app / "FASSUNG").read_text().strip() == "2.4.43" if (app / "FASSUNG").exists() else False,
       "Installation: FASSUNG")
pruefe((app / "fristwerk-installer.exe").exists(), "Installation: Installer im Programmordner fehlt")
pruefe((app / "programm" / "app" / "Fristwerk.exe").exists() or any(app.rglob("Fristwerk.exe")),
       "Installation: Programm fehlt")
da, text = reg(uninstall)
pruefe(da and "2.4.43" in text and "fristwerk-installer.exe" in text, "Installation: Deinstallationseintrag\n" + text)
da, text = reg(schema)
pruefe(da, "Installation: URL-Schema fehlt")
desktop = nutzer / "Desktop"
pruefe(not desktop.is_symlink(), "Desktop ist ein Verweis aus dem Präfix hinaus")
links = list(desktop.glob("*.lnk")) + list((nutzer / "AppData" / "Roaming" / "Microsoft" / "Windows" /
                                             "Start Menu" / "Programs").rglob("*.lnk"))
pruefe(any("Fristwerk.exe".encode("utf-16-le") in l.read_bytes() or b"Fristwerk.exe" in l.read_bytes()
           for l in links), "Installation: keine Verknüpfung auf das Programm: %s" % links)
reste = [p.name for p in temp.glob("fwk-installer-*") if p.name not in fremde_reste]
pruefe(not reste, "temporäre Ordner bleiben: %s" % reste)

# Update to a newer package.
biete_paket("2.4.44")
code, aus, log = lauf(exe, "--still", *gemeinsam)
pruefe(code == 0, "Aktualisierung: Ausgang %d statt 0" % code)
pruefe(": aktualisiere." in aus, "Aktualisierung: nicht als solche erkannt")
pruefe((app / "FASSUNG").read_text().strip() == "2.4.44", "Aktualisierung: FASSUNG")
da, text = reg(uninstall)
pruefe(da and "2.4.44" in text, "Aktualisierung: Deinstallationseintrag")

# An older package afterwards is refused.
biete_paket("2.4.42")
code, aus, log = lauf(exe, "--still", *gemeinsam)
pruefe(code == 1 and "Das Paket ist veraltet" in log, "älteres Paket: nicht abgelehnt (%d)" % code)

installiert = app / "fristwerk-installer.exe"


def konsolenfenster(programm, *argumente):
    """Runs the program in a console window of its own and returns the text the window shows;
    none without a display."""
    if not os.environ.get("DISPLAY"):
        print("Ohne Anzeige kein Konsolenfenster", flush=True)
        return None
    bild = basis / "bildschirm.txt"
    bild.unlink(missing_ok=True)
    # One argument each: cmd joins them into its command line, "&" included.
    fenster = subprocess.Popen([wine_lauf, "wineconsole", "cmd", "/c", programm, *argumente, "&",
                                "C:\\fristwerk-probe\\helfer.exe", "bildschirm", "C:\\fristwerk-probe\\bildschirm.txt",
                                "&", "ping", "-n", "4", "127.0.0.1", ">nul"])
    for _ in range(600):
        if bild.exists() and bild.stat().st_size > 0:
            break
        threading.Event().wait(0.1)
    threading.Event().wait(0.5)
    if shutil.which("import"):
        subprocess.run(["import", "-window", "root", str(bilder / "konsolenfenster.png")], capture_output=True)
    fenster.wait(timeout=120)
    return bild.read_text("utf-8", "replace") if bild.exists() else ""


# A damaged installation ("FASSUNG" a folder) fails before the hand-over to the copy: logged,
# and the message names the log; in a console window it reads as it does in the pipe.
shutil.copy(helfer, basis / "helfer.exe")
(app / "FASSUNG").rename(app / "FASSUNG.echt")
(app / "FASSUNG").mkdir()
code, aus, log = lauf(installiert, "--still", "--entfernen")
grund = "„" + app_win + "\\FASSUNG“ ist ein Ordner, keine Datei."
pruefe(code == 1, "FASSUNG als Ordner: Ausgang %d statt 1" % code)
pruefe(grund in aus and ("Protokoll: " + str(protokoll_win)) in aus, "FASSUNG als Ordner: Meldung %r" % aus)
pruefe(grund in log, "FASSUNG als Ordner: nicht im Protokoll")
pruefe(installiert.exists(), "FASSUNG als Ordner: Installer weg")
text = konsolenfenster(app_win + "\\fristwerk-installer.exe", "--still", "--entfernen")
if text is not None:
    print(text, flush=True)
    pruefe(grund in text and "Protokoll: " in text, "Konsolenfenster: Text %r" % text)
(app / "FASSUNG").rmdir()
(app / "FASSUNG.echt").rename(app / "FASSUNG")

# Without "einstellungen.env" the removal examines the folder the installer runs from, names
# it, deletes nothing, and the folder keeps its installer.
(app / "einstellungen.env").rename(app / "einstellungen.echt")
code, aus, log = lauf(installiert, "--still", "--entfernen")
pruefe(code == 0 and ("In " + app_win + " liegt keine Installation von Fristwerk. Es wurde nichts gelöscht.") in aus,
       "ohne Einstellungen: Ausgang %d, Meldung %r" % (code, aus))
pruefe(installiert.exists() and (app / "FASSUNG").is_file(), "ohne Einstellungen: Installer oder FASSUNG weg")
(app / "einstellungen.echt").rename(app / "einstellungen.env")

# Removal from the installed copy: the program goes, settings and folder stay.
code, aus, log = lauf(installiert, "--still", "--entfernen")
pruefe(code == 0 and "Das Programm ist entfernt." in aus, "Entfernen: Ausgang %d" % code)
pruefe(app.exists() and (app / "einstellungen.env").exists(), "Entfernen: Einstellungen fehlen")
pruefe(not reg(uninstall)[0], "Entfernen: Deinstallationseintrag bleibt")
pruefe(not reg(schema)[0], "Entfernen: URL-Schema bleibt")

# Everything: only the letters stay.
biete_paket("2.4.44")
code, aus, log = lauf(exe, "--still", *gemeinsam)
pruefe(code == 0, "Neuinstallation: Ausgang %d" % code)
code, aus, log = lauf(installiert, "--still", "--entfernen", "--alles")
pruefe(code == 0 and "Fristwerk ist entfernt." in aus, "Entfernen alles: Ausgang %d" % code)
pruefe(not app.exists() or not any(app.iterdir()), "Entfernen alles: Programmordner bleibt: %s" %
       (list(app.iterdir()) if app.exists() else ""))
pruefe((basis / "Briefe").exists(), "Entfernen alles: Briefe weg")
pruefe(not (startmenue / "Varnek").exists(), "Entfernen alles: Startmenüordner bleibt")

# The package beside the installer: three numbers equal the installer's four when the fourth
# is 0; another version is downloaded instead.
teile = eigene_fassung.split(".")
gleich = ".".join(teile[:3]) if teile[3] == "0" else eigene_fassung
anders = "%s.%s.%d" % (teile[0], teile[1], int(teile[2]) + 1)
neben = basis / "neben"
neben.mkdir()
shutil.copy(exe, neben / "fristwerk-installer.exe")
ohne_ordner = ["--briefe", briefe_win, "--quelle", "http://127.0.0.1:%d/" % quellport]
for fassung, genommen in ((anders, False), (gleich, True)):
    tar = produkt(fassung)
    (neben / "fristwerk-lokal.tar.gz").write_bytes(tar)
    (neben / "fristwerk-lokal.tar.gz.paket").write_bytes(signatur("fristwerk-lokal.tar.gz", tar, fassung))
    biete_paket(fassung)
    del angebot["/downloads/fristwerk-lokal.tar.gz"]
    del angefragt[:]
    code, aus, log = lauf(neben / "fristwerk-installer.exe", "--still", "--wahl", "C:\\fristwerk-probe\\wahl.json",
                          *ohne_ordner)
    geladen = "/downloads/fristwerk-lokal.tar.gz" in angefragt
    if genommen:
        pruefe(code == 0 and ("Fertig. Fristwerk %s ist eingerichtet." % fassung) in aus,
               "Paket daneben %s: Ausgang %d" % (fassung, code))
        pruefe(not geladen, "Paket daneben %s: trotzdem geladen" % fassung)
        pruefe((vorgabe / "FASSUNG").exists() and (vorgabe / "FASSUNG").read_text().strip() == fassung,
               "Paket daneben %s: FASSUNG" % fassung)
    else:
        pruefe(code == 1 and geladen, "Paket daneben %s: Ausgang %d, geladen %s" % (fassung, code, geladen))
        pruefe(("Das Paket neben dem Installer hat die Fassung %s, der Installer %s: es wird von der "
                "Produktseite geladen." % (fassung, eigene_fassung)) in log, "Paket daneben %s: Protokoll" % fassung)

# Everything removed from the default folder: the folders the installation made go, the
# letters folder and the log stay.
code, aus, log = lauf(vorgabe / "fristwerk-installer.exe", "--still", "--entfernen", "--alles")
pruefe(code == 0 and "Fristwerk ist entfernt." in aus, "Entfernen alles (Vorgabe): Ausgang %d" % code)
pruefe(not varnek.exists(), "Entfernen alles (Vorgabe): %s bleibt" % varnek)
pruefe(not (startmenue / "Varnek").exists(), "Entfernen alles (Vorgabe): Startmenüordner bleibt")
pruefe((basis / "Briefe").exists() and protokoll.exists(), "Entfernen alles (Vorgabe): Briefe oder Protokoll weg")
pruefe(not list(desktop.glob("Varnek*")), "Entfernen alles (Vorgabe): Verknüpfungen bleiben: %s" %
       list(desktop.glob("Varnek*")))

# The installers that ran from the program folder have their files deleted a few seconds later.
for _ in range(60):
    if not list(temp.glob("fristwerk-installer-*.exe")):
        break
    threading.Event().wait(0.5)
pruefe(not list(temp.glob("fristwerk-installer-*.exe")), "temporäre Kopien bleiben: %s" %
       list(temp.glob("fristwerk-installer-*.exe")))
subprocess.run(["wineserver", "-w"])
print("%d Fehler" % len(fehler))
sys.exit(1 if fehler else 0)
