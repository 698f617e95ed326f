#!/usr/bin/python3
"""Makes the comparison fixture orakel.txt from independent readers (run once, commit the result).

Needs Debian's adwaita-icon-theme, fonts-dejavu-core, python3-fonttools and python3-cairo.
Per path: its text, the segments fontTools' SVG path reader gives (its arcs converted by
the small converter below), the tight bounds of
fontTools' BoundsPen, and points with cairo's in_fill / in_stroke answers that hold in a
small neighbourhood (away from the edge band).
Lines:
  P <text>                      a path in the mini-language
  S <verbs> <numbers...>        the segments (M L Q C Z), points in order
  B x0 y0 x1 y1                 tight bounds (BoundsPen), or B - for no points
  F x y nonzero evenodd         fill answers
  K x y breite art treffer      stroke answers (art 0: miter join, flat cap; 1: round join, round cap)
"""
import glob
import math
import random
import re
import sys
import xml.etree.ElementTree as ET

import cairo
from fontTools.pens.basePen import BasePen
from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import RecordingPen
from fontTools.svgLib.path import parse_path
from fontTools.ttLib import TTFont


class Aufnahme(RecordingPen):
    """Records segments; elliptical arcs become cubics by the endpoint-to-centre conversion
    of the SVG arc notes, at most a quarter turn per piece."""

    def __init__(self):
        super().__init__()
        self.jetzt = (0.0, 0.0)

    def moveTo(self, p):
        super().moveTo(p); self.jetzt = p

    def lineTo(self, p):
        super().lineTo(p); self.jetzt = p

    def curveTo(self, *ps):
        super().curveTo(*ps); self.jetzt = ps[-1]

    def qCurveTo(self, *ps):
        super().qCurveTo(*ps); self.jetzt = ps[-1]

    def arcTo(self, rx, ry, drehung, gross, richtung, ziel):
        x1, y1 = self.jetzt
        x2, y2 = ziel
        rx, ry = abs(rx), abs(ry)
        if (x1, y1) == (x2, y2):
            return
        if rx == 0 or ry == 0:
            self.lineTo(ziel); return
        phi = drehung * math.pi / 180
        c, s = math.cos(phi), math.sin(phi)
        dx2, dy2 = (x1 - x2) / 2, (y1 - y2) / 2
        xs, ys = c * dx2 + s * dy2, -s * dx2 + c * dy2
        lam = xs * xs / (rx * rx) + ys * ys / (ry * ry)
        if lam > 1:
            f = math.sqrt(lam); rx *= f; ry *= f
        rx2, ry2 = rx * rx, ry * ry
        try:
            q = (rx2 * ry2 - rx2 * ys * ys - ry2 * xs * xs) / (rx2 * ys * ys + ry2 * xs * xs)
        except ZeroDivisionError:
            self.lineTo(ziel); return
        q = max(q, 0.0)
        k = math.sqrt(q)
        if bool(gross) == bool(richtung):
            k = -k
        cxs, cys = k * rx * ys / ry, -k * ry * xs / rx
        t1 = math.atan2((ys - cys) / ry, (xs - cxs) / rx)
        t2 = math.atan2((-ys - cys) / ry, (-xs - cxs) / rx)
        dt = t2 - t1
        if richtung and dt < 0:
            dt += 2 * math.pi
        elif not richtung and dt > 0:
            dt -= 2 * math.pi
        cx = c * cxs - s * cys + (x1 + x2) / 2
        cy = s * cxs + c * cys + (y1 + y2) / 2
        n = max(1, math.ceil(abs(dt) / (math.pi / 2) - 1e-9))
        d = dt / n
        h = 4.0 / 3.0 * math.tan(d / 4)
        E = lambda u, v: (cx + c * rx * u - s * ry * v, cy + s * rx * u + c * ry * v)
        for i in range(n):
            a = t1 + i * d
            b = a + d
            k1 = E(math.cos(a) - h * math.sin(a), math.sin(a) + h * math.cos(a))
            k2 = E(math.cos(b) + h * math.sin(b), math.sin(b) - h * math.cos(b))
            e = tuple(ziel) if i == n - 1 else E(math.cos(b), math.sin(b))
            self.curveTo(k1, k2, e)


def zahl(v):
    return "%.12g" % float(v)


class Glyphpfad(BasePen):
    """A glyph outline as path text with quadratic pieces."""

    def __init__(self, glyphs):
        super().__init__(glyphs)
        self.teile = []

    def _moveTo(self, p):
        self.teile.append("M%s %s" % (zahl(p[0]), zahl(p[1])))

    def _lineTo(self, p):
        self.teile.append("L%s %s" % (zahl(p[0]), zahl(p[1])))

    def _qCurveToOne(self, p1, p2):
        self.teile.append("Q%s %s %s %s" % tuple(zahl(v) for v in (*p1, *p2)))

    def _curveToOne(self, p1, p2, p3):
        self.teile.append("C%s %s %s %s %s %s" % tuple(zahl(v) for v in (*p1, *p2, *p3)))

    def _closePath(self):
        self.teile.append("Z")


