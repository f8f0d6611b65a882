"""A screen reader's view of the example result screen, through AT-SPI: each PatternView is a
panel named by its pattern caption and described by its number caption and pieces, each holds
its RodView, an image named "Rod" described by its pieces, and resting the real pointer over a
piece of a rod shows that piece's tooltip.

    read_patterns.py PROGRAM - OUTPUT_FILE
"""

import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(__file__))
from read_window import (  # noqa: E402
    check, descendants, find, frame_titled, run_client, showing, tooltips, wait_for)

TITLE = "Cutting patterns"
PATTERNS = [
    ("Pattern 1", "Cut 12 of these", [2, 7, 9, 15, 20]),
    ("Pattern 2", "Cut 4 of these", [3, 5, 8, 12, 19]),
]


def described(pieces):
    return f"{len(pieces)} pieces: {', '.join(map(str, pieces))}; total {sum(pieces)}"


def hover_last_piece(desktop, rod, pieces, folder):
    """Rests the pointer over the middle of the rod's last piece (the longest), which runs over
    the right part of the rod: from about 9/10 of the way along the rod's span back to the
    share of the pieces before it."""
    subprocess.run(["xdotool", "search", "--name", f"^{TITLE}$", "windowfocus", "--sync"], check=True)
    box = rod.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    before = sum(pieces[:-1]) / sum(pieces)
    share = 0.05 + 0.9 * (before + 1) / 2
    x, y = box.x + int(box.width * share), box.y + box.height // 2 + box.height // 6
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], check=True)
    last = len(pieces)
    expected = f"Piece {last} of {last}: {pieces[-1]} ("
    shown = wait_for(lambda: [tip for tip in tooltips(desktop) if tip.startswith(expected)], 5)
    print("tooltip:", shown, flush=True)
    subprocess.run(["import", "-window", "root", os.path.join(folder, "pattern-tooltip.png")])
    check(bool(shown), f"resting over the last piece shows {expected!r}, shows {tooltips(desktop)}")
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)


def run(folder):
    desktop = pyatspi.Registry.getDesktop(0)

    frame = wait_for(lambda: frame_titled(desktop, TITLE), 30)
    if frame is None:
        check(False, "the example window appears on the accessibility bus")
        return
    for name, number, pieces in PATTERNS:
        panels = wait_for(lambda: find(frame, pyatspi.ROLE_PANEL, name))
        check(len(panels) == 1, f"one panel named {name!r}, found {len(panels or [])}")
        if not panels:
            continue
        panel = panels[0]
        print("pattern:", panel.name, "/", panel.description, flush=True)
        check(panel.description == f"{number}; {described(pieces)}",
              f"{name} is described by its number and pieces: {panel.description!r}")
        rods = [child for child in descendants(panel) if child.getRole() == pyatspi.ROLE_IMAGE]
        check(len(rods) == 1 and rods[0].name == "Rod", f"{name} holds one rod named Rod: {rods}")
        if len(rods) == 1:
            print("rod:", rods[0].name, "/", rods[0].description, flush=True)
            check(rods[0].description == described(pieces),
                  f"the rod of {name} is described by its pieces: {rods[0].description!r}")
            check(rods[0].getState().contains(pyatspi.STATE_FOCUSABLE), "the rod takes the focus")
            if name == "Pattern 2" and showing(rods[0]):
                hover_last_piece(desktop, rods[0], pieces, folder)


def main():
    program, _, opened = sys.argv[1:4]
    return run_client(program, run, os.path.dirname(opened))


if __name__ == "__main__":
    sys.exit(main())
