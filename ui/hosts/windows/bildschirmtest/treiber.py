#!/usr/bin/python3
"""Linux side of the screen tests: runs the Windows test binary under Wine and carries out what it
asks for through files in a handover folder (screenshots with xwd, input with xdotool, key
repeat with xset, the clipboard read and set with xclip), because a Wine process cannot wait for
a Linux program it starts. Every wait is bounded.

Usage: treiber.py [--dpi N] <wine-lauf> <test.exe> <folder> [gtest arguments...]
With a DPI other than 96 the run uses a copy of the Wine prefix whose LogPixels is N (Wine cannot
change the DPI of a running session).
The binary writes schritt-N.json, the driver answers antwort-N.json; ende.json ends the run."""

import json
import os
import shutil
import struct
import subprocess
import sys
import time
import zlib

GESAMT = 120  # seconds for one whole run
SCHRITT = 60  # seconds for one step of the binary


def schreibe(ordner, name, daten):
    tmp = os.path.join(ordner, name + ".tmp")
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(daten, f)
    os.replace(tmp, os.path.join(ordner, name))


def lies_xwd(daten):
    """Reader of an xwd dump of a 24/32-bit screen: size and a function giving (r, g, b) of a
    pixel."""
    kopf = struct.unpack(">25I", daten[:100])
    kopflaenge, _, format_, _, breite, hoehe = kopf[:6]
    byteorder, bpp, zeilenbytes = kopf[7], kopf[11], kopf[12]
    masken = kopf[14], kopf[15], kopf[16]
    farben = kopf[19]
    # While Wine runs, xwd packs the pixels into 24 bits (rows keep their 32-bit length).
    if format_ != 2 or bpp not in (24, 32):
        raise ValueError(f"xwd-Format {format_} mit {bpp} Bit je Pixel wird nicht gelesen")
    pixelbytes = bpp // 8
    start = kopflaenge + farben * 12
    ordnung = "<" if byteorder == 0 else ">"

    def verschiebung(maske):
        s = 0
        while maske and not (maske >> s) & 1:
            s += 1
        return s

    (rm, gm, bm) = masken
    rs, gs, bs = verschiebung(rm), verschiebung(gm), verschiebung(bm)

    def zeile(y, x0, w):
        """The pixels x0 … x0+w−1 of row y; outside the screen black."""
        aus = []
        for x in range(x0, x0 + w):
            if 0 <= x < breite and 0 <= y < hoehe:
                i = start + y * zeilenbytes + x * pixelbytes
                roh = daten[i:i + pixelbytes]
                p = int.from_bytes(roh, "little" if ordnung == "<" else "big")
                aus.append(((p & rm) >> rs, (p & gm) >> gs, (p & bm) >> bs))
            else:
                aus.append((0, 0, 0))
        return aus

    return breite, hoehe, zeile


def schreibe_png(pfad, breite, hoehe, rgb_zeilen):
    roh = b"".join(b"\x00" + bytes(z) for z in rgb_zeilen)

    def block(art, inhalt):
        return (struct.pack(">I", len(inhalt)) + art + inhalt +
                struct.pack(">I", zlib.crc32(art + inhalt) & 0xFFFFFFFF))

    with open(pfad, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(block(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe, 8, 2, 0, 0, 0)))
        f.write(block(b"IDAT", zlib.compress(roh, 6)))
        f.write(block(b"IEND", b""))


