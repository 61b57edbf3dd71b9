#!/usr/bin/env python3
"""Draws the program's image strips and makes its two default sounds.

make_images.py <folder> writes there:
- DateIcons.bmp: 93 images of 16 x 16, three sets of the days 1 to 31 (a
  calendar leaf with the day's number; the sets differ in the colour of the
  leaf's head: normal, an uncleared event today or earlier, the next event
  past due);
- MainImages.bmp: the 40 images of the menus and tool bars, 16 x 16 each;
- AlarmStart.wav and TimerEnd.wav.
The bitmaps are 24-bit with fuchsia (255, 0, 255) as the transparent colour.
"""
import math
import struct
import sys
import wave
from pathlib import Path

MASK = (255, 0, 255)

# 3 x 5 digits, a row a string.
DIGITS = {
    '0': ['###', '#.#', '#.#', '#.#', '###'],
    '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['###', '..#', '###', '#..', '###'],
    '3': ['###', '..#', '.##', '..#', '###'],
    '4': ['#.#', '#.#', '###', '..#', '..#'],
    '5': ['###', '#..', '###', '..#', '###'],
    '6': ['###', '#..', '###', '#.#', '###'],
    '7': ['###', '..#', '.#.', '.#.', '.#.'],
    '8': ['###', '#.#', '###', '#.#', '###'],
    '9': ['###', '#.#', '###', '..#', '###'],
    '?': ['###', '..#', '.##', '...', '.#.'],
}


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[MASK] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):  # inclusive corners
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.put(x, y0, c)
            self.put(x, y1, c)
        for y in range(y0, y1 + 1):
            self.put(x0, y, c)
            self.put(x1, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.put(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def disc(self, cx, cy, r, c, inner=-1.0):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x - cx, y - cy)
                if inner < d <= r:
                    self.put(x, y, c)

    def text(self, x, y, s, c):
        for ch in s:
            for row, bits in enumerate(DIGITS[ch]):
                for col, b in enumerate(bits):
                    if b == '#':
                        self.put(x + col, y + row, c)
            x += 4

    def bmp(self):
        stride = (self.w * 3 + 3) & ~3
        rows = b''
        for y in reversed(range(self.h)):
            row = b''.join(bytes((b, g, r)) for r, g, b in self.px[y])
            rows += row + b'\0' * (stride - len(row))
        header = struct.pack('<IiiHHIIiiII', 40, self.w, self.h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
        return struct.pack('<2sIHHI', b'BM', 14 + 40 + len(rows), 0, 0, 54) + header + rows


def date_icons():
    heads = [(40, 110, 200), (230, 140, 20), (200, 30, 30)]
    c = Canvas(16 * 93, 16)
    for s, head in enumerate(heads):
        for day in range(1, 32):
            x = (s * 31 + day - 1) * 16
            c.rect(x + 1, 2, x + 14, 15, (255, 255, 255))
            c.frame(x + 1, 2, x + 14, 15, (90, 90, 90))
            c.rect(x + 2, 3, x + 13, 5, head)
            c.put(x + 4, 1, (90, 90, 90))
            c.put(x + 11, 1, (90, 90, 90))
            t = str(day)
            width = 4 * len(t) - 1
            c.text(x + 8 - (width + 1) // 2, 8, t, (0, 0, 0))
    return c


def glyph(c, x, kind, disabled):
    """One menu or tool-bar image at x."""
    col = lambda rgb: (150, 150, 150) if disabled else rgb
    ink, green, red, blue, gold = col((60, 60, 60)), col((30, 150, 50)), col((200, 40, 40)), \
        col((40, 100, 200)), col((220, 170, 30))
    if kind == 'add':
        c.rect(x + 6, 2, x + 9, 13, green); c.rect(x + 2, 6, x + 13, 9, green)
    elif kind == 'delete':
        c.line(x + 3, 3, x + 12, 12, red); c.line(x + 4, 3, x + 13, 12, red)
        c.line(x + 12, 3, x + 3, 12, red); c.line(x + 13, 3, x + 4, 12, red)
    elif kind == 'edit':
        c.line(x + 3, 12, x + 12, 3, gold); c.line(x + 4, 12, x + 13, 3, gold)
        c.line(x + 3, 13, x + 5, 13, ink)
    elif kind == 'check':
        c.line(x + 2, 8, x + 6, 12, green); c.line(x + 6, 12, x + 13, 3, green)
        c.line(x + 2, 9, x + 6, 13, green); c.line(x + 6, 13, x + 13, 4, green)
    elif kind == 'open':
        c.rect(x + 1, 5, x + 14, 13, gold); c.frame(x + 1, 5, x + 14, 13, ink); c.rect(x + 1, 3, x + 6, 5, gold)
    elif kind == 'new':
        c.rect(x + 3, 1, x + 12, 14, (255, 255, 255)); c.frame(x + 3, 1, x + 12, 14, ink)
        c.line(x + 9, 1, x + 12, 4, ink)
    elif kind == 'save':
        c.rect(x + 2, 2, x + 13, 13, blue); c.rect(x + 4, 2, x + 11, 6, (255, 255, 255)); c.rect(x + 5, 9, x + 10, 13, ink)
    elif kind == 'play':
        for i in range(6):
            c.line(x + 4 + i, 2 + i, x + 4 + i, 13 - i, green)
    elif kind == 'pause':
        c.rect(x + 4, 3, x + 6, 12, blue); c.rect(x + 9, 3, x + 11, 12, blue)
    elif kind == 'stop':
        c.rect(x + 3, 3, x + 12, 12, red)
    elif kind == 'prefs':
        c.disc(x + 7.5, 7.5, 6, ink, 3); c.disc(x + 7.5, 7.5, 1.5, ink)
    elif kind == 'exit':
        c.frame(x + 2, 2, x + 9, 13, ink); c.line(x + 7, 8, x + 14, 8, red); c.line(x + 11, 5, x + 14, 8, red)
        c.line(x + 11, 11, x + 14, 8, red)
    elif kind == 'export':
        c.frame(x + 1, 3, x + 9, 13, ink); c.line(x + 5, 8, x + 14, 8, blue); c.line(x + 11, 5, x + 14, 8, blue)
        c.line(x + 11, 11, x + 14, 8, blue)
    elif kind == 'copy':
        c.frame(x + 1, 1, x + 9, 10, ink); c.rect(x + 5, 5, x + 14, 14, (255, 255, 255)); c.frame(x + 5, 5, x + 14, 14, ink)
    elif kind == 'link':
        c.disc(x + 7.5, 7.5, 6.5, blue, 5); c.line(x + 1, 7, x + 14, 7, blue); c.line(x + 7, 1, x + 7, 14, blue)
    elif kind == 'lock':
        c.disc(x + 7.5, 5.5, 4, ink, 2.5); c.rect(x + 3, 7, x + 12, 14, gold)
    elif kind == 'key':
        c.disc(x + 4.5, 7.5, 3.5, gold, 1.5); c.rect(x + 8, 7, x + 14, 8, gold); c.rect(x + 12, 9, x + 13, 11, gold)
    elif kind == 'refresh':
        c.disc(x + 7.5, 7.5, 6, green, 4.2); c.rect(x + 9, 0, x + 15, 6, MASK); c.line(x + 10, 2, x + 14, 2, green)
        c.line(x + 14, 2, x + 14, 6, green)
    elif kind == 'find':
        c.disc(x + 6, 6, 5, ink, 3); c.line(x + 10, 10, x + 14, 14, ink); c.line(x + 9, 10, x + 13, 14, ink)
    elif kind == 'calendar':
        c.rect(x + 1, 2, x + 14, 14, (255, 255, 255)); c.frame(x + 1, 2, x + 14, 14, ink); c.rect(x + 2, 3, x + 13, 5, red)
    elif kind == 'help':
        c.disc(x + 7.5, 7.5, 7, blue); c.text(x + 6, 5, '?', (255, 255, 255))
    else:  # an empty slot keeps the numbering
        pass


# The images by number; pairs are an enabled image and its disabled one.
MAIN_IMAGES = [
    ('add', 0), ('delete', 0), ('delete', 1), ('edit', 0), ('edit', 1),          # 0-4
    ('check', 0), ('check', 1), ('open', 0), ('find', 0), ('find', 1),           # 5-9
    ('calendar', 0), ('help', 0), ('link', 1), ('play', 0), ('play', 1),         # 10-14
    ('pause', 0), ('pause', 1), ('stop', 0), ('stop', 1), ('calendar', 1),       # 15-19
    ('key', 1), ('prefs', 0), ('exit', 0), ('new', 0), ('new', 1),               # 20-24
    ('save', 0), ('save', 1), ('export', 0), ('export', 1), ('copy', 0),         # 25-29
    ('copy', 1), ('link', 0), ('lock', 1), ('lock', 0), ('key', 0),              # 30-34
    ('open', 1), ('help', 1), ('refresh', 0), ('refresh', 1), ('add', 1),        # 35-39
]


def main_images():
    c = Canvas(16 * len(MAIN_IMAGES), 16)
    for i, (kind, disabled) in enumerate(MAIN_IMAGES):
        glyph(c, i * 16, kind, disabled)
    return c


def sound(path, notes, rate=22050):
    """notes: (frequency or 0 for silence, seconds) in order; 16-bit mono."""
    frames = bytearray()
    for freq, seconds in notes:
        n = int(rate * seconds)
        for i in range(n):
            fade = min(1.0, i / (rate * 0.01), (n - i) / (rate * 0.03))
            v = math.sin(2 * math.pi * freq * i / rate) * 0.45 * fade if freq else 0.0
            frames += struct.pack('<h', int(v * 32767))
    with wave.open(str(path), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


if __name__ == '__main__':
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / 'DateIcons.bmp').write_bytes(date_icons().bmp())
    (out / 'MainImages.bmp').write_bytes(main_images().bmp())
    sound(out / 'AlarmStart.wav', [(880, 0.18), (0, 0.05), (1175, 0.18), (0, 0.05), (1568, 0.35)])
    sound(out / 'TimerEnd.wav', [(1000, 0.15), (0, 0.1)] * 3 + [(1000, 0.4)])