def segmente(rec):
    verben, zahlen = [], []
    for op, args in rec.value:
        if op == "moveTo":
            verben.append("M")
        elif op == "lineTo":
            verben.append("L")
        elif op == "qCurveTo":
            assert len(args) == 2
            verben.append("Q")
        elif op == "curveTo":
            assert len(args) == 3
            verben.append("C")
        elif op in ("closePath", "endPath"):
            if op == "closePath":
                verben.append("Z")
            continue
        for p in args:
            zahlen += [p[0], p[1]]
    return verben, zahlen


def cairo_pfad(ctx, rec):
    ctx.new_path()
    cur = (0.0, 0.0)
    for op, args in rec.value:
        if op == "moveTo":
            ctx.move_to(*args[0]); cur = args[0]
        elif op == "lineTo":
            ctx.line_to(*args[0]); cur = args[0]
        elif op == "qCurveTo":
            (cx, cy), (x, y) = args
            ctx.curve_to(cur[0] + 2 / 3 * (cx - cur[0]), cur[1] + 2 / 3 * (cy - cur[1]),
                         x + 2 / 3 * (cx - x), y + 2 / 3 * (cy - y), x, y)
            cur = (x, y)
        elif op == "curveTo":
            ctx.curve_to(*args[0], *args[1], *args[2]); cur = args[2]
        elif op == "closePath":
            ctx.close_path()


def stabil(frage, x, y, band):
    a = frage(x, y)
    for dx, dy in ((band, 0), (-band, 0), (0, band), (0, -band), (band, band), (-band, -band), (band, -band), (-band, band)):
        if frage(x + dx, y + dy) != a:
            return None
    return a


def schreibe(aus, text, rec, zufall, proben, groesse):
    verben, zahlen = segmente(rec)
    aus.write("P " + text + "\n")
    aus.write("S " + "".join(verben) + " " + " ".join(zahl(v) for v in zahlen) + "\n")
    bp = BoundsPen(None)
    rec.replay(bp)
    if bp.bounds is None:
        aus.write("B -\n")
        return
    x0, y0, x1, y1 = bp.bounds
    aus.write("B %s %s %s %s\n" % tuple(zahl(v) for v in bp.bounds))
    if proben == 0:
        return
    flaeche = cairo.ImageSurface(cairo.FORMAT_A8, 1, 1)
    ctx = cairo.Context(flaeche)
    ctx.set_tolerance(groesse * 1e-5)
    cairo_pfad(ctx, rec)
    band = groesse * 0.01
    rand = groesse * 0.1
    def fuell(regel):
        def f(x, y):
            ctx.set_fill_rule(regel)
            return ctx.in_fill(x, y)
        return f
    nz, eo = fuell(cairo.FILL_RULE_WINDING), fuell(cairo.FILL_RULE_EVEN_ODD)
    for _ in range(proben):
        x = zufall.uniform(x0 - rand, x1 + rand)
        y = zufall.uniform(y0 - rand, y1 + rand)
        a, b = stabil(nz, x, y, band), stabil(eo, x, y, band)
        if a is not None and b is not None:
            aus.write("F %s %s %d %d\n" % (zahl(x), zahl(y), a, b))
    for art, (join, cap) in enumerate(((cairo.LINE_JOIN_MITER, cairo.LINE_CAP_BUTT),
                                       (cairo.LINE_JOIN_ROUND, cairo.LINE_CAP_ROUND))):
        breite = groesse * 0.08
        ctx.set_line_width(breite)
        ctx.set_line_join(join)
        ctx.set_line_cap(cap)
        ctx.set_miter_limit(10)
        for _ in range(proben):
            x = zufall.uniform(x0 - rand, x1 + rand)
            y = zufall.uniform(y0 - rand, y1 + rand)
            t = stabil(lambda u, v: ctx.in_stroke(u, v), x, y, band)
            if t is not None:
                aus.write("K %s %s %s %d %d\n" % (zahl(x), zahl(y), zahl(breite), art, t))


def main(ziel):
    zufall = random.Random(14)
    gesehen = set()
    pfade = []
    for datei in sorted(glob.glob("/usr/share/icons/Adwaita/**/*.svg", recursive=True)):
        for el in ET.parse(datei).iter():
            if el.tag.endswith("}path") or el.tag == "path":
                d = el.get("d")
                if d and d not in gesehen:
                    gesehen.add(d)
                    pfade.append(" ".join(d.split()))
    with open(ziel, "w") as aus:
        for i, d in enumerate(pfade):
            if i % 8:
                continue  # a sample: the test reads every path of the installed theme itself
            rec = Aufnahme()
            parse_path(d, rec)
            schreibe(aus, d, rec, zufall, 12, 16.0)
        font = TTFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
        glyphs = font.getGlyphSet()
        namen = [n for n in font.getGlyphOrder()]
        for n in namen[:: max(1, len(namen) // 40)]:
            gp = Glyphpfad(glyphs)
            glyphs[n].draw(gp)
            if not gp.teile:
                continue
            text = " ".join(gp.teile)
            rec = RecordingPen()
            parse_path(text, rec)
            schreibe(aus, text, rec, zufall, 4, 2048.0)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "orakel.txt")