def foto(schritt, ordner):
    """Compares the screen rectangle with the expected BGRA pixels (opaque, so premultiplied
    equals straight) and keeps both as PNG in the folder."""
    aus = subprocess.run(["xwd", "-root", "-silent"], capture_output=True, timeout=20, check=True).stdout
    _, _, zeile = lies_xwd(aus)
    x0, y0, w, h = schritt["x"], schritt["y"], schritt["w"], schritt["h"]
    with open(os.path.join(ordner, schritt["erwartet"]), "rb") as f:
        erwartet = f.read()
    if len(erwartet) != w * h * 4:
        return {"gleich": False, "fehler": "erwartete Pixel passen nicht zur Größe"}
    hoechste, abweichend = 0, 0
    bild, soll = [], []
    for y in range(h):
        ist = zeile(y0 + y, x0, w)
        reihe, sollreihe = bytearray(), bytearray()
        for x, (r, g, b) in enumerate(ist):
            i = (y * w + x) * 4
            eb, eg, er = erwartet[i], erwartet[i + 1], erwartet[i + 2]
            d = max(abs(r - er), abs(g - eg), abs(b - eb))
            hoechste = max(hoechste, d)
            if d > 1:
                abweichend += 1
            reihe += bytes((r, g, b))
            sollreihe += bytes((er, eg, eb))
        bild.append(reihe)
        soll.append(sollreihe)
    name = schritt.get("name", "foto")
    schreibe_png(os.path.join(ordner, name + "-bildschirm.png"), w, h, bild)
    schreibe_png(os.path.join(ordner, name + "-erwartet.png"), w, h, soll)
    return {"gleich": abweichend == 0, "hoechste": hoechste, "abweichend": abweichend}


def fenster_id(titel):
    ende = time.monotonic() + 10
    while time.monotonic() < ende:
        r = subprocess.run(["xdotool", "search", "--name", "^" + titel + "$"], capture_output=True,
                           text=True, timeout=10)
        ids = r.stdout.split()
        if ids:
            return ids[-1]
        time.sleep(0.1)
    raise RuntimeError(f"kein X-Fenster mit dem Titel {titel}")


def xdotool(schritt):
    args = []
    for a in schritt["args"]:
        if isinstance(a, str) and a.startswith("{fenster:") and a.endswith("}"):
            a = fenster_id(a[len("{fenster:"):-1])
        args.append(str(a))
    r = subprocess.run(["xdotool"] + args, capture_output=True, text=True, timeout=20)
    return {"rc": r.returncode, "aus": r.stdout, "fehler": r.stderr}


def tastenwiederholung(an):
    """The X server's key repeat, which scripts/xvfb starts switched off (-r)."""
    if not shutil.which("xset"):
        return {"fehler": "xset fehlt"}
    r = subprocess.run(["xset", "r", "on" if an else "off"], capture_output=True, text=True, timeout=10)
    return {"rc": r.returncode, "fehler": r.stderr}


def ablage():
    """The text of the X clipboard, which Wine serves for the window that copied."""
    if not shutil.which("xclip"):
        return {"fehler": "xclip fehlt"}
    r = subprocess.run(["xclip", "-selection", "clipboard", "-o"], capture_output=True, timeout=10)
    return {"rc": r.returncode, "text": r.stdout.decode("utf-8", "replace")}


def setze_ablage(text):
    """Puts the text on the X clipboard. xclip stays behind to serve it until another program
    takes the clipboard; its output goes nowhere, so that the call returns once it has read."""
    if not shutil.which("xclip"):
        return {"fehler": "xclip fehlt"}
    r = subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode("utf-8"),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
    return {"rc": r.returncode}


def bildschirm_fuer(dpi):
    """Each DPI has a display of its own (scripts/xvfb), beside its own prefix: the two sets of
    screen tests run side by side."""
    eigener = os.environ.get(f"VARNEK_DISPLAY_{dpi}")
    if dpi != 96 and eigener:
        os.environ["DISPLAY"] = eigener


def praefix_mit_dpi(dpi):
    basis = os.environ.get("WINEPREFIX") or os.environ.get("VARNEK_WINEPREFIX") or "/tmp/varnek-wine"
    if dpi == 96:
        return basis
    ziel = f"{basis}-{dpi}"
    if not os.path.exists(os.path.join(ziel, "system.reg")):
        shutil.rmtree(ziel, ignore_errors=True)

        def verknuepfe(quelle, ziel_):
            # The system files only get read: links spare copying the whole prefix.
            try:
                os.link(quelle, ziel_)
            except OSError:
                shutil.copy2(quelle, ziel_)

        os.makedirs(ziel)
        for name in os.listdir(basis):
            q, z = os.path.join(basis, name), os.path.join(ziel, name)
            if name == "drive_c":
                shutil.copytree(q, z, symlinks=True, copy_function=verknuepfe)
            elif os.path.isdir(q) and not os.path.islink(q):
                shutil.copytree(q, z, symlinks=True)
            elif os.path.islink(q):
                os.symlink(os.readlink(q), z)
            else:
                shutil.copy2(q, z)
        env = dict(os.environ, WINEPREFIX=ziel, WINEDEBUG="-all")
        subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                        "REG_DWORD", "/d", str(dpi), "/f"], env=env, capture_output=True, timeout=120,
                       check=True)
        subprocess.run(["wineserver", "-w"], env=env, timeout=120)
    return ziel


