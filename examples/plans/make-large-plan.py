#!/usr/bin/env python3
"""Writes a large generated cutting plan: python3 make-large-plan.py OUT.json|OUT.csv [PATTERNS]
(10,000 patterns unless told). The same arguments always write the same bytes; every pattern fits
its stock: mm, kerf 3, trim 5, rods of 6000 and 12000 mm, two to twelve pieces of 150 to 2400 mm."""

import sys

KERF, TRIM = 3, 5
STOCKS = (("6 m bar", 6000), ("12 m bar", 12000))
PARTS = ("leg", "rail", "post", "shelf", "brace", "cap", "stile", "muntin")


def patterns(count):
    state = 20260512
    def draw(n):
        nonlocal state
        state = (state * 1103515245 + 12345) % 2**31
        return state % n
    for _ in range(count):
        label, length = STOCKS[draw(2)]
        used, pieces = TRIM, []
        for _ in range(2 + draw(11)):
            piece = 150 + 10 * draw(226)
            if used + piece + KERF > length:
                break
            used += piece + KERF
            pieces.append((piece, PARTS[draw(len(PARTS))]))
        if not pieces:
            pieces.append((150, PARTS[0]))
        yield label, 1 + draw(4), pieces


def write_json(out, count):
    out.write('{\n  "title": "Generated plan of %d patterns",\n  "unit": "mm",\n' % count)
    out.write('  "decimals": 0,\n  "kerf": %d,\n  "trim": %d,\n  "stocks": [\n' % (KERF, TRIM))
    out.write(",\n".join('    {"label": "%s", "length": %d}' % s for s in STOCKS))
    out.write('\n  ],\n  "patterns": [\n')
    rows = []
    for label, repeat, pieces in patterns(count):
        listed = ", ".join('{"length": %d, "part": "%s"}' % p for p in pieces)
        rows.append('    {"stock": "%s", "repeat": %d, "pieces": [%s]}' % (label, repeat, listed))
    out.write(",\n".join(rows))
    out.write("\n  ]\n}\n")


def write_csv(out, count):
    out.write("pattern,stock_label,stock_length,repeat,length,part,kerf,trim\n")
    lengths = dict(STOCKS)
    first = True
    for number, (label, repeat, pieces) in enumerate(patterns(count), 1):
        for length, part in pieces:
            tail = "%d,%d" % (KERF, TRIM) if first else ","
            first = False
            out.write("%d,%s,%d,%d,%d,%s,%s\n" % (number, label, lengths[label], repeat, length,
                                                  part, tail))


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    path, count = sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 10000
    with open(path, "w", newline="\n") as out:
        (write_csv if path.endswith(".csv") else write_json)(out, count)


if __name__ == "__main__":
    main()
