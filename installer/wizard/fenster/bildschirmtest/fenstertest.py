#!/usr/bin/python3
"""The installer's window under Wine and Xvfb, driven as a user drives it: xdotool clicks at the
controls' centres, keys and typing, xwd pictures of every screen. What the window shows (names,
focus) is read through UI Automation by elementort.exe. The package side is the probe's (installer/probe/probequelle.py).

fenstertest.py [--dpi N] <fristwerk-installer.exe> <fristwerk-installer-probe.exe> <elementort.exe>
               <pki folder> <wine-lauf> <picture folder>

Checked, in this order: the product build without arguments opens the window on its welcome
screen and closes; the probe build walks the wizard through every page (going back where a path
hides pages), picks the letters folder once in the system's folder dialog, and installs from the
probe's package; a held Return with the key repeat on walks no page; the update from the start
screen, and Alt+F4 during it (stay, then cancel and close); the uninstall entry's command, read
with "wine reg query", removes the installation through the removal screen: the program folder
and the entry go, the letters stay."""

import os
import pathlib
import shutil
import socket
import subprocess
import sys
import time

hier = pathlib.Path(__file__).resolve().parent
wurzel = hier.parents[3]
sys.path.insert(0, str(wurzel / "installer" / "probe"))
sys.path.insert(0, str(wurzel / "ui" / "hosts" / "windows" / "bildschirmtest"))
from probequelle import Probequelle  # noqa: E402
import treiber  # noqa: E402

argumente = sys.argv[1:]
dpi = 96
if argumente[:1] == ["--dpi"]:
    dpi, argumente = int(argumente[1]), argumente[2:]
produkt_exe, probe_exe, elementort_exe = (pathlib.Path(a) for a in argumente[:3])
pki, wine_lauf, bilder = pathlib.Path(argumente[3]), argumente[4], pathlib.Path(argumente[5])

if not os.environ.get("DISPLAY") or not shutil.which("xdotool") or not shutil.which("xwd"):
    print("Kein Bildschirm oder kein xdotool/xwd: der Fenstertest entfällt.")
    sys.exit(0)

prefix = pathlib.Path(treiber.praefix_mit_dpi(dpi))
os.environ["WINEPREFIX"] = str(prefix)
os.environ["WINEDEBUG"] = "-all"
shutil.rmtree(bilder, ignore_errors=True)
bilder.mkdir(parents=True)

TITEL = "Varnek Fristwerk Installer"
fehler = []


def pruefe(bedingung, text):
    if not bedingung:
        fehler.append(text)
        print("FEHLER:", text, flush=True)
    return bedingung


class Abbruch(Exception):
    """A step the rest of a run depends on failed."""


def muss(bedingung, text):
    if not pruefe(bedingung, text):
        raise Abbruch(text)


def warte_bis(bedingung, sekunden=30, takt=0.2):
    ende = time.monotonic() + sekunden
    while True:
        wert = bedingung()
        if wert or time.monotonic() > ende:
            return wert
        time.sleep(takt)


def xdotool(*args):
    r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True, timeout=30)
    return r.stdout.strip()


# ---- the window ------------------------------------------------------------------------------

class Element:
    def __init__(self, zeile):
        teile = zeile.rstrip("\n").split("\t")
        self.tiefe = int(teile[0])
        self.name = teile[1].replace("\\t", "\t").replace("\\n", "\n").replace("\\\\", "\\")
        self.art = int(teile[2]) if teile[2] else 0
        self.aktiv = teile[3] == "1"
        self.fokus = teile[4] == "1"

    def __repr__(self):
        return "%s(%d)" % (self.name, self.art)


KNOPF, HAKEN, FELD, OPTION, TEXT, LISTE = 50000, 50002, 50004, 50013, 50020, 50003