def main():
    argumente = sys.argv[1:]
    dpi = 96
    if argumente[:1] == ["--dpi"]:
        dpi = int(argumente[1])
        argumente = argumente[2:]
    lauf, exe, ordner = argumente[0], argumente[1], argumente[2]
    bildschirm_fuer(dpi)
    if not os.environ.get("DISPLAY") or not shutil.which("xdotool") or not shutil.which("xwd"):
        print("Kein Bildschirm oder kein xdotool/xwd: die Bildschirmtests entfallen.")
        return 0
    praefix = praefix_mit_dpi(dpi)
    # Wine shows window states and typed characters through X without a window manager, and on a
    # busy machine that sometimes comes late or not at all: a failed run is tried again, twice at
    # most. A fault of ours fails every run.
    for versuch in range(3):
        code = einmal(lauf, exe, argumente[3:], ordner, praefix, dpi)
        if code == 0:
            return 0
        if versuch < 2:
            print(f"Der Bildschirmlauf endete mit {code}; neuer Versuch.", file=sys.stderr)
    return code


def bediene(prozess, ordner, fuehre_aus, gesamt=GESAMT, schritt_zeit=SCHRITT):
    """Answers the binary's steps (schritt-N.json → antwort-N.json) until it ends; its exit code,
    or 1 when it stays silent too long (then it is killed)."""
    ende = time.monotonic() + gesamt
    n = 1
    letzter = time.monotonic()
    while True:
        if prozess.poll() is not None:
            return prozess.returncode
        if time.monotonic() > ende or time.monotonic() - letzter > schritt_zeit:
            print("Zeit abgelaufen: der Testlauf antwortet nicht.", file=sys.stderr)
            prozess.kill()
            return 1
        pfad = os.path.join(ordner, f"schritt-{n}.json")
        if not os.path.exists(pfad):
            time.sleep(0.02)
            continue
        with open(pfad, encoding="utf-8") as f:
            schritt = json.load(f)
        try:
            antwort = fuehre_aus(schritt)
        except Exception as e:  # the binary reports it as a failed step
            antwort = {"fehler": str(e)}
        schreibe(ordner, f"antwort-{n}.json", antwort)
        n += 1
        letzter = time.monotonic()


def einmal(lauf, exe, rest, ordner, praefix, dpi):
    shutil.rmtree(ordner, ignore_errors=True)
    os.makedirs(ordner)
    env = dict(os.environ, VARNEK_TREIBER=ordner, WINEPREFIX=praefix, VARNEK_DPI=str(dpi))
    prozess = subprocess.Popen([lauf, exe] + rest, env=env)
    wiederholung = [False]

    def fuehre_aus(schritt):
        if schritt["aktion"] == "foto":
            return foto(schritt, ordner)
        if schritt["aktion"] == "xdotool":
            return xdotool(schritt)
        if schritt["aktion"] == "ablage":
            return ablage()
        if schritt["aktion"] == "setze_ablage":
            return setze_ablage(str(schritt.get("text", "")))
        if schritt["aktion"] == "tastenwiederholung":
            wiederholung[0] = bool(schritt.get("an"))
            return tastenwiederholung(wiederholung[0])
        if schritt["aktion"] == "warte":
            time.sleep(min(float(schritt.get("sekunden", 0.2)), 5))
            return {}
        return {"fehler": "unbekannte Aktion " + str(schritt["aktion"])}

    try:
        return bediene(prozess, ordner, fuehre_aus)
    finally:
        # A binary that ended while holding keys leaves the next one the quiet screen.
        if wiederholung[0]:
            tastenwiederholung(False)
        if prozess.poll() is None:
            try:
                prozess.wait(timeout=30)
            except subprocess.TimeoutExpired:
                prozess.kill()


if __name__ == "__main__":
    sys.exit(main())
