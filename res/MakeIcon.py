#!/usr/bin/env python3
"""Writes res/OvrinCleanTool.ico: one 32 x 32 image with a 256-colour palette.

The picture is our own: a blue disc carrying a white ring (the "O" of Ovrin)
crossed by a yellow sweep. Run it again only to change the picture.
"""
import math
import struct
import sys

SIZE = 32
TRANSPARENT, BLUE, WHITE, YELLOW, DARK = 0, 1, 2, 3, 4
PALETTE = [(0, 0, 0), (32, 64, 176), (255, 255, 255), (255, 208, 0), (16, 24, 80)]


def pixel(x, y):
    cx = cy = (SIZE - 1) / 2.0
    r = math.hypot(x - cx, y - cy)
    # The sweep: a band along the falling diagonal, over everything.
    if abs((x - y)) <= 1 and 4 <= x <= 27:
        return YELLOW
    if r <= 15.5:
        if r >= 14.5:
            return DARK
        if 7.0 <= r <= 10.5:
            return WHITE
        return BLUE
    return TRANSPARENT


def icon_bytes():
    rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):  # DIBs are stored bottom-up
        colours = [pixel(x, y) for x in range(SIZE)]
        rows.append(bytes(colours))
        bits = 0
        for x, c in enumerate(colours):
            if c == TRANSPARENT:
                bits |= 1 << (SIZE - 1 - x)
        mask_rows.append(struct.pack(">I", bits))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    palette += b"\0\0\0\0" * (256 - len(PALETTE))
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0,
                         SIZE * SIZE + SIZE * 4, 0, 0, 256, 0)
    image = header + palette + b"".join(rows) + b"".join(mask_rows)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "res/OvrinCleanTool.ico"
    with open(out, "wb") as f:
        f.write(icon_bytes())
