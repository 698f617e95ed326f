#!/usr/bin/python3
"""The installer's window under Wine and Xvfb, driven as a user drives it: xdotool clicks at the
controls' centres, keys, xwd pictures of every screen. Where a control lies and which screen is
shown is read from the pictures alone; the package side is the probe's
(installer/probe/probequelle.py).

fenstertest.py [--dpi N] <fristwerk-installer.exe> <fristwerk-installer-probe.exe> <elementort.exe>
               <pki folder> <wine-lauf> <picture folder>

Checked, in this order: the product build without arguments opens the window on its welcome
screen and closes; a held Return with the key repeat on walks one page only; the probe build's
silent install; the update from the start screen, and Alt+F4 during it (the question, "Weiter
einrichten", the finish screen); the uninstall entry's command, read with "wine reg query",
removes the installation through the removal screen: the program folder and the entry go, the
letters stay. elementort.exe only tells on a failure what UI Automation saw, and reads the window
for the long walk through every page (FENSTERTEST_NUR=weg), which is not run by default."""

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
        diagnose(len(fehler))
    return bedingung


laufendes = []


def diagnose(nummer):
    """The screen, and what UI Automation sees of the window if it answers soon: for reading a
    failure only."""
    subprocess.run(["import", "-window", "root", str(bilder / ("fehler_%d.png" % nummer))], capture_output=True,
                   timeout=30)
    if not laufendes or laufendes[-1].prozess.poll() is not None:
        return
    try:
        r = subprocess.run([wine_lauf, str(elementort_exe), TITEL], capture_output=True, timeout=30)
        print("UI Automation sieht:", r.stdout.decode("utf-8", "replace")[:3000], flush=True)
    except subprocess.TimeoutExpired:
        print("UI Automation antwortet nicht", flush=True)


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
        laufendes.append(self)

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


# ---- the window by its pictures ----------------------------------------------------------------
# Wine 8's UI Automation client now and then gives no answer for minutes, so nothing the runs
# decide depends on it. Each screen's controls are its Tab stops, and a stop's place is its focus
# visual: the pixels that are darker while it has the focus than after Tab moved the focus on.
# A screen change is the picture changing and then standing still; which screen it is, its number
# of stops (table below) and the end state (files, registry, exit codes) tell.

# The stops of each screen in reading order (the Tab order there), as the screens' code lays
# them out.
STOPPS = {
    "willkommen": ["Los", "Schliessen"],
    "start": ["Aktualisieren", "Öffnen", "Entfernen …", "Schliessen"],
    "entfernen": ["Auch meine Fälle …", "Entfernen", "Schliessen"],
    # "Entfernen" stays off once the removal ran.
    "entfernt": ["Auch meine Fälle …", "Schliessen"],
    "fertig": ["Öffnen", "Briefordner öffnen", "Schliessen"],
    # The closing question above the progress page.
    "frage": ["Weiter einrichten", "Abbrechen und schliessen", "Abbrechen"],
}
# A few pixels may differ between two pictures of the same screen: a text box's blinking caret.
RAUSCHEN = 150


class Bild:
    def __init__(self, x, y, b, h, n, zeilen):
        self.x, self.y, self.b, self.h, self.n, self.zeilen = x, y, b, h, n, zeilen

    def abweichend(self, anderes):
        """How many pixels differ from the other picture (all, if the size differs)."""
        if (self.b, self.h) != (anderes.b, anderes.h):
            return self.b * self.h
        n, summe = self.n, 0
        for v, w in zip(self.zeilen, anderes.zeilen):
            if v != w:
                summe += sum(1 for s in range(0, self.b * n, n) if v[s:s + 3] != w[s:s + 3])
        return summe

    def gleicht(self, anderes):
        return self.abweichend(anderes) <= RAUSCHEN

    def dunkler_als(self, anderes):
        """The box of the pixels clearly darker here than in the other picture, or None."""
        links, oben, rechts, unten = self.b, self.h, -1, -1
        n = self.n
        for r in range(self.h):
            v, w = self.zeilen[r], anderes.zeilen[r]
            if v == w:
                continue
            for s in range(0, self.b * n, n):
                if v[s] + v[s + 1] + v[s + 2] + 180 < w[s] + w[s + 1] + w[s + 2]:
                    px = s // n
                    links, rechts = min(links, px), max(rechts, px)
                    oben, unten = min(oben, r), max(unten, r)
        return (links, oben, rechts, unten) if rechts >= 0 else None

    def png(self, pfad):
        n = self.n
        treiber.schreibe_png(str(pfad), self.b, self.h,
                             [bytes(c for s in range(0, self.b * n, n) for c in z[s:s + 3]) for z in self.zeilen])


