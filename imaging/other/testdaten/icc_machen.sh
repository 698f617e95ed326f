#!/bin/sh
# Makes the ICC fixtures of imaging/other once (liblcms2-utils, colord-data, /usr/bin/python3):
# lcms' linkicc writes table profiles from colord's sRGB through its built-in Lab and XYZ
# spaces; a few are then patched. Run from anywhere; writes beside this script.
set -eu
cd "$(dirname "$0")"
srgb=/usr/share/color/icc/colord/sRGB.icc
link() { out=$1; shift; linkicc -x -n 9 -o "$out" "$@" >/dev/null 2>&1; }
# Device to connection space (A2B0): 'mAB ' (v4), 'mft2' and 'mft1' (v2).
link icc_rgb_lab_mab.icc -r 4.3 "$srgb" '*Lab4'
link icc_rgb_lab_mft2.icc -r 2.1 "$srgb" '*Lab2'
link icc_rgb_lab_mft1.icc -8 -r 2.1 "$srgb" '*Lab2'
# Connection space to device (B2A0) as 'mft2' (Lab and XYZ) and 'mft1'; the v4 one is 'mBA '.
link icc_lab_rgb_mft2.icc -r 2.1 '*Lab2' "$srgb"
link icc_xyz_rgb_mft2.icc -r 2.1 '*XYZ' "$srgb"
link icc_lab_rgb_mft1.icc -8 -r 2.1 '*Lab2' "$srgb"
link icc_lab_rgb_mba.icc -r 4.3 '*Lab4' "$srgb"
/usr/bin/python3 - <<'PY'
import struct

def patch(quelle, ziel, version=None, umbenennen=None):
    d = bytearray(open(quelle, 'rb').read())
    if version is not None:
        d[8:12] = struct.pack('>I', version)
    if umbenennen:
        n = struct.unpack('>I', d[128:132])[0]
        for i in range(n):
            p = 132 + 12 * i
            if bytes(d[p:p + 4]) == umbenennen[0]:
                d[p:p + 4] = umbenennen[1]
    open(ziel, 'wb').write(bytes(d))

# An 'mft2' table in a profile marked version 4: still the legacy Lab encoding.
patch('icc_lab_rgb_mft2.icc', 'icc_lab_rgb_mft2_v4.icc', version=0x04300000)
patch('icc_rgb_lab_mft2.icc', 'icc_rgb_lab_mft2_v4.icc', version=0x04300000)
# The tables under the colorimetric intent's names.
patch('icc_lab_rgb_mft2.icc', 'icc_lab_rgb_mft2_b2a1.icc', umbenennen=(b'B2A0', b'B2A1'))
PY