class Fenster:
    """A run of an installer build with a window."""

    def __init__(self, exe, *args):
        self.prozess = subprocess.Popen([wine_lauf, str(exe), *args], stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT)
        self.x_id = None

    def x_fenster(self, sekunden=60):
        if not self.x_id:
            ids = warte_bis(lambda: xdotool("search", "--name", "^" + TITEL + "$").split(), sekunden)
            muss(ids, "kein Fenster mit dem Titel " + TITEL)
            self.x_id = ids[-1]
        return self.x_id

    def elemente(self):
        """What the window shows now. Wine's client now and then stops answering: then the look
        is taken again by a new process."""
        for _ in range(3):
            try:
                r = subprocess.run([wine_lauf, str(elementort_exe), TITEL], capture_output=True, timeout=90)
            except subprocess.TimeoutExpired:
                subprocess.run(["import", "-window", "root", str(bilder / ("ohne_antwort_%d.png" % time.time()))],
                               capture_output=True, timeout=30)
                continue
            # Lines end at "\n" only: a text's own CR stays in its line (the summary joins by CR LF).
            zeilen = [z[:-1] if z.endswith("\r") else z for z in r.stdout.decode("utf-8", "replace").split("\n")]
            return [Element(z) for z in zeilen if z and z[0].isdigit()]
        muss(False, "elementort antwortet nicht")

    def finde(self, name, art=None, sekunden=30, aktiv=None):
        """The first element named so (of that control type), waited for."""
        gesehen = []

        def suche():
            gesehen[:] = self.elemente()
            for e in gesehen:
                if e.name == name and (art is None or e.art == art) and (aktiv is None or e.aktiv == aktiv):
                    return e
            return None
        e = warte_bis(suche, sekunden, 0.3)
        muss(e, "kein Element „%s“; zu sehen: %s" % (name, [g.name for g in gesehen if g.name]))
        return e

    def da(self, name, art=None):
        return any(e.name == name and (art is None or e.art == art) for e in self.elemente())

    def fokus(self):
        xdotool("windowfocus", "--sync", self.x_fenster())

    def taste(self, *tasten):
        self.fokus()
        xdotool("key", "--clearmodifiers", *tasten)

    def tippe(self, text):
        self.fokus()
        xdotool("type", "--delay", "30", text)

    def foto(self, name):
        """The window's area of the screen as <name>.png in the picture folder."""
        time.sleep(0.6)
        geo = xdotool("getwindowgeometry", "--shell", self.x_fenster())
        werte = dict(z.split("=", 1) for z in geo.splitlines() if "=" in z)
        x, y, b, h = (int(werte[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        roh = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, timeout=20, check=True).stdout
        _, _, zeile = treiber.lies_xwd(roh)
        treiber.schreibe_png(str(bilder / (name + ".png")), b, h,
                             [bytes(c for p in zeile(y + r, x, b) for c in p) for r in range(h)])

    def ende(self, sekunden=60):
        try:
            return self.prozess.wait(timeout=sekunden)
        except subprocess.TimeoutExpired:
            self.prozess.kill()
            return None


def seite(f):
    """The wizard's step header, "Schritt n von m: Titel", or ""."""
    for e in f.elemente():
        if e.name.startswith("Schritt ") and " von " in e.name:
            return e.name.split(": ", 1)[1]
    return ""


def warte_auf_seite(f, titel, sekunden=20):
    muss(warte_bis(lambda: seite(f) == titel, sekunden), "Seite „%s“ erwartet, zu sehen „%s“" % (titel, seite(f)))


# ---- the package side ------------------------------------------------------------------------

basis = prefix / "drive_c" / "fristwerk-fenster"
subprocess.run(["rm", "-rf", str(basis)], check=True)
(basis / "Briefe").mkdir(parents=True)
(basis / "Post" / "Steuern").mkdir(parents=True)
app_win, briefe_win = "C:\\fristwerk-fenster\\Fristwerk", "C:\\fristwerk-fenster\\Briefe"
app = basis / "Fristwerk"
quelle = Probequelle(pki, [app])
os.environ["FWK_PROBE_METADATEN"] = quelle.metadaten
quelle.biete_paket("2.4.43")
uninstall = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Varnek.Fristwerk"


def reg(schluessel):
    r = subprocess.run([wine_lauf, "reg", "query", schluessel], capture_output=True, timeout=60)
    return r.returncode == 0, r.stdout.decode("utf-8", "replace")


# Earlier runs in this prefix leave nothing behind that this one would read as an installation.
subprocess.run([wine_lauf, "reg", "delete", uninstall, "/f"], capture_output=True, timeout=60)


def freier_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


# ---- where a control lies ----------------------------------------------------------------------
# Wine 8's UI Automation client gives names, focus and values but no rectangles. So a control is
# found by its name and keyboard focus, and its place by its focus visual: the pixels that are
# darker while it has the focus than after Tab moved the focus on.

def bildschirm(f):
    """The window's pixels now: origin, size, bytes per pixel and the rows' bytes (three colour
    bytes first in each pixel; while Wine runs, xwd packs them into 24 bits)."""
    geo = xdotool("getwindowgeometry", "--shell", f.x_fenster())
    werte = dict(z.split("=", 1) for z in geo.splitlines() if "=" in z)
    x, y, b, h = (int(werte[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    roh = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, timeout=20, check=True).stdout
    kopf = treiber.struct.unpack(">25I", roh[:100])
    kopflaenge, bpp, zeilenbytes, farben = kopf[0], kopf[11], kopf[12], kopf[19]
    muss(bpp in (24, 32), "xwd mit %d Bit je Pixel" % bpp)
    n = bpp // 8
    start = kopflaenge + farben * 12
    zeilen = [roh[start + (y + r) * zeilenbytes + x * n:start + (y + r) * zeilenbytes + (x + b) * n] for r in range(h)]
    return x, y, b, h, n, zeilen


def park():
    # Without --sync: that waits for a motion, and a pointer already there never moves.
    xdotool("mousemove", 1900, 1180)
    time.sleep(0.1)


def fokussiere(f, passt, beschreibung, tabs=40):
    """Tab until the control has the focus; a focus a click gave shows no focus visual, so at
    least one key goes in."""
    gedrueckt = False
    for _ in range(tabs):
        for e in f.elemente():
            if e.fokus and passt(e):
                if not gedrueckt:
                    f.taste("shift+Tab")
                    f.taste("Tab")
                    time.sleep(0.15)
                return e
        f.taste("Tab")
        gedrueckt = True
        time.sleep(0.15)
    muss(False, "„%s“ bekommt den Fokus nicht" % beschreibung)


def ort(f, passt, beschreibung, fokus=None):
    """The screen point at the centre of the control's focus visual."""
    park()
    (fokus or fokussiere)(f, passt, beschreibung)
    time.sleep(0.5)
    x0, y0, b, h, n, vorher = bildschirm(f)
    f.taste("Tab")
    time.sleep(0.5)
    nachher = bildschirm(f)[5]
    links, oben, rechts, unten = b, h, -1, -1
    for r in range(h):
        v, w = vorher[r], nachher[r]
        if v == w:
            continue
        for s in range(0, b * n, n):
            if v[s] + v[s + 1] + v[s + 2] + 180 < w[s] + w[s + 1] + w[s + 2]:
                px = s // n
                links, rechts = min(links, px), max(rechts, px)
                oben, unten = min(oben, r), max(unten, r)
    muss(rechts >= 0, "„%s“ zeigt keinen Fokusrahmen" % beschreibung)
    return x0 + (links + rechts) // 2, y0 + (oben + unten) // 2


def klicke(f, name, art=KNOPF, anfang=False):
    """A real click at the control's centre."""
    def passt(e):
        return e.art == art and (e.name.startswith(name) if anfang else e.name == name)
    x, y = ort(f, passt, name)
    xdotool("mousemove", x, y)
    time.sleep(0.1)
    xdotool("click", "1")
    time.sleep(0.3)
    park()


def waehle(f, name):
    """An option of a group: Tab reaches only the group's chosen one, the arrow keys the others
    (and choose them); then a click at its centre."""
    def passt(e):
        return e.art == OPTION and e.name.startswith(name)

    def mit_pfeilen(f, passt, beschreibung):
        fokussiere(f, lambda e: e.art == OPTION, "die Gruppe")
        for taste in ["Down"] * 6 + ["Up"] * 12:
            if any(e.fokus and passt(e) for e in f.elemente()):
                return
            f.taste(taste)
            time.sleep(0.15)
        muss(False, "„%s“ bekommt den Fokus nicht" % beschreibung)
    x, y = ort(f, passt, name, mit_pfeilen)
    xdotool("mousemove", x, y)
    time.sleep(0.1)
    xdotool("click", "1")
    time.sleep(0.3)
    park()


def element(f, name, art=None, anfang=False):
    for e in f.elemente():
        if (e.name.startswith(name) if anfang else e.name == name) and (art is None or e.art == art):
            return e
    return None


def schreibe(f, name, text):
    """Replaces a text box's text as typed after a click into it. Wine's client does not read the
    value back; the summary shows what arrived."""
    klicke(f, name, FELD)
    f.taste("ctrl+a")
    f.tippe(text)


def schriften():
    """The prefix's Fonts folder is empty: Debian's DejaVu and Noto faces go in."""
    ziel = prefix / "drive_c" / "windows" / "Fonts"
    ziel.mkdir(parents=True, exist_ok=True)
    for quelle_ in ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
                    "/usr/share/fonts/truetype/noto/NotoSans-Italic.ttf"):
        q = pathlib.Path(quelle_)
        if q.exists() and not (ziel / q.name).exists():
            shutil.copy(q, ziel / q.name)


def erkunde(f, name):
    """Photographs the screen and prints what UI Automation sees on it."""
    f.foto(name)
    print("--- %s: %s" % (name, [(e.name[:40], e.art) for e in f.elemente() if e.name]), flush=True)


# ---- the runs ------------------------------------------------------------------------------

def ohne_argumente():
    """The product build without arguments: the welcome screen, closed by its button."""
    f = Fenster(produkt_exe)
    f.x_fenster()
    f.finde("Varnek Fristwerk einrichten", TEXT)
    erkunde(f, "produkt_willkommen")
    klicke(f, "Schliessen")
    pruefe(f.ende() == 0, "ohne Argumente: Ausgang nicht 0")


def weiter(f, titel):
    """A click on "Weiter" (or the summary's button) and the page that follows."""
    vorher = seite(f)
    klicke(f, "Weiter")
    muss(warte_bis(lambda: seite(f) != vorher, 15), "„Weiter“ blieb auf „%s“" % vorher)
    warte_auf_seite(f, titel)


def zurueck(f, titel):
    klicke(f, "Zurück")
    warte_auf_seite(f, titel)


def ordnerdialog(f, titel, pfad):
    """The system's folder dialog from the page's "Ordner wählen …": the path typed into its
    file-name field, Enter."""
    klicke(f, "Ordner wählen …")
    ids = warte_bis(lambda: xdotool("search", "--name", "^" + titel + "$").split(), 30)
    muss(ids, "kein Ordnerdialog „%s“" % titel)
    time.sleep(1.5)
    f.foto("ordnerdialog") if False else None
    xdotool("windowfocus", "--sync", ids[-1])
    xdotool("type", "--delay", "30", pfad)
    time.sleep(0.3)
    subprocess.run(["import", "-window", "root", str(bilder / "ordnerdialog.png")], capture_output=True)
    xdotool("key", "Return")
    muss(warte_bis(lambda: not xdotool("search", "--name", "^" + titel + "$").split(), 15),
         "der Ordnerdialog bleibt offen")


def weg():
    """The probe build through every page of the wizard, and an install from the probe's
    package."""
    port = freier_port()
    f = Fenster(probe_exe, "--programmordner", app_win, "--quelle", quelle.adresse)
    f.finde("Varnek Fristwerk einrichten", TEXT)
    erkunde(f, "weg_00_willkommen")
    klicke(f, "Los")
    warte_auf_seite(f, "Programmordner")
    erkunde(f, "weg_01_programmordner")
    weiter(f, "Briefordner")
    erkunde(f, "weg_02_briefordner")
    ordnerdialog(f, "Briefordner wählen", briefe_win)
    weiter(f, "Port")
    schreibe(f, "Port", str(port))
    erkunde(f, "weg_03_port")
    weiter(f, "KI")
    erkunde(f, "weg_04_ki")
    # Each other path once, for the pages only it shows.
    waehle(f, "Ein Anbieter mit API-Schlüssel")
    weiter(f, "API-Schlüssel")
    erkunde(f, "weg_05_api_schluessel")
    zurueck(f, "KI")
    waehle(f, "Ollama auf diesem Rechner")
    weiter(f, "Ollama")
    erkunde(f, "weg_06_ollama")
    zurueck(f, "KI")
    waehle(f, "Lokales Modell im Programm")
    weiter(f, "Tesseract")
    weiter(f, "Lesemodell")
    weiter(f, "Textmodell")
    erkunde(f, "weg_09_textmodell")
    zurueck(f, "Lesemodell")
    zurueck(f, "Tesseract")
    zurueck(f, "KI")
    waehle(f, "Claude mit Abo")
    weiter(f, "Tesseract")
    klicke(f, "Tesseract einrichten", HAKEN, anfang=True)
    erkunde(f, "weg_07_tesseract")
    weiter(f, "Lesemodell")
    erkunde(f, "weg_08_lesemodell")
    weiter(f, "Claude Code")
    klicke(f, "Claude Code einrichten", HAKEN, anfang=True)
    erkunde(f, "weg_10_claude_code")
    weiter(f, "Autostart")
    erkunde(f, "weg_11_autostart")
    weiter(f, "Verknüpfungen")
    erkunde(f, "weg_12_verknuepfungen")
    weiter(f, "Land")
    waehle(f, "Deutschland")
    erkunde(f, "weg_13_land")
    weiter(f, "Bundesland")
    # Germany has no default state: the first of the list, by key.
    fokussiere(f, lambda e: e.art == LISTE, "die Liste der Bundesländer")
    f.taste("Home")
    muss(warte_bis(lambda: not element(f, "Bitte ein Bundesland wählen.", TEXT), 5), "kein Bundesland gewählt")
    erkunde(f, "weg_14_bundesland")
    weiter(f, "Sprachen")
    erkunde(f, "weg_15_sprachen")
    weiter(f, "Gruppen")
    erkunde(f, "weg_16_gruppen")
    weiter(f, "Kennwort")
    erkunde(f, "weg_17_kennwort")
    weiter(f, "Zusammenfassung")
    erkunde(f, "weg_18_zusammenfassung")
    zusammenfassung = " ".join(e.name for e in f.elemente())
    for teil in (briefe_win, str(port), app_win):
        pruefe(teil in zusammenfassung, "die Zusammenfassung nennt „%s“ nicht: %s" % (teil, zusammenfassung))
    klicke(f, "Installieren")
    f.finde("Varnek Fristwerk 2.4.43 ist eingerichtet", TEXT, sekunden=240)
    erkunde(f, "weg_19_fertig")
    klicke(f, "Schliessen")
    pruefe(f.ende() == 0, "Weg: Ausgang nicht 0")
    pruefe((app / "FASSUNG").exists() and (app / "FASSUNG").read_text().strip() == "2.4.43", "Weg: FASSUNG fehlt")
    pruefe((app / "fristwerk-installer.exe").exists(), "Weg: Installer im Programmordner fehlt")
    env = (app / "einstellungen.env").read_text("utf-8", "replace") if (app / "einstellungen.env").exists() else ""
    pruefe("FWK_PORT=%d" % port in env, "Weg: einstellungen.env ohne den Port:\n" + env)
    pruefe((basis / "Briefe" / "NewDokument").is_dir(), "Weg: der Briefordner aus dem Dialog ist nicht eingerichtet")
    da, text = reg(uninstall)
    pruefe(da and "2.4.43" in text, "Weg: Deinstallationseintrag fehlt\n" + text)


def gehaltene_eingabetaste():
    """With the key repeat on, Return held on "Weiter": the first key-down turns the page, and
    the repeats, which reach the same button on the next page, walk no further."""
    f = Fenster(probe_exe, "--programmordner", app_win + "-nie", "--quelle", quelle.adresse)
    klicke(f, "Los")
    warte_auf_seite(f, "Programmordner")
    fokussiere(f, lambda e: e.name == "Weiter" and e.art == KNOPF, "Weiter")
    subprocess.run(["xset", "r", "on"], check=True)
    try:
        f.fokus()
        xdotool("keydown", "Return")
        time.sleep(2.5)
        xdotool("keyup", "Return")
    finally:
        subprocess.run(["xset", "r", "off"])
    warte_auf_seite(f, "Briefordner")
    time.sleep(1)
    pruefe(seite(f) == "Briefordner", "gehaltene Eingabetaste: weiter bis „%s“" % seite(f))
    # Else the test proves nothing: the repeats must have gone to the button.
    pruefe(any(e.fokus and e.name == "Weiter" for e in f.elemente()), "gehaltene Eingabetaste: „Weiter“ ohne Fokus")
    erkunde(f, "taste_briefordner")
    f.taste("alt+F4")
    pruefe(f.ende() == 0, "gehaltene Eingabetaste: Ausgang nicht 0")


def still_installieren():
    """The probe build's silent install, the start of the update and the removal runs."""
    port = freier_port()
    (basis / "wahl.json").write_text('{"port": %d, "land": "DE", "region": "BY", "tesseract": false, '
                                     '"claudeCode": false}' % port)
    quelle.biete_paket("2.4.43")
    r = subprocess.run([wine_lauf, str(probe_exe), "--still", "--wahl", "C:\\fristwerk-fenster\\wahl.json",
                        "--programmordner", app_win, "--briefe", briefe_win, "--quelle", quelle.adresse],
                       capture_output=True, timeout=300)
    muss(r.returncode == 0, "stille Installation: Ausgang %d\n%s" % (r.returncode, r.stdout.decode("utf-8", "replace")))


def aktualisierung():
    """The start screen of the installed copy: "Aktualisieren"; Alt+F4 during the run asks
    instead of closing, and the update goes on to the finish screen."""
    quelle.biete_paket("2.4.44")
    quelle.verzoegerung = 15
    f = Fenster(probe_exe, "--programmordner", app_win, "--quelle", quelle.adresse)
    f.finde("Varnek Fristwerk ist installiert", TEXT)
    erkunde(f, "start")
    klicke(f, "Aktualisieren")
    # Pictures only while a download waits: Wine's UI Automation client then often gets no
    # answer from the window, though the window paints and takes keys.
    time.sleep(3)
    f.foto("fortschritt")
    f.taste("alt+F4")
    time.sleep(2)
    f.foto("schliessen_frage")
    pruefe(f.prozess.poll() is None, "Alt+F4 während der Aktualisierung schloss das Fenster")
    quelle.verzoegerung = 0
    f.finde("Varnek Fristwerk 2.4.44 ist eingerichtet", TEXT, sekunden=240)
    erkunde(f, "aktualisiert")
    pruefe((app / "FASSUNG").read_text().strip() == "2.4.44", "Aktualisierung: FASSUNG")
    klicke(f, "Schliessen")
    pruefe(f.ende() == 0, "Aktualisierung: Ausgang nicht 0")


def entfernen():
    """The uninstall entry's command, as the system's settings run it: the removal screen,
    "Entfernen" clicked; the program folder and the entry go, the letters stay."""
    da, text = reg(uninstall)
    muss(da, "kein Deinstallationseintrag")
    zeile = [z for z in text.splitlines() if z.strip().startswith("UninstallString")]
    muss(zeile, "kein UninstallString:\n" + text)
    befehl = zeile[0].split("REG_SZ", 1)[1].strip()
    print("UninstallString:", befehl, flush=True)
    # The command line as Windows splits it: the quoted program, then its arguments.
    muss(befehl.startswith('"'), "UninstallString ohne Anführungszeichen: " + befehl)
    programm, rest = befehl[1:].split('"', 1)
    pfad = prefix / "drive_c" / programm[3:].replace("\\", "/")
    muss(programm.lower().startswith("c:\\") and pfad.exists(), "der Befehl nennt kein Programm: " + befehl)
    f = Fenster(pfad, *rest.split())
    f.finde("Varnek Fristwerk entfernen", TEXT, sekunden=60)
    klicke(f, "Auch meine Fälle, Einstellungen", HAKEN, anfang=True)
    erkunde(f, "entfernen")
    klicke(f, "Entfernen")
    f.finde("Schliessen", KNOPF, sekunden=120, aktiv=True)
    warte_bis(lambda: not (app / "FASSUNG").exists(), 60)
    erkunde(f, "entfernt")
    klicke(f, "Schliessen")
    f.ende()
    pruefe(not reg(uninstall)[0], "Entfernen: Deinstallationseintrag bleibt")
    pruefe(not app.exists() or not any(app.iterdir()), "Entfernen: der Programmordner bleibt: %s" %
           (list(app.iterdir()) if app.exists() else ""))
    pruefe((basis / "Briefe").is_dir(), "Entfernen: Briefordner weg")


if __name__ == "__main__":
    schriften()
    laeufe = [ohne_argumente, gehaltene_eingabetaste, still_installieren, aktualisierung, entfernen, weg, entfernen]
    nur = os.environ.get("FENSTERTEST_NUR")
    for l in laeufe:
        if nur and l.__name__ not in nur.split(","):
            continue
        try:
            l()
        except Abbruch:
            # What follows builds on this run.
            if l in (still_installieren, weg):
                break
        subprocess.run(["wineserver", "-k"], capture_output=True)
        subprocess.run(["wineserver", "-w"], capture_output=True)
    print("%d Fehler" % len(fehler))
    sys.exit(1 if fehler else 0)
