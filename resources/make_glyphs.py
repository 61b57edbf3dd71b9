#!/usr/bin/env python3
"""Draws the control library's own bitmaps in their key colours.

make_glyphs.py <folder> writes there, as 24-bit bitmaps:
- CheckUnchecked.bmp, CheckChecked.bmp, CheckGrayed.bmp: 13 x 13 check-box
  glyphs: box frame gray, two pixels of fuchsia (the light shade) along the
  top and left inside it and of red (the dark shade) along the bottom and
  right, a 7 x 7 interior white (blue when grayed), the mark blue;
- RadioUnchecked.bmp, RadioChecked.bmp: 13 x 13 radio glyphs on olive (the
  transparent key): the ring black, its anti-aliased outer pixels aqua, its
  inner edge green, two shading rings gray / purple and maroon / lime (upper
  left / lower right), the interior white, red, fuchsia and yellow, the dot navy
  with a blue rim;
- Kind<Name>.bmp: the bit buttons' kind glyphs, 32 x 16 (a normal and a
  disabled cell), on olive;
- HandCursor.cur: the link label's pointing hand, a 32 x 32 monochrome cursor
  whose hot spot is the tip of the index finger.
The controls recolour these pictures at run time, so only the key colours
matter; the check boxes' pixels are the library's, the other shapes ours.
"""
import math
import struct
import sys
from pathlib import Path

OLIVE = (0x80, 0x80, 0x00)  # (r, g, b) of clOlive $008080
WHITE, BLACK = (255, 255, 255), (0, 0, 0)
GREEN, GRAY, PURPLE = (0, 0x80, 0), (0x80, 0x80, 0x80), (0x80, 0, 0x80)
MAROON, LIME, RED = (0x80, 0, 0), (0, 255, 0), (255, 0, 0)
FUCHSIA, YELLOW, NAVY = (255, 0, 255), (255, 255, 0), (0, 0, 0x80)
BLUE, AQUA = (0, 0, 255), (0, 255, 255)


def bmp(px):
    h, w = len(px), len(px[0])
    stride = (w * 3 + 3) & ~3
    rows = b''
    for y in reversed(range(h)):
        row = b''.join(bytes((b, g, r)) for r, g, b in px[y])
        rows += row + b'\0' * (stride - len(row))
    header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return struct.pack('<2sIHHI', b'BM', 14 + 40 + len(rows), 0, 0, 54) + header + rows


def check_box(state):
    # Inside the grey frame: fuchsia along the top and left, red along the
    # bottom and right, meeting on the diagonal corners; a 7 x 7 interior.
    px = [[WHITE] * 13 for _ in range(13)]
    for i in range(13):
        px[0][i] = px[12][i] = px[i][0] = px[i][12] = GRAY
    for x in range(1, 12):
        px[1][x] = FUCHSIA
    for x in range(1, 11):
        px[2][x] = FUCHSIA
    px[2][11] = RED
    for y in range(3, 11):
        px[y][1] = px[y][2] = FUCHSIA
        px[y][10] = px[y][11] = RED
    for x in range(3, 10):
        px[10][x] = RED
    px[11][1] = FUCHSIA
    for x in range(2, 12):
        px[11][x] = RED
    # The tick over the interior (rows and columns 3 to 9).
    mark = ['......X', '.....XX', 'X...XXX', 'XX.XXX.', 'XXXXX..', '.XXX...', '..X....']
    for y in range(7):
        for x in range(7):
            if state == 'grayed' or (state == 'checked' and mark[y][x] == 'X'):
                px[3 + y][3 + x] = BLUE
    return px


def radio(checked):
    px = [[OLIVE] * 13 for _ in range(13)]
    c = 6.0
    for y in range(13):
        for x in range(13):
            d = math.hypot(x - c, y - c)
            upper_left = (x + y) < 12
            if d > 6.6:
                continue
            if d > 6.0:
                px[y][x] = AQUA
            elif d > 5.2:
                px[y][x] = BLACK
            elif d > 4.4:
                px[y][x] = GREEN
            elif d > 3.6:
                px[y][x] = GRAY if upper_left else PURPLE
            elif d > 2.8:
                px[y][x] = MAROON if upper_left else LIME
            elif checked and d <= 1.5:
                px[y][x] = NAVY
            elif checked and d <= 2.5:
                px[y][x] = BLUE
            else:
                px[y][x] = YELLOW if d <= 1.5 else FUCHSIA if upper_left else RED
    return px


