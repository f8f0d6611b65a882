#!/usr/bin/env python3
"""Prints the figures of one benchmark run (the JSON outputs of its programs) beside their
references, as ratios, with the goal each ratio is held to. Figures whose runs are missing (a
filtered run) are left out."""

import json
import sys

SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

# Benchmarks that measure a wrongly sized object on purpose: their checks must stop them.
MUST_BE_REJECTED = {"DrawRod_Ours_UnsizedRod/1/1": "DrawRod on a rod made before its bounds"}


def load(path):
    """Run name (options such as iterations:N stripped) -> its median, or its only run; and the
    error message of each run that MUST_BE_REJECTED names."""
    with open(path) as f:
        report = json.load(f)
    runs, rejections = {}, {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            continue
        parts = [p for p in entry["run_name"].split("/")
                 if not p.startswith(("iterations:", "repeats:", "min_time:"))
                 and p != "manual_time"]
        name = "/".join(parts)
        if name in MUST_BE_REJECTED:
            if not entry.get("error_occurred"):
                sys.exit("benchmark %s ran, but its check should have stopped it" % name)
            rejections[name] = entry.get("error_message")
            continue
        if entry.get("error_occurred"):
            sys.exit("benchmark %s failed: %s" % (entry["run_name"], entry.get("error_message")))
        runs[name] = entry
    return runs, rejections


def seconds(entry):
    return entry["real_time"] * SCALE[entry["time_unit"]]


def fills(runs, row):
    def rate(name):
        return runs[name]["pixels_per_second"] / 1e6

    for arg, scene, bandwidth in (("0", "square 4096 x 4096", 0.85), ("1", "long rod body", 0.75)):
        ours = rate("Fill_Ours/" + arg)
        for ref, label, goal, limit in (("Fill_OpenCV", "cv::floodFill", ">= 1.50", 1.5),
                                        ("Fill_OpenCVMask", "cv::floodFill + mask", None, None),
                                        ("Fill_StdFill", "std::fill", ">= %.2f" % bandwidth,
                                         bandwidth)):
            theirs = rate(ref + "/" + arg)
            row("fill, %s: Mpx/s vs %s" % (scene, label), "%.0f" % ours, "%.0f" % theirs,
                ours / theirs, goal, None if limit is None else ours / theirs >= limit)


def draws(runs, row):
    for args, view in (("1/1", "from the left"), ("0/1", "from the right"),
                       ("1/0", "from the left, no labels"), ("0/0", "from the right, no labels")):
        ours = seconds(runs["DrawRod_Ours/" + args]) * 1e6
        labelled = args.endswith("/1")
        theirs = seconds(runs["DrawRod_QPainter/" + args]) * 1e6
        row("DrawRod 481 x 65, 6 pieces, %s: us vs QPainter" % view, "%.1f" % ours,
            "%.1f" % theirs, ours / theirs, "<= 0.25" if labelled else None,
            ours / theirs <= 0.25 if labelled else None)
        fill = runs["DrawRod_StdFill/" + args]
        theirs = seconds(fill) * 1e6
        row("DrawRod 481 x 65, 6 pieces, %s: us vs std::fill of %.0f px"
            % (view, fill["pixels_written"]), "%.1f" % ours, "%.1f" % theirs, ours / theirs,
            "<= 4.00" if labelled else None, ours / theirs <= 4 if labelled else None)


def recordings(runs, row):
    ours = seconds(runs["Recording_DrawRod"]) * 1e6
    theirs = seconds(runs["Recording_DrawRodUnrecorded"]) * 1e6
    row("DrawRod 481 x 65 recorded: us vs not recorded", "%.1f" % ours, "%.1f" % theirs,
        ours / theirs)
    ours = seconds(runs["Recording_Screen2xReplayed"]) * 1e6
    theirs = seconds(runs["Recording_Screen2xEnlarged"]) * 1e6
    row("rod redrawn for a 2x screen: us, replayed vs bitmap enlarged", "%.0f" % ours,
        "%.0f" % theirs, ours / theirs)


def layouts(runs, row):
    for n in ("2", "6", "1000"):
        ours = runs["LoadLengths_Ours/" + n]["seconds_per_piece"] * 1e9
        theirs = runs["LoadLengths_CopyAndTotals/" + n]["seconds_per_piece"] * 1e9
        row("LoadLengths, %s pieces: ns/piece vs copy + totals" % n, "%.1f" % ours,
            "%.1f" % theirs, ours / theirs)


def resizes(runs, row):
    ours = seconds(runs["RodViewResize_Ours"]) * 1e6
    theirs = seconds(runs["RodViewResize_RedrawExistingRod"]) * 1e6
    row("RodView resize to 481 x 65, 6 pieces: us vs redrawing a kept rod", "%.1f" % ours,
        "%.1f" % theirs, ours / theirs, "<= 1.10", ours / theirs <= 1.1)


def cpu_seconds(entry):
    return entry["cpu_time"] * SCALE[entry["time_unit"]]


def patterns(runs, row):
    def click(n):
        return runs["Pattern_AddDisplay/" + n]

    base = cpu_seconds(click("100")) * 1e6
    for n in ("100", "1000", "5000", "20000"):
        ours = cpu_seconds(click(n)) * 1e6
        goal = "<= 1.10" if n in ("5000", "20000") else None
        row("pattern command, %s shown: CPU us/display vs at 100" % n, "%.0f" % ours,
            "%.0f" % base, ours / base, goal, None if goal is None else ours / base <= 1.1)
    shown200 = seconds(click("200")) * 1e6
    shown20000 = seconds(click("20000")) * 1e6
    row("click to new display on screen, 20000 shown: us vs 200 shown", "%.0f" % shown20000,
        "%.0f" % shown200, shown20000 / shown200, "<= 1.50", shown20000 / shown200 <= 1.5)

    top200 = seconds(runs["Pattern_ScrollToTop/200"]) * 1e6
    top20000 = seconds(runs["Pattern_ScrollToTop/20000"]) * 1e6
    row("bar from bottom to top, 20000 shown: us vs 200 shown", "%.0f" % top20000,
        "%.0f" % top200, top20000 / top200)

    def clear(n):
        return runs["Pattern_Clear/" + n]["seconds_per_display"] * 1e6

    row("Clear of 1,000: us/display vs Clear of 100", "%.1f" % clear("1000"), "%.1f" % clear("100"),
        clear("1000") / clear("100"))
    row("Clear of 20,000: us/display vs Clear of 1,000", "%.1f" % clear("20000"),
        "%.1f" % clear("1000"), clear("20000") / clear("1000"), "<= 1.20",
        clear("20000") / clear("1000") <= 1.2)

    def build(n):
        return runs["Pattern_BuildFromPrototype/" + n]["seconds_per_child"] * 1e6

    row("display from a prototype of 10,000 labels: us/child vs of 100", "%.1f" % build("10000"),
        "%.1f" % build("100"), build("10000") / build("100"), "<= 1.20",
        build("10000") / build("100") <= 1.2)


def resident(runs, row):
    figures = runs["Pattern_Resident/20000"]
    per_display, bitmap = figures["resident_bytes_per_display"], figures["rod_bitmap_bytes"]
    row("resident, 20,000 shown: bytes/display vs its rod's bitmap", "%.0f" % per_display,
        "%.0f" % bitmap, per_display / bitmap, "<= 1.15", per_display / bitmap <= 1.15)
    before, after = figures["resident_before"], figures["resident_after_clear"]
    row("resident after Clear of 20,000 vs before the first display", "%.0f" % after,
        "%.0f" % before, after / before, "<= 1.10", abs(after / before - 1) <= 0.1)


def memory(runs, row):
    figures = runs["Memory_AddAndClear"]
    bitmap = figures["rod_bitmap_bytes"]
    for n in ("1", "2"):
        per_display = figures["round%s_bytes_per_display" % n]
        row("memory, round %s: bytes/display vs its rod's bitmap" % n, "%.0f" % per_display,
            "%.0f" % bitmap, per_display / bitmap, "<= 1.10", per_display / bitmap <= 1.1)
        before, after = figures["round%s_bytes_before" % n], figures["round%s_bytes_after_clear" % n]
        row("memory, round %s: count after 1,000 added and cleared vs before" % n, "%.0f" % after,
            "%.0f" % before, after / before, "<= 1.02 (%+.0f bytes)" % (after - before),
            after / before <= 1.02)


def startup(runs, row):
    ours = seconds(runs["StartUp_Rodtest"]) * 1e3
    theirs = seconds(runs["StartUp_BareWindow"]) * 1e3
    row("start-up to shown window: ms vs Qt window of the same widgets", "%.1f" % ours,
        "%.1f" % theirs, ours / theirs, "<= 1.10", ours / theirs <= 1.1)


def plan_view(runs, row):
    """The plan view's figures: each against the same work at a smaller size or done bare."""
    def per_pattern(name):
        return 1.0 / runs[name]["items_per_second"]

    small, large = seconds(runs["PlanScrollFrame/100"]), seconds(runs["PlanScrollFrame/100000"])
    row("plan, frame scrolled: us at 100,000 patterns vs at 100", "%.0f" % (large * 1e6),
        "%.0f" % (small * 1e6), large / small, "<= 1.10", large / small <= 1.1)
    small, large = per_pattern("PlanBuild/1000"), per_pattern("PlanBuild/100000")
    row("plan, view built: us/pattern at 100,000 vs at 1,000", "%.2f" % (large * 1e6),
        "%.2f" % (small * 1e6), large / small, "<= 1.10", large / small <= 1.1)
    small, large = per_pattern("PlanPdf/100"), per_pattern("PlanPdf/1000")
    row("plan, PDF: ms/pattern at 1,000 vs at 100", "%.2f" % (large * 1e3), "%.2f" % (small * 1e3),
        large / small, "<= 1.10", large / small <= 1.1)
    ours, bare = seconds(runs["PlanFrame_Ours"]), seconds(runs["PlanFrame_BareQPainter"])
    row("plan, frame drawn anew: us vs bare QPainter of the same rows", "%.0f" % (ours * 1e6),
        "%.0f" % (bare * 1e6), ours / bare, "<= 1.00", ours / bare <= 1.0)
    memory = runs["PlanMemory"]
    view, model = memory["view_bytes_per_pattern"], memory["model_bytes_per_pattern"]
    row("plan, memory: view's bytes/pattern vs the plan's own", "%.0f" % view, "%.0f" % model,
        view / model, "<= 0.25", view / model <= 0.25)


def plan_files(runs, row):
    ours = seconds(runs["PlanRead_Ours"]) * 1e3
    theirs = seconds(runs["PlanRead_QtParse"]) * 1e3
    row("plan JSON of 100,000 patterns into the model: ms vs Qt's parse alone", "%.0f" % ours,
        "%.0f" % theirs, ours / theirs, "<= 1.50", ours / theirs <= 1.5)

    def per_pattern(n):
        return runs["PlanPdf_PerPattern/%s" % n]["seconds_per_pattern"] * 1e6

    large, small = per_pattern("10000"), per_pattern("100")
    row("rodplan --pdf of 10,000 patterns: us/pattern vs of 100", "%.0f" % large, "%.0f" % small,
        large / small, "<= 1.10", large / small <= 1.1)


def main(paths):
    runs, rejections = {}, {}
    for path in paths:
        more_runs, more_rejections = load(path)
        runs.update(more_runs)
        rejections.update(more_rejections)
    rows = []

    def row(figure, ours, reference, ratio, goal=None, met=None):
        verdict = "" if met is None else ("met" if met else "MISSED")
        rows.append((figure, ours, reference, "%.2f" % ratio, goal or "", verdict))

    for section in (fills, draws, recordings, layouts, resizes, patterns, resident, memory, startup, plan_view, plan_files):
        try:
            section(runs, row)
        except KeyError:
            pass

    header = ("figure", "ours", "reference", "ratio", "goal", "")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    for r in [header] + rows:
        cells = [r[0].ljust(widths[0])] + [r[i].rjust(widths[i]) for i in range(1, len(r))]
        print("  ".join(cells).rstrip())
    for name, message in sorted(rejections.items()):
        print("check: %s rejected: %s" % (MUST_BE_REJECTED[name], message))


if __name__ == "__main__":
    main(sys.argv[1:])
