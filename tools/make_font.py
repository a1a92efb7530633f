#!/usr/bin/env python3
"""Builds the console's 8x8 code page 437 font and its Unicode table.

Usage: make_font.py FONT.psf.gz OUTPUT_DIR

FONT is a gzip-compressed Linux console font (PSF1 or PSF2) with a Unicode
table and glyphs 8 pixels high and at most 8 wide. Each code page 437 code is
given the font's glyph for its Unicode code point, unless the glyph is drawn
below. Writes font8x8.inc and cp437_unicode.inc into OUTPUT_DIR and lists the
code points it drew on standard error.
"""

import gzip
import os
import struct
import sys

# Codes 1 to 31 show pictures in code page 437, not control characters.
PICTURES = "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
HOUSE = 0x2302  # code 127
LEFT_ARROW = 0x2190  # code 27, the glyph that stands for the Backspace key

# Glyphs drawn here take the place of the font's, for three reasons: the font
# lacks the code point (₧ ⌐ ∞ ∩ ≡ ► ◄); it shows the code point with another
# character's glyph (▲ ▼ as arrows, the double-line box pieces as single-line
# ones); or its 8-line glyph is that of another character (α Γ π Σ σ τ Φ Θ Ω δ
# φ ε; the 16-line variant of the font has them right). Each band is a line of
# characters and then their eight rows, top first; '#' is a lit pixel.
HAND_DRAWN_SHEET = """
►        ◄        ▲        ▼        ₧        ⌐        ∞        ∩
#....... ......#. ........ ........ ####.... ........ ........ ........
###..... ....###. ........ ........ ##.##.#. ........ ........ ..###...
#####... ..#####. ...#.... #######. ##.##.#. ........ .##.##.. .##.##..
#######. #######. ..###... .#####.. ####.### #######. #..#..#. ##...##.
#####... ..#####. .#####.. ..###... ##....#. ##...... #..#..#. ##...##.
###..... ....###. #######. ...#.... ##....#. ##...... .##.##.. ##...##.
#....... ......#. ........ ........ ##....## ........ ........ ##...##.
........ ........ ........ ........ ........ ........ ........ ........

≡        α        Γ        π        Σ        σ        τ        Φ
........ ........ #######. ........ #######. ........ ........ ######..
#######. ........ ##...##. #######. ##...##. ........ .###.##. ..##....
........ .###.##. ##...... .##.##.. .##..... .######. ##.###.. .####...
#######. ##.###.. ##...... .##.##.. ..##.... ##.##... ...##... ##..##..
........ ##..#... ##...... .##.##.. .##..... ##.##... ...##... ##..##..
#######. ##.###.. ##...... .##.##.. ##...##. ##.##... ...##... .####...
........ .###.##. ##...... .##.##.. #######. .###.... ...##... ..##....
........ ........ ........ ........ ........ ........ ........ ######..

Θ        Ω        δ        φ        ε
..###... ..###... ..###... ......## ..####..
.##.##.. .##.##.. .##..... .....##. .##.....
##...##. ##...##. ..##.... .######. ##......
#######. ##...##. .#####.. ##.##.## ######..
##...##. .##.##.. ##..##.. ##.##.## ##......
.##.##.. .##.##.. ##..##.. .######. .##.....
..###... ###.###. .####... .##..... ..####..
........ ........ ........ ##...... ........

═        ║        ╒        ╓        ╔        ╕        ╖        ╗
........ ..##.##. ........ ........ ........ ........ ........ ........
........ ..##.##. ........ ........ ........ ........ ........ ........
######## ..##.##. ...##### ........ ..###### #####... ........ #######.
........ ..##.##. ...##... ........ ..##.... ...##... ........ .....##.
######## ..##.##. ...##### ..###### ..##.### #####... #######. ####.##.
........ ..##.##. ...##... ..##.##. ..##.##. ...##... ..##.##. ..##.##.
........ ..##.##. ...##... ..##.##. ..##.##. ...##... ..##.##. ..##.##.
........ ..##.##. ...##... ..##.##. ..##.##. ...##... ..##.##. ..##.##.

╘        ╙        ╚        ╛        ╜        ╝        ╞        ╟
...##... ..##.##. ..##.##. ...##... ..##.##. ..##.##. ...##... ..##.##.
...##... ..##.##. ..##.##. ...##... ..##.##. ..##.##. ...##... ..##.##.
...##### ..##.##. ..##.### #####... ..##.##. ####.##. ...##### ..##.##.
...##... ..##.##. ..##.... ...##... ..##.##. .....##. ...##... ..##.##.
...##### ..###### ..###### #####... #######. #######. ...##### ..##.###
........ ........ ........ ........ ........ ........ ...##... ..##.##.
........ ........ ........ ........ ........ ........ ...##... ..##.##.
........ ........ ........ ........ ........ ........ ...##... ..##.##.

╠        ╡        ╢        ╣        ╤        ╥        ╦        ╧
..##.##. ...##... ..##.##. ..##.##. ........ ........ ........ ...##...
..##.##. ...##... ..##.##. ..##.##. ........ ........ ........ ...##...
..##.### #####... ..##.##. ####.##. ######## ........ ######## ########
..##.... ...##... ..##.##. .....##. ........ ........ ........ ........
..##.### #####... ####.##. ####.##. ######## ######## ####.### ########
..##.##. ...##... ..##.##. ..##.##. ...##... ..##.##. ..##.##. ........
..##.##. ...##... ..##.##. ..##.##. ...##... ..##.##. ..##.##. ........
..##.##. ...##... ..##.##. ..##.##. ...##... ..##.##. ..##.##. ........

╨        ╩        ╪        ╫        ╬
..##.##. ..##.##. ...##... ..##.##. ..##.##.
..##.##. ..##.##. ...##... ..##.##. ..##.##.
..##.##. ####.### ######## ..##.##. ####.###
..##.##. ........ ...##... ..##.##. ........
######## ######## ######## ######## ####.###
........ ........ ...##... ..##.##. ..##.##.
........ ........ ...##... ..##.##. ..##.##.
........ ........ ...##... ..##.##. ..##.##.
"""

