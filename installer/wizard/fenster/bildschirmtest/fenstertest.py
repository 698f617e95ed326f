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
letters stay. With FENSTERTEST_NUR=weg instead: the long walk through every set-up page to an
install, then the same removal. elementort.exe only tells on a failure what UI Automation saw."""

import json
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
treiber.bildschirm_fuer(dpi)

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

    def fokus(self):
        xdotool("windowfocus", "--sync", self.x_fenster())

    def taste(self, *tasten):
        self.fokus()
        xdotool("key", "--clearmodifiers", *tasten)

    def tippe(self, text):
        self.fokus()
        xdotool("type", "--delay", "30", text)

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

    def __init__(self, f, art, hoechstens=8, nach_tab=False):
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
        if nach_tab:
            # Tab order, from the stop after the bottom right one: the wizard's last button ends
            # the round.
            letzter = max(range(len(stopps)), key=lambda i: (stopps[i].box[3], stopps[i].box[2])) if stopps else -1
            self.stopps = stopps[letzter + 1:] + stopps[:letzter + 1]
        else:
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


# ---- the long walk through every set-up page ---------------------------------------------------
# The probe build from the welcome screen through the 18 pages to the install, clicks and keys
# only, read from the pictures as the runs above read theirs. "Weiter" and "Zurück" are found once
# by a Tab round and clicked there on every page; a page change is the window's top band (the
# step header) changing; a page seen again has the band it had the first time.

# The pages in the wizard's order (the pictures' numbers).
SEITEN = ["programmordner", "briefordner", "port", "ki", "api_schluessel", "ollama", "tesseract", "lesemodell",
          "textmodell", "claude_code", "autostart", "verknuepfungen", "land", "bundesland", "sprachen", "gruppen",
          "kennwort", "zusammenfassung"]
# The stops of the pages with something to do, in Tab order: a disabled button is none, an
# option group one (its chosen option).
STOPPS.update({
    "programmordner": ["Programmordner", "Ordner wählen …", "Weiter"],
    "briefordner": ["Briefordner", "Ordner wählen …", "Zurück", "Weiter"],
    "port": ["Port", "Zurück", "Weiter"],
    "ki": ["Claude mit Abo", "Zurück", "Weiter"],
    "tesseract": ["Tesseract einrichten", "Zurück", "Weiter"],
    "claude_code": ["Claude Code einrichten", "Zurück", "Weiter"],
    "land": ["Schweiz", "Zurück", "Weiter"],
    # "Weiter" stays off until a state is chosen.
    "bundesland": ["Bundesland", "Zurück"],
    "gruppen": [g + t for g in ("Steuern", "Gerichtsfälle") for t in ("", ": Ordner", ": Ordner …", ": Entfernen")] +
               ["Gruppe hinzufügen", "Zurück", "Weiter"],
    "kennwort": ["Kennwort", "Wiederholen", "Zurück", "Weiter"],
    "zusammenfassung": ["Zurück", "Installieren"],
})
# The header's text is drawn the same each time: a changed pixel there is a changed page.
BANDRAUSCHEN = 10
KENNWORT = "Fenster-Probe-7"
protokoll = prefix / "drive_c" / "users" / os.environ.get("USER", "root") / "Temp" / "fristwerk-installer.log"


def mitte(box, bild):
    links, oben, rechts, unten = box
    return bild.x + (links + rechts) // 2, bild.y + (oben + unten) // 2


def klick(ort):
    xdotool("mousemove", *ort)
    time.sleep(0.1)
    xdotool("click", "1")
    time.sleep(0.3)
    park()


class Weg:
    def __init__(self, f):
        self.f = f
        self.baender = {}
        self.weiter = self.zurueck = None
        self.knopfhoehe = 0

    @staticmethod
    def band(bild):
        """The top rows of the window, with the step header."""
        h = bild.h * 15 // 100
        return Bild(bild.x, bild.y, bild.b, h, bild.n, bild.zeilen[:h])

    def seite(self, name):
        """The page now shown is `name`: its picture on the first visit, its first band on every
        other."""
        bild = stehendes_bild(self.f)
        band = self.band(bild)
        if name in self.baender:
            muss(band.abweichend(self.baender[name]) <= BANDRAUSCHEN, "nicht zurück auf der Seite „%s“ (%d Pixel "
                 "anders)" % (name, band.abweichend(self.baender[name])))
        else:
            muss(all(band.abweichend(b) > BANDRAUSCHEN for b in self.baender.values()),
                 "die Seite „%s“ zeigt den Kopf einer früheren" % name)
            self.baender[name] = band
            bild.png(bilder / ("weg_%02d_%s.png" % (SEITEN.index(name) + 1, name)))
        return bild

    def blaettere(self, ort, wohin, knopf):
        """A click on the button at `ort`, and the page that follows."""
        alt = self.band(aufnahme(self.f))
        klick(ort)
        muss(warte_bis(lambda: self.band(aufnahme(self.f)).abweichend(alt) > BANDRAUSCHEN, 30, 0.3),
             "„%s“ führt nicht auf die Seite „%s“" % (knopf, wohin))
        return self.seite(wohin)

    def vor(self, wohin):
        return self.blaettere(self.weiter, wohin, "Weiter")

    def zurueck_auf(self, wohin):
        return self.blaettere(self.zurueck, wohin, "Zurück")

    def feld(self, stopp):
        """The middle of a text box, whose focus visual is only its lower edge: half a button's
        height above it."""
        links, oben, rechts, unten = stopp.box
        return stopp.bild.x + (links + rechts) // 2, stopp.bild.y + unten - self.knopfhoehe // 2 + 2

    def stopps(self, name, hoechstens=8):
        return Bildschirm(self.f, name, hoechstens, nach_tab=True)

    def aendert(self, tun, text):
        """Does something that must change the window, and returns the picture after it."""
        vorher = stehendes_bild(self.f, ruhe=0.5)
        tun()
        return neues_bild(self.f, vorher, 15, text)

    def schreibe(self, ort, text, was):
        """A click into a text box, all of it selected, the text typed: the typing itself must
        show, not only the focus the click moved."""
        klick(ort)

        def tun():
            self.f.taste("ctrl+a")
            self.f.tippe(text)
        return self.aendert(tun, "Tippen in „%s“ ändert nichts" % was)


def ordnerdialog(f, knopf, titel, pfad):
    """The system's folder dialog from the page's button: the path typed into its file-name field,
    Enter."""
    klick(knopf)
    ids = warte_bis(lambda: xdotool("search", "--name", "^" + titel + "$").split(), 30)
    muss(ids, "kein Ordnerdialog „%s“" % titel)
    time.sleep(1.5)
    xdotool("windowfocus", "--sync", ids[-1])
    xdotool("type", "--delay", "30", pfad)
    time.sleep(0.5)
    subprocess.run(["import", "-window", "root", str(bilder / "weg_ordnerdialog.png")], capture_output=True,
                   timeout=30)
    xdotool("key", "Return")
    muss(warte_bis(lambda: not xdotool("search", "--name", "^" + titel + "$").split(), 20),
         "der Ordnerdialog bleibt offen")


def weg():
    """The probe build through every page of the wizard: each AI path's own pages and back, the
    folder dialog once, a port, Germany and Bavaria, a third group, a password; Tesseract and
    Claude Code unticked, no local model. The install from the probe's package is read in the
    version file, einstellungen.env, the install log and the set-up file the service stand-in
    took in."""
    port = freier_port()
    quelle.biete_paket("2.4.43")
    quelle.einrichtungen.pop(app, None)
    protokoll_vorher = protokoll.stat().st_size if protokoll.exists() else 0
    f = Fenster(probe_exe, "--programmordner", app_win, "--quelle", quelle.adresse)
    f.x_fenster()
    time.sleep(1)
    willkommen = sieh(f, "weg_00_willkommen")
    s = Bildschirm(f, "willkommen")
    s.klicke(s["Los"])
    neues_bild(f, willkommen, text="„Los“ öffnet den Assistenten nicht")
    w = Weg(f)
    w.seite("programmordner")
    s = w.stopps("programmordner")
    w.weiter = s["Weiter"].mitte
    w.knopfhoehe = s["Weiter"].box[3] - s["Weiter"].box[1]
    w.vor("briefordner")
    s = w.stopps("briefordner")
    muss(s["Weiter"].mitte == w.weiter, "„Weiter“ steht auf der zweiten Seite anderswo")
    w.zurueck = s["Zurück"].mitte
    w.aendert(lambda: ordnerdialog(f, s["Ordner wählen …"].mitte, "Briefordner wählen", briefe_win),
              "der Ordner aus dem Dialog kommt nicht ins Feld").png(bilder / "weg_02_briefordner_gewaehlt.png")

    w.vor("port")
    s = w.stopps("port")
    w.schreibe(w.feld(s["Port"]), str(port), "Port").png(bilder / "weg_03_port_getippt.png")

    # The AI page: the options found by the arrow keys (each takes the focus and is chosen),
    # then each other path clicked once for the pages only it shows.
    w.vor("ki")
    s = w.stopps("ki")
    s.fokussiere(s["Claude mit Abo"])
    vorher = stehendes_bild(f, ruhe=0.5)
    optionen = [s["Claude mit Abo"].mitte]
    for _ in range(3):
        f.taste("Down")
        nachher = neues_bild(f, vorher, 10, "die Pfeiltaste wählt keine andere KI")
        box = nachher.dunkler_als(vorher)
        muss(box, "die gewählte KI zeigt keinen Fokusrahmen")
        optionen.append(mitte(box, nachher))
        vorher = nachher
    print("KI-Optionen bei", optionen, flush=True)
    muss(len(set(optionen)) == 4 and optionen == sorted(optionen, key=lambda o: o[1]),
         "die vier KI-Wege stehen nicht untereinander: %s" % optionen)
    claude, api, ollama, lokal = optionen
    w.aendert(lambda: klick(api), "ein Klick wählt den API-Schlüssel nicht")
    w.vor("api_schluessel")
    w.zurueck_auf("ki")
    w.aendert(lambda: klick(ollama), "ein Klick wählt Ollama nicht")
    w.vor("ollama")
    w.zurueck_auf("ki")
    w.aendert(lambda: klick(lokal), "ein Klick wählt das lokale Modell nicht")
    for seite in ("tesseract", "lesemodell", "textmodell"):
        w.vor(seite)
    for seite in ("lesemodell", "tesseract", "ki"):
        w.zurueck_auf(seite)
    w.aendert(lambda: klick(claude), "ein Klick wählt Claude nicht")

    w.vor("tesseract")
    s = w.stopps("tesseract")
    w.aendert(lambda: s.klicke(s["Tesseract einrichten"]), "der Haken bei Tesseract geht nicht weg") \
        .png(bilder / "weg_07_tesseract_aus.png")
    # The reading model stays off, as it starts.
    w.vor("lesemodell")
    w.vor("claude_code")
    s = w.stopps("claude_code")
    w.aendert(lambda: s.klicke(s["Claude Code einrichten"]), "der Haken bei Claude Code geht nicht weg") \
        .png(bilder / "weg_10_claude_code_aus.png")
    w.vor("autostart")
    w.vor("verknuepfungen")
    w.vor("land")
    s = w.stopps("land")
    s.fokussiere(s["Schweiz"])
    w.aendert(lambda: f.taste("Down"), "die Pfeiltaste wählt Deutschland nicht").png(bilder / "weg_13_land_de.png")
    w.vor("bundesland")
    s = w.stopps("bundesland")
    s.fokussiere(s["Bundesland"])
    # Sorted by code: BB, BE, BW, BY.
    w.aendert(lambda: f.taste("Home", "Down", "Down", "Down"), "kein Bundesland gewählt") \
        .png(bilder / "weg_14_bundesland_by.png")
    w.vor("sprachen")
    w.vor("gruppen")
    s = w.stopps("gruppen", 14)
    w.aendert(lambda: s.klicke(s["Gruppe hinzufügen"]), "„Gruppe hinzufügen“ fügt keine Zeile an")
    # The new row lies below the two as the second below the first, its boxes at the height of
    # its buttons (a text box's focus visual is only its lower edge).
    def neu(name):
        erste, zweite = s["Steuern: Ordner …"].mitte[1], s["Gerichtsfälle: Ordner …"].mitte[1]
        return s["Gerichtsfälle" + name].mitte[0], 2 * zweite - erste
    w.schreibe(neu(""), "Miete", "den Namen der neuen Gruppe")
    w.schreibe(neu(": Ordner"), "C:\\fristwerk-fenster\\Post\\Steuern", "die Ordner der neuen Gruppe") \
        .png(bilder / "weg_16_gruppen_miete.png")
    w.vor("kennwort")
    s = w.stopps("kennwort")
    w.schreibe(w.feld(s["Kennwort"]), KENNWORT, "Kennwort")
    w.schreibe(w.feld(s["Wiederholen"]), KENNWORT, "Wiederholen").png(bilder / "weg_17_kennwort_getippt.png")
    zusammenfassung = w.vor("zusammenfassung")
    s = w.stopps("zusammenfassung")
    muss(s["Zurück"].mitte[1] == w.zurueck[1], "„Zurück“ steht auf der Zusammenfassung nicht in der Zeile der Knöpfe")
    s.klicke(s["Installieren"])
    neues_bild(f, zusammenfassung, 30, "„Installieren“ beginnt nichts")
    muss(warte_bis(lambda: fassung() == "2.4.43", 240, 1), "Weg: FASSUNG ist „%s“" % fassung())
    time.sleep(2)
    sieh(f, "weg_19_fertig")
    s = Bildschirm(f, "fertig")
    s.klicke(s["Schliessen"])
    pruefe(f.ende() == 0, "Weg: Ausgang nicht 0")

    env = (app / "einstellungen.env").read_text("utf-8", "replace") if (app / "einstellungen.env").exists() else ""
    for zeile in ("FWK_PORT=%d" % port, "FWK_BRIEFE=" + briefe_win, "FWK_LAND=DE", "FWK_KANTON=BY",
                  "FWK_KI_HAUPT=abo:claude", "FWK_OCR_SPRACHEN=de"):
        pruefe(zeile in env.splitlines(), "Weg: einstellungen.env ohne „%s“:\n%s" % (zeile, env))
    pruefe((basis / "Briefe" / "NewDokument").is_dir(), "Weg: der Briefordner aus dem Dialog ist nicht eingerichtet")
    text = protokoll.read_bytes()[protokoll_vorher:].decode("utf-8", "replace") if protokoll.exists() else ""
    for schritt in ("Tesseract", "Lokales Lesemodell", "Lokales Textmodell", "Claude Code"):
        pruefe("] %s: übersprungen – Nicht gewählt." % schritt in text, "Weg: im Protokoll ist „%s“ nicht als nicht gewählt übersprungen:\n%s" % (schritt, text[-3000:]))
    einrichtung = quelle.einrichtungen.get(app)
    muss(einrichtung, "Weg: der Dienst bekam keine einrichtung.json")
    angaben = json.loads(einrichtung.decode("utf-8"))
    gruppen = [(g["name"], g["ordner"]) for g in angaben.get("gruppen", [])]
    pruefe(gruppen == [("Steuern", []), ("Gerichtsfälle", []), ("Miete", ["C:\\fristwerk-fenster\\Post\\Steuern"])],
           "Weg: die Gruppen der Einrichtung: %s" % gruppen)
    hash_ = angaben.get("kennwortHash", "")
    pruefe(hash_.startswith("argon2id$v=19$") and len(hash_) == 99, "Weg: kein Kennwort-Hash: %r" % hash_)
    pruefe(KENNWORT.encode() not in einrichtung and KENNWORT not in env, "Weg: das Kennwort steht im Klartext da")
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
