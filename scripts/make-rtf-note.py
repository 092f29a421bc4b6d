#!/usr/bin/env python3
"""Writes a formatted RTF note of about SIZE bytes (default 10 MB) to PATH.

    scripts/make-rtf-note.py PATH [SIZE]

Paragraphs of prose in runs of several fonts, sizes and colours, bold,
italic and underline, with accented Latin letters written as \\'xx escapes
(code page 1252) and Greek, Cyrillic and CJK text as \\uN escapes. The same
seed gives the same file.
"""
import random
import sys

path = sys.argv[1]
size = int(sys.argv[2]) if len(sys.argv) > 2 else 10_000_000
rng = random.Random(1234)

words = ("the note quiet river ran under a stone bridge while lanterns burned "
         "over market square and morning light came slowly through windows").split()
latin = ["caf\u00e9", "na\u00efve", "Z\u00fcrich", "r\u00e9sum\u00e9", "S\u00e3o", "\u00c5ngstr\u00f6m"]
other = ["\u0395\u03bb\u03bb\u03ac\u03b4\u03b1", "\u043c\u0438\u0440", "\u65e5\u672c\u8a9e",
         "\u4e2d\u6587", "\ud55c\uad6d\uc5b4", "\u2014", "\u201cquoted\u201d"]


def escape(text):
    out = []
    for ch in text:
        code = ord(ch)
        if ch in "\\{}":
            out.append("\\" + ch)
        elif code < 128:
            out.append(ch)
        else:
            try:
                b = ch.encode("cp1252")
                out.append("\\'%02x" % b[0])
            except UnicodeEncodeError:
                out.append("\\u%d?" % (code if code < 32768 else code - 65536))
    return "".join(out)


head = ("{\\rtf1\\ansi\\ansicpg1252\\deff0"
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}"
        "{\\f2\\fmodern\\fcharset0 Courier New;}{\\f3\\fswiss\\fcharset0 Verdana;}}"
        "{\\colortbl ;\\red0\\green0\\blue0;\\red32\\green96\\blue160;\\red176\\green32\\blue32;"
        "\\red32\\green128\\blue48;\\red112\\green64\\blue144;}\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs20 ")
styles = ["", "", "", "\\b ", "\\i ", "\\ul ", "\\b\\i ", "\\cf2 ", "\\cf3 ", "\\cf4\\b ",
          "\\f1\\fs28 ", "\\f2\\fs18 ", "\\f3\\cf5 "]
parts = [head]
written = len(head)
while written < size - 10:
    para = []
    for _ in range(rng.randint(3, 9)):
        run_words = []
        for _ in range(rng.randint(3, 14)):
            r = rng.random()
            run_words.append(rng.choice(latin) if r < 0.08 else rng.choice(other) if r < 0.12
                             else rng.choice(words))
        style = rng.choice(styles)
        text = escape(" ".join(run_words) + " ")
        para.append("{" + style + text + "}" if style else text)
    line = "".join(para) + "\\par\n"
    parts.append(line)
    written += len(line)
parts.append("}")
with open(path, "w", encoding="ascii") as f:
    f.write("".join(parts))