def aufnahme(f):
    """The window's pixels now."""
    return Bild(*bildschirm(f))


def stehendes_bild(f, sekunden=20, ruhe=1.0):
    """A picture once the window stands still: alike for a second (a page change may leave a
    part unpainted for some tenths)."""
    ende = time.monotonic() + sekunden
    vorher, seit = aufnahme(f), time.monotonic()
    while True:
        time.sleep(0.25)
        jetzt = aufnahme(f)
        if not jetzt.gleicht(vorher):
            vorher, seit = jetzt, time.monotonic()
        elif time.monotonic() - seit >= ruhe or time.monotonic() > ende:
            return jetzt


def neues_bild(f, alt, sekunden=30, text="der Bildschirm wechselt nicht"):
    """Waits for the window to show something other than the old picture, and to stand still."""
    muss(warte_bis(lambda: not aufnahme(f).gleicht(alt), sekunden, 0.3), text)
    return stehendes_bild(f)


class Stopp:
    def __init__(self, box, bild):
        links, oben, rechts, unten = box
        self.mitte = (bild.x + (links + rechts) // 2, bild.y + (oben + unten) // 2)
        self.box = box
        self.bild = bild  # the window while the stop has the focus


def periode(bilder):
    """The length of the Tab round the pictures show twice over, or None. Stops without a
    focus visual look alike, so one repeated picture is not yet the round's end."""
    for p in range(1, len(bilder) // 2 + 1):
        if all(bilder[i].gleicht(bilder[i + p]) for i in range(len(bilder) - p)) and \
                any(not bilder[0].gleicht(b) for b in bilder[1:p + 1]):
            return p
    return None


class Bildschirm:
    """A screen's Tab stops with a focus visual, found by Tab going round twice."""

    def __init__(self, f, art, hoechstens=8):
        park()
        bilder = []
        runde = None
        while runde is None:
            muss(len(bilder) < 2 * hoechstens, "%s: Tab kehrt in %d Schritten nicht zurück" % (art, hoechstens))
            f.taste("Tab")
            bilder.append(stehendes_bild(f, ruhe=0.5))
            runde = periode(bilder)
        self.anzahl = runde
        stopps = []
        for i in range(runde):
            box = bilder[i].dunkler_als(bilder[i + 1])
            if box:
                stopps.append(Stopp(box, bilder[i]))
        # Reading order: rows from the top (a row's stops share their centre line), left to right.
        stopps.sort(key=lambda s: (s.mitte[1], s.mitte[0]))
        zeilen = []
        for s in stopps:
            if zeilen and abs(zeilen[-1][0].mitte[1] - s.mitte[1]) <= 6:
                zeilen[-1].append(s)
            else:
                zeilen.append([s])
        self.stopps = [s for z in zeilen for s in sorted(z, key=lambda s: s.mitte[0])]
        self.f = f
        self.art = art
        print("%s: %d Tab-Stopps, mit Rahmen %s" % (art, self.anzahl, [s.box for s in self.stopps]), flush=True)
        namen = STOPPS.get(art)
        if namen is not None:
            muss(len(self.stopps) == len(namen), "%s: %d Tab-Stopps mit Fokusrahmen, erwartet %d (%s)" %
                 (art, len(self.stopps), len(namen), ", ".join(namen)))

    def __getitem__(self, name):
        return self.stopps[STOPPS[self.art].index(name)]

    def klicke(self, stopp):
        """A real click at the stop's centre."""
        xdotool("mousemove", *stopp.mitte)
        time.sleep(0.1)
        xdotool("click", "1")
        time.sleep(0.3)
        park()

    def fokussiere(self, stopp):
        """The focus onto the stop by Tab: until the window looks as it did with the focus there."""
        for _ in range(self.anzahl + 1):
            if stehendes_bild(self.f, ruhe=0.5).gleicht(stopp.bild):
                return
            self.f.taste("Tab")
        muss(False, "%s: Tab erreicht den Stopp bei %s nicht" % (self.art, stopp.mitte))


# ---- the runs ------------------------------------------------------------------------------

def sieh(f, name):
    """The screen as it stands, as <name>.png; the picture is returned."""
    bild = stehendes_bild(f)
    bild.png(bilder / (name + ".png"))
    return bild


def ohne_argumente():
    """The product build without arguments: the welcome screen, closed by its button."""
    f = Fenster(produkt_exe)
    f.x_fenster()
    time.sleep(1)
    sieh(f, "produkt_willkommen")
    s = Bildschirm(f, "willkommen")
    s.klicke(s["Schliessen"])
    pruefe(f.ende() == 0, "ohne Argumente: Ausgang nicht 0")


def gehaltene_eingabetaste():
    """With the key repeat on, Return held on "Weiter": the first key-down turns the page, and
    the repeats, which reach the same button on the next page, walk no further. The page a
    single Return gives is the reference."""
    f = Fenster(probe_exe, "--programmordner", app_win + "-nie", "--quelle", quelle.adresse)
    f.x_fenster()
    willkommen = sieh(f, "taste_willkommen")
    s = Bildschirm(f, "willkommen")
    s.klicke(s["Los"])
    neues_bild(f, willkommen, text="„Los“ öffnet den Assistenten nicht")
    seite1 = Bildschirm(f, "seite1")
    # The buttons' row is the last: "Zurück", "Weiter".
    weiter_ = seite1.stopps[-1]
    seite1.fokussiere(weiter_)
    mit_fokus = sieh(f, "taste_programmordner")
    f.taste("Return")
    eins_weiter = neues_bild(f, mit_fokus, text="Return auf „Weiter“ blättert nicht")
    eins_weiter.png(bilder / "taste_briefordner_einmal.png")
    seite2 = Bildschirm(f, "seite2")
    muss(seite2.stopps[-1].mitte == weiter_.mitte and len(seite2.stopps) >= 2,
         "die zweite Seite hat „Weiter“ nicht an seinem Platz")
    seite2.klicke(seite2.stopps[-2])  # "Zurück"
    neues_bild(f, eins_weiter, text="„Zurück“ blättert nicht zurück")
    zurueck_auf1 = Bildschirm(f, "seite1")
    zurueck_auf1.fokussiere(zurueck_auf1.stopps[-1])
    muss(stehendes_bild(f).gleicht(mit_fokus), "nach „Zurück“ ist die erste Seite nicht dieselbe")
    subprocess.run(["xset", "r", "on"], check=True)
    try:
        f.fokus()
        xdotool("keydown", "Return")
        time.sleep(2.5)
        xdotool("keyup", "Return")
    finally:
        subprocess.run(["xset", "r", "off"])
    gehalten = neues_bild(f, mit_fokus, text="die gehaltene Eingabetaste blättert nicht")
    time.sleep(1)
    gehalten = sieh(f, "taste_briefordner")
    # The same page as after one Return, and "Weiter" still with the focus: else the repeats
    # never reached the button and the test proves nothing.
    pruefe(gehalten.gleicht(eins_weiter), "gehaltene Eingabetaste: nicht auf der zweiten Seite mit Fokus auf „Weiter“ "
           "(%d Pixel anders)" % gehalten.abweichend(eins_weiter))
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
    muss((app / "FASSUNG").exists() and (app / "FASSUNG").read_text().strip() == "2.4.43", "stille Installation: FASSUNG")
    env = (app / "einstellungen.env").read_text("utf-8", "replace") if (app / "einstellungen.env").exists() else ""
    pruefe("FWK_PORT=%d" % port in env, "stille Installation: einstellungen.env ohne den Port:\n" + env)


def fassung():
    try:
        return (app / "FASSUNG").read_text().strip()
    except OSError:
        return ""


def aktualisierung():
    """The start screen of the installed copy: "Aktualisieren"; Alt+F4 during the run asks
    instead of closing, "Weiter einrichten" stays, and the update goes on to the finish screen."""
    quelle.biete_paket("2.4.44")
    quelle.verzoegerung = 30
    f = Fenster(probe_exe, "--programmordner", app_win, "--quelle", quelle.adresse)
    f.x_fenster()
    time.sleep(1)
    start = sieh(f, "start")
    s = Bildschirm(f, "start")
    s.klicke(s["Aktualisieren"])
    fortschritt = neues_bild(f, start, text="„Aktualisieren“ startet nichts")
    fortschritt.png(bilder / "fortschritt.png")
    f.taste("alt+F4")
    frage = neues_bild(f, fortschritt, 10, "Alt+F4 während der Aktualisierung fragt nicht")
    frage.png(bilder / "schliessen_frage.png")
    pruefe(f.prozess.poll() is None, "Alt+F4 während der Aktualisierung schloss das Fenster")
    q = Bildschirm(f, "frage")
    q.klicke(q["Weiter einrichten"])
    neues_bild(f, frage, 10, "„Weiter einrichten“ lässt die Frage stehen")
    quelle.verzoegerung = 0
    pruefe(f.prozess.poll() is None, "„Weiter einrichten“ schloss das Fenster")
    muss(warte_bis(lambda: fassung() == "2.4.44", 240, 1), "Aktualisierung: FASSUNG ist „%s“" % fassung())
    # The finish screen follows the last step.
    time.sleep(2)
    sieh(f, "aktualisiert")
    s = Bildschirm(f, "fertig")
    s.klicke(s["Schliessen"])
    pruefe(f.ende() == 0, "Aktualisierung: Ausgang nicht 0")


def entfernen():
    """The uninstall entry's command, as the system's settings run it: the removal screen,
    the check box and "Entfernen" clicked; the program folder and the entry go, the letters
    stay."""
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
    f.x_fenster()
    time.sleep(1)
    vorher = sieh(f, "entfernen")
    s = Bildschirm(f, "entfernen")
    s.klicke(s["Auch meine Fälle …"])
    angehakt = neues_bild(f, vorher, 10, "der Haken setzt sich nicht")
    angehakt.png(bilder / "entfernen_angehakt.png")
    s.klicke(s["Entfernen"])
    muss(warte_bis(lambda: not reg(uninstall)[0] and not (app / "FASSUNG").exists(), 120, 1),
         "Entfernen: Eintrag oder Programm bleiben")
    time.sleep(2)
    sieh(f, "entfernt")
    s = Bildschirm(f, "entfernt")
    s.klicke(s["Schliessen"])
    pruefe(f.ende() == 0, "Entfernen: Ausgang nicht 0")
    pruefe(not app.exists() or not any(app.iterdir()), "Entfernen: der Programmordner bleibt: %s" %
           (list(app.iterdir()) if app.exists() else ""))
    pruefe((basis / "Briefe").is_dir(), "Entfernen: Briefordner weg")


# ---- the long walk, read through UI Automation -------------------------------------------------
# Wine 8's client gives names and focus but no rectangles, and now and then no answer for
# minutes: this walk runs only on request (FENSTERTEST_NUR=weg), never in the CTest run.

def seite(f):
    """The wizard's step header, "Schritt n von m: Titel", or ""."""
    for e in f.elemente():
        if e.name.startswith("Schritt ") and " von " in e.name:
            return e.name.split(": ", 1)[1]
    return ""


def warte_auf_seite(f, titel, sekunden=20):
    muss(warte_bis(lambda: seite(f) == titel, sekunden), "Seite „%s“ erwartet, zu sehen „%s“" % (titel, seite(f)))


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


def erkunde(f, name):
    """Photographs the screen and prints what UI Automation sees on it."""
    f.foto(name)
    print("--- %s: %s" % (name, [(e.name[:40], e.art) for e in f.elemente() if e.name]), flush=True)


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


if __name__ == "__main__":
    schriften()
    laeufe = [ohne_argumente, gehaltene_eingabetaste, still_installieren, aktualisierung, entfernen]
    nur = os.environ.get("FENSTERTEST_NUR")
    if nur:
        laeufe = [l for l in laeufe + [weg] if l.__name__ in nur.split(",")]
        if weg in laeufe:
            laeufe.append(entfernen)
    for l in laeufe:
        anfang = time.monotonic()
        try:
            l()
        except Abbruch:
            # What follows builds on this run.
            if l in (still_installieren, weg):
                break
        finally:
            print("%s: %.0f s" % (l.__name__, time.monotonic() - anfang), flush=True)
            for f in laufendes:
                if f.prozess.poll() is None:
                    f.prozess.kill()
            laufendes.clear()
            subprocess.run(["wineserver", "-k"], capture_output=True)
            subprocess.run(["wineserver", "-w"], capture_output=True)
    print("%d Fehler" % len(fehler))
    sys.exit(1 if fehler else 0)
