#!/usr/bin/env python3
"""Draws the program's icon (16 x 16 and 32 x 32, 32-bit with alpha) as an .ico.

The picture is a calendar leaf with a key bow: the two lists the program keeps.
"""
import struct
import sys
from pathlib import Path


def draw(size):
    px = [[(0, 0, 0, 0)] * size for _ in range(size)]
    s = size / 32.0

    def rect(x0, y0, x1, y1, c):
        for y in range(int(y0 * s), int(y1 * s)):
            for x in range(int(x0 * s), int(x1 * s)):
                px[y][x] = c

    rect(3, 5, 29, 29, (60, 60, 60, 255))        # leaf outline
    rect(4, 6, 28, 28, (255, 255, 255, 255))     # leaf
    rect(4, 6, 28, 12, (200, 60, 40, 255))       # red head of the leaf
    rect(9, 3, 11, 8, (60, 60, 60, 255))         # rings
    rect(21, 3, 23, 8, (60, 60, 60, 255))
    # key: bow and shaft
    for y in range(size):
        for x in range(size):
            dx, dy = x / s - 12, y / s - 20
            if 9 <= dx * dx + dy * dy <= 20:
                px[y][x] = (40, 110, 200, 255)
    rect(15, 19, 25, 21, (40, 110, 200, 255))
    rect(21, 21, 23, 24, (40, 110, 200, 255))
    return px


def dib(size):
    px = draw(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = b''
    for y in reversed(range(size)):  # bottom-up
        for r, g, b, a in px[y]:
            rows += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = b''
    for y in reversed(range(size)):
        bits = 0
        row = bytearray(mask_stride)
        for x in range(size):
            if px[y][x][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(row)
    return header + rows + mask


def ico(sizes):
    images = [dib(n) for n in sizes]
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for n, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', n % 256, n % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


if __name__ == '__main__':
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / 'Corvale.ico').write_bytes(ico([16, 32]))