FONT_HEADER = """\
// 8x8 glyphs of code page 437, one code a line: eight rows, top first, bit 7
// the leftmost pixel. Generated by tools/make_font.py from Uni2-VGA8.psf.gz
// (Debian package console-setup-linux, public domain); the glyphs marked
// "drawn" come from the script itself. Regenerate rather than edit.
"""

UNICODE_HEADER = """\
// The Unicode code point that each code page 437 code shows, 16 codes a line;
// code 0 shows as a blank. Generated by tools/make_font.py along with the font
// from Uni2-VGA8.psf.gz (Debian package console-setup-linux, public domain).
// Regenerate rather than edit.
"""


def cp437_code_points():
    """The Unicode code point shown by each of the 256 codes."""
    points = [0x20]  # code 0 is drawn as a blank cell
    points += [ord(c) for c in PICTURES]
    points += range(0x20, 0x7F)
    points.append(HOUSE)
    points += [ord(bytes([code]).decode("cp437")) for code in range(0x80, 0x100)]
    assert len(points) == 256
    return points


def read_psf1(data):
    mode, height = data[2], data[3]
    count = 512 if mode & 0x01 else 256
    if not mode & 0x06:
        sys.exit("the font has no Unicode table")
    start = 4 + count * height
    glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
    table = []
    points, in_sequence = [], False
    for offset in range(start, len(data) - 1, 2):
        (value,) = struct.unpack_from("<H", data, offset)
        if value == 0xFFFF:
            table.append(points)
            points, in_sequence = [], False
        elif value == 0xFFFE:
            in_sequence = True
        elif not in_sequence:
            points.append(value)
    return height, glyphs, table


def read_psf2(data):
    (_, _, header_size, flags, count, glyph_size, height,
     width) = struct.unpack_from("<8I", data, 0)
    if not flags & 0x01:
        sys.exit("the font has no Unicode table")
    if width > 8:
        sys.exit(f"the font is {width} pixels wide; an 8x8 font is needed")
    start = header_size + count * glyph_size
    glyphs = [data[header_size + i * glyph_size:header_size + (i + 1) * glyph_size]
              for i in range(count)]
    entries = data[start:].split(b"\xff")[:count]
    # Only the single code points before the first 0xFE name the glyph;
    # what follows are combining sequences.
    table = [[ord(c) for c in entry.split(b"\xfe")[0].decode("utf-8")]
             for entry in entries]
    return height, glyphs, table