# Kind glyphs: a few strokes per kind, in one colour, on a 16 x 16 cell.
KINDS = {
    'OK': ((0, 128, 0), [(3, 8), (6, 11), (12, 4)]),
    'Cancel': ((200, 0, 0), [(4, 4), (11, 11), None, (11, 4), (4, 11)]),
    'Help': ((0, 0, 160), [(5, 5), (7, 3), (10, 4), (10, 6), (8, 8), (8, 10), None, (8, 12), (8, 13)]),
    'Yes': ((0, 128, 0), [(3, 8), (6, 11), (12, 4)]),
    'No': ((200, 0, 0), [(4, 4), (11, 11), None, (11, 4), (4, 11)]),
    'Close': ((0, 0, 128), [(3, 2), (3, 13), (10, 13), (10, 2), (3, 2), None, (8, 7), (8, 8)]),
    'Abort': ((200, 0, 0), [(5, 2), (10, 2), (13, 5), (13, 10), (10, 13), (5, 13), (2, 10), (2, 5), (5, 2)]),
    'Retry': ((0, 100, 0), [(12, 8), (11, 11), (8, 12), (5, 11), (4, 8), (5, 5), (8, 4), (11, 5), None,
                            (11, 2), (11, 5), (8, 5)]),
    'Ignore': ((0, 0, 160), [(2, 8), (13, 8), None, (10, 5), (13, 8), (10, 11)]),
    'All': ((0, 128, 0), [(1, 8), (3, 11), (7, 4), None, (7, 8), (9, 11), (14, 4)]),
}


def stroke(px, x0, y0, x1, y1, color, ox):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n)
        y = round(y0 + (y1 - y0) * i / n)
        for dx, dy in ((0, 0), (1, 0), (0, 1)):
            if 0 <= x + dx < 16 and 0 <= y + dy < 16:
                px[y + dy][ox + x + dx] = color


def kind_glyph(name):
    color, points = KINDS[name]
    px = [[OLIVE] * 32 for _ in range(16)]
    for ox, col in ((0, color), (16, GRAY)):
        prev = None
        for p in points:
            if p is None:
                prev = None
                continue
            if prev:
                stroke(px, prev[0], prev[1], p[0], p[1], col, ox)
            prev = p
    # The disabled cell has a white relief under its strokes, as engraved.
    for y in range(15, -1, -1):
        for x in range(31, 16, -1):
            if px[y][x - 1] == GRAY and px[y][x] == OLIVE and y + 1 < 16 and px[y + 1][x] == OLIVE:
                px[y + 1][x] = WHITE
    return px


# The pointing hand: '#' outline (black), the inside white, the rest clear.
HAND = [
    '.....##.........',
    '....#..#........',
    '....#..#........',
    '....#..#........',
    '....#..#........',
    '....#..###......',
    '....#..#..###...',
    '....#..#..#..##.',
    '.##.#..#..#..#.#',
    '#..##........#.#',
    '#...#..........#',
    '.#.............#',
    '..#............#',
    '..#...........#.',
    '...#..........#.',
    '...#.........#..',
    '....#........#..',
    '....#........#..',
    '....##########..',
]
HAND_HOTSPOT = (6, 0)


def hand_cursor():
    h, w = len(HAND), len(HAND[0])
    # Outside is what the border reaches without crossing the outline.
    outside, todo = set(), [(x, y) for x in range(w) for y in (0, h - 1)] + \
        [(x, y) for y in range(h) for x in (0, w - 1)]
    while todo:
        x, y = todo.pop()
        if not (0 <= x < w and 0 <= y < h) or (x, y) in outside or HAND[y][x] == '#':
            continue
        outside.add((x, y))
        todo += [(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)]
    size = 32
    xor_rows, and_rows = [], []
    for y in range(size):
        xor_bits = and_bits = 0
        for x in range(size):
            bit = 1 << (31 - x)
            if y >= h or x >= w or (x, y) in outside:
                and_bits |= bit  # clear
            elif HAND[y][x] != '#':
                xor_bits |= bit  # white; the outline stays black
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    # Bottom-up rows: the colour (XOR) mask, then the transparency (AND) mask.
    image = b''.join(reversed(xor_rows)) + b''.join(reversed(and_rows))
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 1, 0, len(image), 0, 0, 2, 0)
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    data = header + palette + image
    entry = struct.pack('<BBBBHHII', size, size, 0, 0, HAND_HOTSPOT[0], HAND_HOTSPOT[1], len(data), 6 + 16)
    return struct.pack('<HHH', 0, 2, 1) + entry + data


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    files = {
        'CheckUnchecked.bmp': check_box('unchecked'),
        'CheckChecked.bmp': check_box('checked'),
        'CheckGrayed.bmp': check_box('grayed'),
        'RadioUnchecked.bmp': radio(False),
        'RadioChecked.bmp': radio(True),
    }
    for name in KINDS:
        files['Kind%s.bmp' % name] = kind_glyph(name)
    for name, px in files.items():
        (out / name).write_bytes(bmp(px))
    (out / 'HandCursor.cur').write_bytes(hand_cursor())


if __name__ == '__main__':
    main()
