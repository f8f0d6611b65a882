"""A screen reader's view of the test window, through AT-SPI: the rods' descriptions after the
draw command, the tooltip that resting the real pointer over either end of a rod shows, a new
pattern display's name and description, the memory read-out announcing its change, the memo's
text, and the credit line followed through its accessible action.

    read_window.py PROGRAM MAKER_URL OPENED_FILE
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TITLE = "Test TRod and TDisplayPattern components"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAILED:", what, flush=True)


def pump(seconds):
    """Delivers the bus's events for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(condition, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        pump(0.1)
    return condition()


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(root, role, name=None):
    return [
        node
        for node in descendants(root)
        if node.getRole() == role and (name is None or node.name == name)
    ]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def press(node):
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    check("press" in names, f"{node.name!r} offers a press action, has {names}")
    if "press" in names:
        action.doAction(names.index("press"))


def tooltips(desktop):
    return [
        node.name
        for app in desktop
        if app is not None
        for node in [app, *descendants(app)]
        if node.getRole() == pyatspi.ROLE_TOOL_TIP and showing(node)
    ]


def hover_rod_ends(desktop, rods, folder):
    """Rests the pointer over both ends of the rod with five pieces: on its 361 x 65 image the rod
    runs from x 18 to about 342 and its middle row is 35 (the last piece, the longest, is far wider
    than the 20 pixels kept clear of its end). The screen goes to `folder` each time."""
    if len(rods) != 1:
        return
    rod = rods[0]
    # Tooltips show over the active window.
    subprocess.run(["xdotool", "search", "--name", f"^{TITLE}$", "windowfocus", "--sync"], check=True)
    box = rod.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pieces = [int(p) for p in rod.description.split(": ")[1].split(";")[0].split(", ")]
    for x, number in ((20, 1), (322, 5)):
        subprocess.run(["xdotool", "mousemove", str(box.x + x), str(box.y + 35)], check=True)
        expected = f"Piece {number} of 5: {pieces[number - 1]} ("
        shown = wait_for(lambda: [tip for tip in tooltips(desktop) if tip.startswith(expected)], 5)
        print("tooltip:", shown, flush=True)
        subprocess.run(["import", "-window", "root", os.path.join(folder, f"tooltip-{number}.png")])
        check(bool(shown), f"resting over piece {number} shows {expected!r}, shows {tooltips(desktop)}")
    subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)


def frame_titled(desktop, title):
    """The top-level frame of that title on the accessibility bus, or None."""
    for app in desktop:
        if app is None:
            continue
        for frame in app:
            if frame is not None and frame.name == title:
                return frame
    return None


def run_client(program, run, *arguments):
    """Starts the program, runs the checks on it and ends it; 0 when every check passed."""
    window_process = subprocess.Popen([program])
    try:
        run(*arguments)
    finally:
        window_process.terminate()
        window_process.wait(timeout=20)
    if failures:
        print(f"{len(failures)} checks failed")
        return 1
    print("every check passed")
    return 0


def main():
    program, url, opened = sys.argv[1:4]
    return run_client(program, run, url, opened)


def run(url, opened):
    desktop = pyatspi.Registry.getDesktop(0)

    frame = wait_for(lambda: frame_titled(desktop, TITLE), 30)
    if frame is None:
        check(False, "the test window appears on the accessibility bus")
        return

    names = []
    pyatspi.Registry.registerEventListener(
        lambda event: names.append(event.source.name),
        "object:property-change:accessible-name",
    )
    inserted = []
    pyatspi.Registry.registerEventListener(
        lambda event: inserted.append(event.any_data), "object:text-changed:insert"
    )

    def rods():
        return [rod for rod in find(frame, pyatspi.ROLE_IMAGE, "Rod") if showing(rod)]

    check(len(rods()) == 2, f"two rods before the draw command, found {len(rods())}")
    check(all(rod.description == "" for rod in rods()), "no rod is described before drawing")

    [draw] = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Draw 2 random rods")
    press(draw)
    described = wait_for(lambda: all(rod.description for rod in rods()) and rods())
    descriptions = sorted(rod.description for rod in described or [])
    print("rods:", descriptions, flush=True)
    check(
        len(descriptions) == 2
        and re.fullmatch(r"4 pieces: (\d, ){3}\d; total \d+", descriptions[0])
        and re.fullmatch(r"5 pieces: (\d+, ){4}\d+; total \d+", descriptions[1]),
        f"the rods are described by their pieces: {descriptions}",
    )
    for description in descriptions:
        pieces = [int(p) for p in description.split(": ")[1].split(";")[0].split(", ")]
        total = int(description.rsplit(" ", 1)[1])
        check(pieces == sorted(pieces) and sum(pieces) == total, f"{description} adds up")

    five = [rod for rod in described or [] if rod.description.startswith("5 ")]
    hover_rod_ends(desktop, five, os.path.dirname(opened))

    [readout] = [
        label
        for label in find(frame, pyatspi.ROLE_LABEL)
        if label.name.startswith("Allocated memory: ")
    ]
    before = readout.name
    names.clear()
    inserted.clear()
    [add] = find(frame, pyatspi.ROLE_PUSH_BUTTON, 'Test "Kerfplan" results display')
    press(add)

    def display():
        panels = find(frame, pyatspi.ROLE_PANEL, "Pattern 0")
        return panels[0] if panels else None

    shown = wait_for(display)
    check(shown is not None, "a new display named after its pattern")
    if shown is not None:
        print("display:", shown.name, "/", shown.description, flush=True)
        check(
            re.fullmatch(r"Cut \d+ of these; [2-6] pieces: (\d+, )*\d+; total \d+", shown.description),
            f"the display is described by its number and pieces: {shown.description!r}",
        )
        parts = [(part.getRoleName(), part.name) for part in shown]
        number = shown.description.split(";")[0]
        check(
            parts == [("label", "Pattern 0"), ("image", "Rod"), ("label", number)],
            f"the display holds its caption, its rod and its number: {parts}",
        )

    announced = wait_for(lambda: [n for n in names if n.startswith("Allocated memory: ")])
    print("read-out:", before, "->", announced, flush=True)
    check(bool(announced) and announced[-1] == readout.name, "the read-out announces its change")
    check(readout.name != before, "the read-out changed")
    text = readout.queryText()
    check(text.getText(0, text.characterCount) == readout.name, "the read-out offers its text")
    check(readout.name in inserted, f"the read-out announces its new text: {inserted}")

    memos = find(frame, pyatspi.ROLE_TEXT, "About this program")
    check(len(memos) == 1, "the memo is named \"About this program\"")
    if memos:
        text = memos[0].queryText()
        content = text.getText(0, text.characterCount)
        check(content.startswith("This is a test program for displays to be"), "the memo reads its text")

    links = find(frame, pyatspi.ROLE_LINK)
    check(len(links) == 1, f"one link, found {len(links)}")
    if links:
        link = links[0]
        print("link:", link.name, flush=True)
        check(link.getState().contains(pyatspi.STATE_FOCUSABLE), "the link takes the focus")
        press(link)
        followed = wait_for(lambda: os.path.exists(opened) and open(opened).read())
        check(followed == f"1\n{url}\n", f"the link hands the maker's address to the opener: {followed!r}")


if __name__ == "__main__":
    sys.exit(main())
