"""A screen reader's view of the plan window, through AT-SPI: the list of patterns and each item's
name; the tooltip that resting the real pointer over a piece shows; the selection following real
key presses.

    read_plan.py PROGRAM OUTPUT_FOLDER
"""

import os
import re
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "atspi"))
from read_window import (  # noqa: E402
    check, find, frame_titled, run_client, tooltips, wait_for)

TITLE = "Cutting plan"


def selected(plan):
    return [i for i in range(plan.childCount) if plan.getChildAtIndex(i).getState().contains(pyatspi.STATE_SELECTED)]


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def run(folder):
    desktop = pyatspi.Registry.getDesktop(0)
    frame = wait_for(lambda: frame_titled(desktop, TITLE), 30)
    if frame is None:
        check(False, "the plan window appears on the accessibility bus")
        return
    lists = find(frame, pyatspi.ROLE_LIST, "Cutting plan")
    check(len(lists) == 1, f"one list named 'Cutting plan', found {len(lists)}")
    if not lists:
        return
    plan = lists[0]
    names = [plan.getChildAtIndex(i).name for i in range(plan.childCount)]
    print("items:", len(names), names[:2], flush=True)
    check(len(names) >= 20, f"an item a row, found {len(names)}")
    pattern = re.compile(r"Pattern \d+, \d+ mm stock, cut \d+ times?: pieces (\d+, )*\d+; offcut \d+ mm(; \d+ rods)?")
    check(all(pattern.fullmatch(name) for name in names), f"every item reads its pattern: {names[:3]}")
    check(names[0].startswith("Pattern 1, 6000 mm stock, cut 5 times: pieces 1203, 1203, 1450, 1450"), names[0])

    xdotool("search", "--name", f"^{TITLE}$", "windowfocus", "--sync")
    first = plan.getChildAtIndex(0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    print("row 1 at", first.x, first.y, first.width, first.height, flush=True)
    # The first piece lies a little right of the rod's start; the rod below the heading and labels.
    shown = []
    for dy in range(first.height // 3, first.height, 3):
        xdotool("mousemove", str(first.x + 60), str(first.y + dy))
        shown = wait_for(lambda: [tip for tip in tooltips(desktop) if tip.startswith("Piece ")], 1.5)
        if shown:
            break
    print("tooltip:", shown, flush=True)
    subprocess.run(["import", "-window", "root", os.path.join(folder, "plan-tooltip.png")])
    check(bool(shown) and shown[0].startswith("Piece 1 of 4: Sill, 1203 mm, from 5 to 1208 mm"),
          f"resting over the first piece shows its tooltip: {shown}")
    xdotool("mousemove", "0", "0")

    # A click on the first row selects it; real key presses move the selection.
    xdotool("mousemove", str(first.x + 30), str(first.y + 8), "click", "1")
    check(wait_for(lambda: selected(plan) == [0], 5), f"a click selects row 1: {selected(plan)}")
    for key, expected in (("Down", 1), ("Down", 2), ("Up", 1), ("End", plan.childCount - 1), ("Home", 0)):
        xdotool("key", key)
        now = wait_for(lambda: selected(plan) == [expected], 5)
        print(key, "->", selected(plan), flush=True)
        check(bool(now), f"{key} selects row {expected + 1}, selected {selected(plan)}")


def main():
    program, folder = sys.argv[1:3]
    return run_client(program, run, folder)


if __name__ == "__main__":
    sys.exit(main())