def read_font(path):
    """Returns the glyphs as 8-byte rows and the code points of each glyph."""
    data = gzip.open(path).read()
    if data[:2] == b"\x36\x04":
        height, glyphs, table = read_psf1(data)
    elif data[:4] == b"\x72\xb5\x4a\x86":
        height, glyphs, table = read_psf2(data)
    else:
        sys.exit(f"{path} is not a PSF font")
    if height != 8:
        sys.exit(f"the font is {height} pixels high; an 8x8 font is needed")
    return [bytes(g) for g in glyphs], table


def parse_sheet(sheet):
    """Maps each code point of the sheet to its glyph as 8 bytes."""
    glyphs = {}
    for band in sheet.strip().split("\n\n"):
        lines = band.split("\n")
        chars, rows = lines[0].split(), [line.split() for line in lines[1:]]
        assert len(rows) == 8 and all(len(row) == len(chars) for row in rows), band
        for column, char in enumerate(chars):
            cells = [row[column] for row in rows]
            assert all(len(c) == 8 and set(c) <= set("#.") for c in cells), char
            glyphs[ord(char)] = bytes(
                int(c.replace("#", "1").replace(".", "0"), 2) for c in cells)
    return glyphs


def font_lookup(glyphs, table):
    """Maps every code point the font names to the first glyph naming it."""
    found = {}
    for index, points in enumerate(table):
        for point in points:
            found.setdefault(point, glyphs[index])
    return found


def build_font(points, found, drawn):
    glyphs = []
    for point in points:
        if point in drawn:
            glyphs.append(drawn[point])
        elif point in found:
            glyphs.append(found[point])
        else:
            sys.exit(f"U+{point:04X} is neither in the font nor drawn by hand")
    return glyphs


def points_left(glyph):
    """True if the glyph is an arrow whose head is left of the middle."""
    shaft = max(range(1, 7), key=lambda r: bin(glyph[r]).count("1"))
    head = glyph[shaft - 1] | glyph[shaft + 1]
    return bin(glyph[shaft]).count("1") >= 5 and head != 0 and head & 0x0F == 0


def check(points, glyphs, found, drawn):
    assert len(glyphs) == 256
    assert set(drawn) <= set(points), "a drawn glyph has no code"
    assert points[27] == LEFT_ARROW and LEFT_ARROW not in drawn
    assert glyphs[27] == found.get(LEFT_ARROW) and points_left(glyphs[27]), \
        "code 27 is not the font's left-pointing arrow"
    blank = bytes(8)
    assert glyphs[0] == glyphs[32] == glyphs[255] == blank
    # A glyph shown by two codes means the font stood one character in for
    # another; such a code point needs a drawing of its own.
    visible = [g for g in glyphs if g != blank]
    assert len(set(visible)) == len(visible) == 256 - 3, "codes share a glyph"


def label(code, point, drawn):
    char = chr(point)
    shown = f" '{char}'" if char.isprintable() and not char.isspace() else ""
    source = " drawn" if point in drawn else ""
    return f"0x{code:02x} U+{point:04X}{shown}{source}"


def font_source(points, glyphs, drawn):
    lines = [FONT_HEADER]
    for code, (point, glyph) in enumerate(zip(points, glyphs)):
        rows = ",".join(f"0x{row:02x}" for row in glyph)
        lines.append(f"{{{rows}}},  // {label(code, point, drawn)}\n")
    return "".join(lines)


def unicode_source(points):
    lines = [UNICODE_HEADER]
    for first in range(0, 256, 16):
        values = ", ".join(f"0x{p:04x}" for p in points[first:first + 16])
        lines.append(f"{values},  // 0x{first:02x}\n")
    return "".join(lines)


def write(path, text):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    font_path, out_dir = argv[1], argv[2]
    points = cp437_code_points()
    font_glyphs, table = read_font(font_path)
    found = font_lookup(font_glyphs, table)
    drawn = parse_sheet(HAND_DRAWN_SHEET)
    glyphs = build_font(points, found, drawn)
    check(points, glyphs, found, drawn)
    write(os.path.join(out_dir, "font8x8.inc"), font_source(points, glyphs, drawn))
    write(os.path.join(out_dir, "cp437_unicode.inc"), unicode_source(points))
    listed = " ".join(f"U+{p:04X} {chr(p)}" for p in points if p in drawn)
    print(f"hand-drawn: {listed or 'none'}", file=sys.stderr)


if __name__ == "__main__":
    main(sys.argv)
