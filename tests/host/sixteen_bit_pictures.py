#!/usr/bin/env python3
"""16-bit pictures for the test host's 16-bit documents, and the check of what a masked filter left alone.

  sixteen_bit_pictures.py picture OUT.png WIDTH HEIGHT [alpha]
      A 16-bit RGB (RGBA with `alpha`) PNG whose samples are values an editor holds at 16 bits (0-32768, written as
      PNG's 0-65535 with the editors' rounding), between the 8-bit levels and at both ends of the range, so that the
      file survives the trip into a 16-bit document and back exactly.
  sixteen_bit_pictures.py mask OUT.png WIDTH HEIGHT
      An 8-bit grey mask: the left quarter 0 (not selected), a fully selected band, a ramp elsewhere.
  sixteen_bit_pictures.py untouched IN.png OUT.png MASK.png
      Exit 0 when OUT holds IN's exact samples wherever MASK is 0, and differs from IN somewhere else."""
import struct
import sys
import zlib

sys.path.insert(0, __import__("os").path.dirname(__file__))
from same_pixels import pixels  # noqa: E402


def png_sample(host):
    """PngSampleFromHost16 of base/sample_range.h."""
    return (min(host, 32768) * 65535 + 16384) // 32768


def write_png(path, w, h, depth, colour, rows):
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + row for row in rows)
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, colour, 0, 0, 0)) +
                           chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def picture(path, w, h, alpha):
    planes = 4 if alpha else 3
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            noise = (x * 7919 + y * 104729) % 97
            r = (x * 32768) // max(1, w - 1)
            g = (y * 32768) // max(1, h - 1)
            b = (x * 131 + y * 257 + noise * 5) % 32769
            samples = [r, g, b] + ([32768 - (x * y * 61) % 32769] if alpha else [])
            row += [png_sample(v) for v in samples]
        rows.append(struct.pack(">%dH" % (w * planes), *row))
    write_png(path, w, h, 16, 6 if alpha else 2, rows)


def mask(path, w, h):
    rows = []
    for y in range(h):
        rows.append(bytes(0 if x < w // 4 else 255 if w // 2 <= x < 5 * w // 8 else (x * 255) // max(1, w - 1)
                          for x in range(w)))
    write_png(path, w, h, 8, 0, rows)


def untouched(first, second, mask_path):
    (w, h, colour, depth), a = pixels(first)
    form_b, b = pixels(second)
    (mw, mh, _, _), m = pixels(mask_path)
    if (w, h, colour, depth) != form_b or (mw, mh) != (w, h):
        sys.exit(f"the pictures differ in form: {(w, h, colour, depth)} {form_b}, mask {mw} x {mh}")
    bpp = len(a) // (w * h)
    changed_unselected = unselected = changed_selected = 0
    for i in range(w * h):
        same = a[i * bpp:(i + 1) * bpp] == b[i * bpp:(i + 1) * bpp]
        if m[i] == 0:
            unselected += 1
            changed_unselected += not same
        else:
            changed_selected += not same
    if changed_unselected or not unselected or not changed_selected:
        sys.exit(f"{changed_unselected} of {unselected} unselected pixels changed; {changed_selected} selected changed")


if __name__ == "__main__":
    what, args = sys.argv[1], sys.argv[2:]
    if what == "picture":
        picture(args[0], int(args[1]), int(args[2]), len(args) > 3 and args[3] == "alpha")
    elif what == "mask":
        mask(args[0], int(args[1]), int(args[2]))
    elif what == "untouched":
        untouched(*args)
    else:
        sys.exit(__doc__)
