#!/usr/bin/python3
"""Writes WebP files made by cwebp, img2webp, gif2webp and webpmux from Adwaita icons into the
folder given, each with the reference decoding as PAM beside it: dwebp -pam for lossless,
dwebp -nofancy -pam for lossy stills, Pillow for every frame of an animation. The list of cases
goes into "faelle.tsv": name, kind (still or anim), number of frames."""
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image

ziel = Path(sys.argv[1])
if ziel.exists():
    shutil.rmtree(ziel)
ziel.mkdir(parents=True)
adwaita = Path("/usr/share/icons/Adwaita")
faelle = []


def lauf(*befehl):
    subprocess.run([str(b) for b in befehl], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def schreibe_pam(bild, datei):
    bild = bild.convert("RGBA")
    kopf = f"P7\nWIDTH {bild.width}\nHEIGHT {bild.height}\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"
    datei.write_bytes(kopf.encode() + bild.tobytes())


def still(name, quelle, *optionen, lossy=True):
    webp = ziel / f"{name}.webp"
    lauf("cwebp", "-quiet", *optionen, quelle, "-o", webp)
    lauf("dwebp", "-quiet", *(["-nofancy"] if lossy else []), "-pam", webp, "-o", ziel / f"{name}.pam")
    faelle.append((name, "still", 1))


# Sources: icons of several sizes, one cut to odd sizes, and a large one.
quellen = {
    "ordner48": adwaita / "48x48/places/folder.png",
    "bild24": adwaita / "24x24/places/folder-pictures.png",
    "bild256": adwaita / "256x256/status/user-trash-full.png",
}
ungerade = ziel / "ungerade.png"
Image.open(quellen["bild256"]).convert("RGBA").crop((13, 21, 13 + 37, 21 + 29)).save(ungerade)
quellen["ungerade"] = ungerade
gross = ziel / "gross.png"
Image.open(adwaita / "512x512/places/folder-pictures.png").convert("RGBA").save(gross)
quellen["gross"] = gross

for n, q in quellen.items():
    still(f"ll_{n}", q, "-lossless", "-exact", lossy=False)
still("ll_bild256_q0", quellen["bild256"], "-lossless", "-q", "0", "-m", "0", lossy=False)
still("ll_bild256_z9", quellen["bild256"], "-z", "9", lossy=False)
still("ll_ordner48_z0", quellen["ordner48"], "-z", "0", "-exact", lossy=False)
still("ll_ungerade_palette", quellen["ungerade"], "-lossless", "-exact", "-near_lossless", "40", lossy=False)

for n in ("ordner48", "ungerade", "bild256", "gross"):
    still(f"vp8_{n}_q75", quellen[n], "-q", "75", "-noalpha")
still("vp8_bild256_q5", quellen["bild256"], "-q", "5", "-noalpha")
still("vp8_bild256_q100", quellen["bild256"], "-q", "100", "-noalpha")
still("vp8_bild256_seg1", quellen["bild256"], "-q", "40", "-segments", "1", "-noalpha")
still("vp8_bild256_sns100", quellen["bild256"], "-q", "40", "-sns", "100", "-segments", "4", "-noalpha")
still("vp8_bild256_f0", quellen["bild256"], "-q", "40", "-f", "0", "-noalpha")
still("vp8_bild256_f100", quellen["bild256"], "-q", "40", "-f", "100", "-sharpness", "7", "-noalpha")
still("vp8_bild256_nostrong", quellen["bild256"], "-q", "40", "-nostrong", "-sharpness", "3", "-noalpha")
still("vp8_bild256_simple", quellen["bild256"], "-q", "30", "-f", "60", "-nostrong", "-noalpha", "-af")
still("vp8_gross_part", quellen["gross"], "-q", "60", "-partition_limit", "100", "-noalpha")
for methode in ("0", "1"):
    for filt in ("none", "fast", "best"):
        still(f"alph_m{methode}_{filt}", quellen["bild256"], "-q", "50", "-alpha_method", methode, "-alpha_filter",
              filt, "-exact")
still("alph_ungerade", quellen["ungerade"], "-q", "50", "-alpha_q", "50")


def rahmen(farbe, groesse=(24, 16)):
    b = Image.new("RGBA", groesse, farbe)
    for i in range(min(groesse)):
        b.putpixel((i, i), (255, 255, 0, 200))
    return b


def anim(name, datei):
    mit = Image.open(datei)
    n = getattr(mit, "n_frames", 1)
    for i in range(n):
        mit.seek(i)
        schreibe_pam(mit, ziel / f"{name}_f{i}.pam")
    faelle.append((name, "anim", n))


# webpmux: offsets, blending and disposal set by hand, lossless frames.
teile = []
for i, (farbe, groesse) in enumerate([((0, 0, 255, 255), (24, 16)), ((255, 0, 0, 128), (10, 8)),
                                      ((0, 255, 0, 64), (12, 6)), ((255, 255, 255, 255), (6, 6))]):
    png = ziel / f"teil{i}.png"
    rahmen(farbe, groesse).save(png)
    webp = ziel / f"teil{i}.webp"
    lauf("cwebp", "-quiet", "-lossless", "-exact", png, "-o", webp)
    teile.append(webp)
lauf("webpmux", "-frame", teile[0], "+100+0+0+0-b", "-frame", teile[1], "+70+4+2+1+b", "-frame", teile[2],
     "+40+10+8+0+b", "-frame", teile[3], "+30+16+0+0-b", "-loop", "3", "-bgcolor", "0,0,0,0", "-o",
     ziel / "mux.webp")
anim("mux", ziel / "mux.webp")

# Red at half alpha over white and over transparent.
weiss, rot = ziel / "weiss.png", ziel / "rot.png"
Image.new("RGBA", (4, 4), (255, 255, 255, 255)).save(weiss)
Image.new("RGBA", (2, 2), (255, 0, 0, 128)).save(rot)
for p in (weiss, rot):
    lauf("cwebp", "-quiet", "-lossless", "-exact", p, "-o", p.with_suffix(".webp"))
lauf("webpmux", "-frame", rot.with_suffix(".webp"), "+50+0+0+0+b", "-frame", weiss.with_suffix(".webp"),
     "+50+0+0+0-b", "-frame", rot.with_suffix(".webp"), "+50+2+2+0+b", "-o", ziel / "rotweiss.webp")
anim("rotweiss", ziel / "rotweiss.webp")

# img2webp and gif2webp of generated frames.
bilder = []
for i, farbe in enumerate([(0, 0, 255, 255), (255, 0, 0, 128), (0, 255, 0, 200)]):
    png = ziel / f"folge{i}.png"
    b = Image.open(quellen["ordner48"]).convert("RGBA")
    b.paste(rahmen(farbe), (i * 8, i * 6))
    b.save(png)
    bilder.append(png)
lauf("img2webp", "-loop", "0", "-lossless", "-d", "80", *bilder, "-o", ziel / "img2webp.webp")
anim("img2webp", ziel / "img2webp.webp")
gif = ziel / "folge.gif"
gifbilder = [Image.open(b).convert("RGB") for b in bilder]
gifbilder[0].save(gif, save_all=True, append_images=gifbilder[1:], duration=[60, 90, 120], loop=2)
lauf("gif2webp", "-quiet", gif, "-o", ziel / "gif2webp.webp")
anim("gif2webp", ziel / "gif2webp.webp")

# A lossy animation: its frames are compared one by one, as stills.
lauf("img2webp", "-lossy", "-q", "50", "-d", "50", *bilder, "-o", ziel / "lossyanim.webp")
for i in range(1, 4):
    frame = ziel / f"lossyanim_f{i}.webp"
    lauf("webpmux", "-get", "frame", str(i), ziel / "lossyanim.webp", "-o", frame)
    lauf("dwebp", "-quiet", "-nofancy", "-pam", frame, "-o", ziel / f"lossyanim_f{i}.pam")
    faelle.append((f"lossyanim_f{i}", "still", 1))

(ziel / "faelle.tsv").write_text("".join(f"{n}\t{k}\t{z}\n" for n, k, z in faelle))
