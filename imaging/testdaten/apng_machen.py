#!/usr/bin/python3
"""Writes animated PNGs with every blend and disposal combination into the folder given."""
import sys
from pathlib import Path

from PIL import Image

ziel = Path(sys.argv[1])
ziel.mkdir(parents=True, exist_ok=True)


def bild(farbe, groesse=(24, 16), modus="RGBA"):
    b = Image.new(modus, groesse, farbe)
    # A diagonal of another colour, so offsets and clearing show.
    for i in range(min(groesse)):
        b.putpixel((i, i), (255, 255, 0, 200) if modus == "RGBA" else (255, 255, 0))
    return b


faelle = {
    "blend": dict(frames=[bild((0, 0, 255, 255)), bild((255, 0, 0, 128)), bild((0, 255, 0, 64))],
                  blend=[0, 1, 1], disposal=[0, 0, 0]),
    "dispose_clear": dict(frames=[bild((0, 0, 255, 255)), bild((255, 0, 0, 128)), bild((0, 255, 0, 200))],
                          blend=[0, 1, 1], disposal=[1, 1, 0]),
    "dispose_previous": dict(frames=[bild((10, 20, 30, 255)), bild((255, 0, 0, 128)), bild((0, 255, 0, 77))],
                             blend=[1, 1, 1], disposal=[0, 2, 2]),
    "transparent_start": dict(frames=[bild((255, 0, 0, 128)), bild((0, 0, 255, 128)), bild((9, 9, 9, 0))],
                              blend=[1, 1, 1], disposal=[0, 0, 0]),
    "rgb": dict(frames=[bild((0, 0, 255), modus="RGB"), bild((255, 0, 0), modus="RGB")],
                blend=[0, 0], disposal=[2, 0]),
}
for name, f in faelle.items():
    erstes, *rest = f["frames"]
    erstes.save(ziel / f"{name}.png", save_all=True, append_images=rest, duration=[40, 70, 100][: len(f["frames"])],
                loop=2, blend=f["blend"], disposal=f["disposal"])
    # The same with the default image outside the animation.
    vorschau = Image.new(erstes.mode, erstes.size, (128, 128, 128, 255) if erstes.mode == "RGBA" else (128, 128, 128))
    vorschau.save(ziel / f"{name}_default.png", save_all=True, append_images=f["frames"], default_image=True,
                  duration=[40, 70, 100, 130][: len(f["frames"]) + 1], loop=0, blend=[0] + f["blend"],
                  disposal=[0] + f["disposal"])
