#!/usr/bin/env python3
"""Exit 0 when two PNG files (8 or 16 bits a sample) hold the same picture: size, colour type, depth and every pixel
byte (the writers of the test host and of `velquor render` compress differently, so the files themselves may differ).

Usage: same_pixels.py A.png B.png [LEFT,TOP,RIGHT,BOTTOM | --except LEFT,TOP,RIGHT,BOTTOM ...]
A rectangle alone compares only that rectangle of the two pictures; --except (given once or more) leaves rectangles out
of the comparison (right and bottom exclusive), such as a meter of a render's time in a screenshot, and the pixels
that differ elsewhere are then counted on standard output."""
import struct
import sys
import zlib


def pixel_bytes(colour, depth):
    return {0: 1, 2: 3, 4: 2, 6: 4}[colour] * depth // 8


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    at, idat = 8, b""
    while at < len(data):
        size, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        at += 12 + size
    if depth not in (8, 16):
        raise ValueError(f"{path}: depth {depth}")
    bpp = pixel_bytes(colour, depth)
    raw, stride, rows, prev = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp)
    for y in range(h):
        f, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                row[i] = (row[i] + a) & 255
            elif f == 2:
                row[i] = (row[i] + b) & 255
            elif f == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        prev = row
    return (w, h, colour, depth), b"".join(rows)


def differing(a, b, excepted):
    """The pixels outside the excepted rectangles in which two pictures of the same form differ."""
    (w, h, colour, depth), data_a = a
    data_b = b[1]
    bpp = pixel_bytes(colour, depth)
    count = 0
    for y in range(h):
        row = y * w * bpp
        if data_a[row:row + w * bpp] == data_b[row:row + w * bpp]:
            continue
        for x in range(w):
            if any(top <= y < bottom and left <= x < right for left, top, right, bottom in excepted):
                continue
            at = row + x * bpp
            if data_a[at:at + bpp] != data_b[at:at + bpp]:
                count += 1
    return count


def region(picture, rect):
    """Only the rectangle of a picture, or None when it does not lie within it."""
    (w, h, colour, depth), data = picture
    left, top, right, bottom = rect
    if right > w or bottom > h:
        return None
    bpp = pixel_bytes(colour, depth)
    return (colour, depth), b"".join(data[(y * w + left) * bpp:(y * w + right) * bpp] for y in range(top, bottom))


if __name__ == "__main__":
    first, second = pixels(sys.argv[1]), pixels(sys.argv[2])
    options = sys.argv[3:]
    if options and options[0] == "--except":
        if len(options) % 2 or any(flag != "--except" for flag in options[0::2]):
            sys.exit("usage: same_pixels.py A.png B.png --except LEFT,TOP,RIGHT,BOTTOM [--except ...]")
        if first[0] != second[0]:
            print(f"the pictures differ in size or form: {first[0]} and {second[0]}")
            sys.exit(1)
        excepted = [tuple(map(int, rect.split(","))) for rect in options[1::2]]
        count = differing(first, second, excepted)
        if count:
            print(f"{count} pixels differ")
        sys.exit(1 if count else 0)
    if len(sys.argv) == 4:
        rect = [int(v) for v in sys.argv[3].split(",")]
        first, second = region(first, rect), region(second, rect)
        sys.exit(0 if first is not None and first == second else 1)
    sys.exit(0 if first == second else 1)
