#!/usr/bin/env python3
"""Prints the figures of a benchmark run beside their references, as ratios, with the goal each
ratio is held to. The run is one or more processes of rod_bench (the JSON output of each) and the
memory_bench output after --memory. Each process gives each figure a ratio; the table shows the
median of the processes' figures and ratios, and the spread of the ratios (lowest to highest), so
that a ratio one process's neighbours moved shows as a spread, not as the figure. Figures whose
runs are missing (a filtered run) are left out."""

import json
import statistics
import sys

SCALE = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}

# Benchmarks that measure a wrongly sized object on purpose: their checks must stop them.
MUST_BE_REJECTED = {"DrawRod_Ours_UnsizedRod/1/1": "DrawRod on a rod made before its bounds"}


def load(path):
    """Run name (options such as iterations:N stripped) -> its median, or its only run; the
    error message of each run that MUST_BE_REJECTED names; and the run's context."""
    with open(path) as f:
        report = json.load(f)
    runs, rejections = {}, {}
    for entry in report["benchmarks"]:
        if entry.get("run_type") == "aggregate" and entry.get("aggregate_name") != "median":
            continue
        parts = [p for p in entry["run_name"].split("/")
                 if not p.startswith(("iterations:", "repeats:", "min_time:"))
                 and p not in ("manual_time", "process_time", "real_time")]
        name = "/".join(parts)
        if name in MUST_BE_REJECTED:
            if not entry.get("error_occurred"):
                sys.exit("benchmark %s ran, but its check should have stopped it" % name)
            rejections[name] = entry.get("error_message")
            continue
        if entry.get("error_occurred"):
            sys.exit("benchmark %s failed: %s" % (entry["run_name"], entry.get("error_message")))
        runs[name] = entry
    return runs, rejections, report.get("context", {})


def seconds(entry):
    return entry["real_time"] * SCALE[entry["time_unit"]]


def fills(runs, row, path):
    def rate(name):
        return runs[name]["pixels_per_second"] / 1e6

    # With the vector paths off, the fill is held to the baseline build of std::replace alone.
    vector = path != "portable"
    for arg, scene in (("0", "square 4096 x 4096"), ("1", "long rod body")):
        ours = rate("Fill_Ours/" + arg)
        references = [("Fill_OpenCV", "cv::floodFill", ">= 1.50", lambda r: r >= 1.5),
                      ("Fill_OpenCVMask", "cv::floodFill + mask", None, None),
                      ("Fill_StdFill", "std::fill", ">= 0.95" if vector else None,
                       (lambda r: r >= 0.95) if vector else None),
                      ("Fill_StdReplace", "std::replace (baseline build)", ">= 0.95",
                       lambda r: r >= 0.95)]
        if vector:
            references.append(("Fill_StdReplaceVector", "std::replace (%s build)" % path,
                               ">= 0.95", lambda r: r >= 0.95))
        for ref, label, goal, met in references:
            row("fill, %s: Mpx/s vs %s" % (scene, label), ours, rate(ref + "/" + arg), "%.0f",
                goal, met)


def draws(runs, row, path):
    for args, view in (("1/1", "from the left"), ("0/1", "from the right"),
                       ("1/0", "from the left, no labels"), ("0/0", "from the right, no labels")):
        ours = seconds(runs["DrawRod_Ours/" + args]) * 1e6
        labelled = args.endswith("/1")
        theirs = seconds(runs["DrawRod_QPainter/" + args]) * 1e6
        row("DrawRod 481 x 65, 6 pieces, %s: us vs QPainter" % view, ours, theirs, "%.1f",
            "<= 0.15" if labelled else None, (lambda r: r <= 0.15) if labelled else None)
        fill = runs["DrawRod_StdFill/" + args]
        row("DrawRod 481 x 65, 6 pieces, %s: us vs std::fill of %.0f px"
            % (view, fill["pixels_written"]), ours, seconds(fill) * 1e6, "%.1f",
            "<= 1.50" if labelled else None, (lambda r: r <= 1.5) if labelled else None)


def recordings(runs, row, path):
    row("DrawRod 481 x 65 recorded: us vs not recorded", seconds(runs["Recording_DrawRod"]) * 1e6,
        seconds(runs["Recording_DrawRodUnrecorded"]) * 1e6, "%.1f")
    row("rod redrawn for a 2x screen: us, replayed vs bitmap enlarged",
        seconds(runs["Recording_Screen2xReplayed"]) * 1e6,
        seconds(runs["Recording_Screen2xEnlarged"]) * 1e6, "%.0f")


def layouts(runs, row, path):
    for n in ("2", "6", "1000"):
        row("LoadLengths, %s pieces: ns/piece vs copy + totals" % n,
            runs["LoadLengths_Ours/" + n]["seconds_per_piece"] * 1e9,
            runs["LoadLengths_CopyAndTotals/" + n]["seconds_per_piece"] * 1e9, "%.1f")


def resizes(runs, row, path):
    row("RodView resize to 481 x 65, 6 pieces: us vs redrawing a kept rod",
        seconds(runs["RodViewResize_Ours"]) * 1e6,
        seconds(runs["RodViewResize_RedrawExistingRod"]) * 1e6, "%.1f", "<= 1.10",
        lambda r: r <= 1.1)


def cpu_seconds(entry):
    return entry["cpu_time"] * SCALE[entry["time_unit"]]


def patterns(runs, row, path):
    def click(n):
        return runs["Pattern_AddDisplay/" + n]

    base = cpu_seconds(click("100")) * 1e6
    for n in ("100", "1000", "5000", "20000"):
        held = n in ("5000", "20000")
        row("pattern command, %s shown: CPU us/display vs at 100" % n,
            cpu_seconds(click(n)) * 1e6, base, "%.0f", "<= 1.10" if held else None,
            (lambda r: r <= 1.1) if held else None)
    row("click to new display on screen, 20000 shown: us vs 200 shown",
        seconds(click("20000")) * 1e6, seconds(click("200")) * 1e6, "%.0f", "<= 1.50",
        lambda r: r <= 1.5)
    row("bar from bottom to top, 20000 shown: us vs 200 shown",
        seconds(runs["Pattern_ScrollToTop/20000"]) * 1e6,
        seconds(runs["Pattern_ScrollToTop/200"]) * 1e6, "%.0f")

    def clear(n):
        return runs["Pattern_Clear/" + n]["seconds_per_display"] * 1e6

    row("Clear of 1,000: us/display vs Clear of 100", clear("1000"), clear("100"), "%.1f")
    row("Clear of 20,000: us/display vs Clear of 1,000", clear("20000"), clear("1000"), "%.1f",
        "<= 1.20", lambda r: r <= 1.2)

    def build(n):
        return runs["Pattern_BuildFromPrototype/" + n]["seconds_per_child"] * 1e6

    row("display from a prototype of 10,000 labels: us/child vs of 100", build("10000"),
        build("100"), "%.1f", "<= 1.20", lambda r: r <= 1.2)


def resident(runs, row, path):
    figures = runs["Pattern_Resident/20000"]
    row("resident, 20,000 shown: bytes/display vs its rod's bitmap",
        figures["resident_bytes_per_display"], figures["rod_bitmap_bytes"], "%.0f", "<= 1.15",
        lambda r: r <= 1.15)
    row("resident after Clear of 20,000 vs before the first display",
        figures["resident_after_clear"], figures["resident_before"], "%.0f", "<= 1.10",
        lambda r: abs(r - 1) <= 0.1)


def memory(runs, row, path):
    figures = runs["Memory_AddAndClear"]
    bitmap = figures["rod_bitmap_bytes"]
    for n in ("1", "2"):
        row("memory, round %s: bytes/display vs its rod's bitmap" % n,
            figures["round%s_bytes_per_display" % n], bitmap, "%.0f", "<= 1.10",
            lambda r: r <= 1.1)
        before, after = figures["round%s_bytes_before" % n], figures["round%s_bytes_after_clear" % n]
        row("memory, round %s: count after 1,000 added and cleared vs before" % n, after, before,
            "%.0f", "<= 1.02 (%+.0f bytes)" % (after - before), lambda r: r <= 1.02)


def startup(runs, row, path):
    row("start-up to shown window: ms vs Qt window of the same widgets",
        seconds(runs["StartUp_Rodtest"]) * 1e3, seconds(runs["StartUp_BareWindow"]) * 1e3, "%.1f",
        "<= 1.10", lambda r: r <= 1.1)


def plan_view(runs, row, path):
    """The plan view's figures: each against the same work at a smaller size or done bare."""
    def per_pattern(name):
        return 1.0 / runs[name]["items_per_second"]

    row("plan, frame scrolled: us at 100,000 patterns vs at 100",
        seconds(runs["PlanScrollFrame/100000"]) * 1e6, seconds(runs["PlanScrollFrame/100"]) * 1e6,
        "%.0f", "<= 1.10", lambda r: r <= 1.1)
    row("plan, view built: us/pattern at 100,000 vs at 1,000", per_pattern("PlanBuild/100000") * 1e6,
        per_pattern("PlanBuild/1000") * 1e6, "%.2f", "<= 1.10", lambda r: r <= 1.1)
    row("plan, PDF: ms/pattern at 1,000 vs at 100", per_pattern("PlanPdf/1000") * 1e3,
        per_pattern("PlanPdf/100") * 1e3, "%.2f", "<= 1.10", lambda r: r <= 1.1)
    row("plan, frame drawn anew: us vs bare QPainter of the same rows",
        seconds(runs["PlanFrame_Ours"]) * 1e6, seconds(runs["PlanFrame_BareQPainter"]) * 1e6,
        "%.0f", "<= 1.00", lambda r: r <= 1.0)
    if "PlanRowLabels/1000" in runs:
        row("plan, a row's labels laid out and painted: us/piece at 10,000 pieces vs at 1,000",
            per_pattern("PlanRowLabels/10000") * 1e6, per_pattern("PlanRowLabels/1000") * 1e6,
            "%.2f", "<= 1.10", lambda r: r <= 1.1)
    if "PlanFrame_BareRodsAndLabels" in runs:
        row("plan, frame drawn anew: us vs bare QPainter of rods and labels only",
            seconds(runs["PlanFrame_Ours"]) * 1e6,
            seconds(runs["PlanFrame_BareRodsAndLabels"]) * 1e6, "%.0f")


def plan_scale(runs, row, path):
    """The view's steps at a million patterns against a thousand, and a large plan's first frame
    against reading and checking it alone."""
    def cpu_ms(name):
        entry = runs[name]
        return entry["cpu_time"] * SCALE[entry["time_unit"]] * 1e3

    for step in ("Resize", "Zoom"):
        row("plan, %s step: CPU ms at 1,000,000 patterns vs at 1,000" % step.lower(),
            cpu_ms("Plan%sStep/1000000" % step), cpu_ms("Plan%sStep/1000" % step), "%.2f",
            "<= 1.50", lambda r: r <= 1.5)
    row("plan, first frame of 1,000,000 patterns: s vs rodplan --check",
        seconds(runs["PlanFirstFrame_Window"]), seconds(runs["PlanFirstFrame_Check"]), "%.2f",
        "<= 1.20", lambda r: r <= 1.2)


def plan_memory(runs, row, path):
    memory = runs["PlanMemory"]
    row("plan, memory: view's bytes/pattern vs the plan's own", memory["view_bytes_per_pattern"],
        memory["model_bytes_per_pattern"], "%.0f", "<= 0.25", lambda r: r <= 0.25)


def plan_files(runs, row, path):
    row("plan JSON of 1,000,000 patterns into the model: ms vs Qt's parse alone",
        seconds(runs["PlanRead_Ours"]) * 1e3, seconds(runs["PlanRead_QtParse"]) * 1e3, "%.0f",
        "<= 0.60", lambda r: r <= 0.6)
    row("plan JSON of 1,000,000 patterns: our scan's tokens alone, ms vs Qt's parse alone",
        seconds(runs["PlanRead_ScanAlone"]) * 1e3, seconds(runs["PlanRead_QtParse"]) * 1e3,
        "%.0f")
    row("plan CSV of 1,000,000 patterns into the model: ms vs a split into lines (views)",
        seconds(runs["PlanReadCsv_Ours"]) * 1e3, seconds(runs["PlanReadCsv_LineSplit"]) * 1e3,
        "%.0f", "<= 2.00", lambda r: r <= 2)
    csv = runs["PlanReadCsv_Ours"]
    row("plan CSV of 1,000,000 patterns, read on every core: CPU ms of all threads vs wall ms",
        csv["cpu_time"] * SCALE[csv["time_unit"]] * 1e3, seconds(csv) * 1e3, "%.0f")
    row("plan CSV of 1,000,000 patterns into the model: ms vs a split into Qt lines",
        seconds(runs["PlanReadCsv_Ours"]) * 1e3, seconds(runs["PlanReadCsv_QtLineSplit"]) * 1e3,
        "%.0f", "<= 2.00", lambda r: r <= 2)
    memory = runs["PlanRead_Memory"]
    model = memory["model_bytes_per_pattern"]
    for name, key in (("JSON", "json_read_bytes_per_pattern"), ("CSV", "csv_read_bytes_per_pattern"),
                      ("1,000,001 patterns, refused", "past_patterns_bytes_per_pattern"),
                      ("a pattern of 10,001 pieces, refused", "past_pieces_bytes_per_pattern")):
        row("plan %s read: peak bytes/pattern vs the model's own" % name, memory[key], model,
            "%.0f", "<= 1.50", lambda r: r <= 1.5)

    def per_pattern(n):
        return runs["PlanPdf_PerPattern/%s" % n]["seconds_per_pattern"] * 1e6

    row("rodplan --pdf of 10,000 patterns: us/pattern vs of 100", per_pattern("10000"),
        per_pattern("100"), "%.0f", "<= 1.10", lambda r: r <= 1.1)


SECTIONS = (fills, draws, recordings, layouts, resizes, patterns, resident, startup, plan_view,
            plan_scale, plan_files)


def main(args):
    paths, memory_paths = list(args), []
    if "--memory" in paths:
        at = paths.index("--memory")
        memory_paths = paths[at + 1:]
        paths = paths[:at]
    # Figure -> one (ours, reference, ratio) a process, in the order the figures first appear.
    figures, formats, goals = {}, {}, {}
    rejections, contexts = {}, []

    def measure(files, sections):
        for path in files:
            runs, more_rejections, context = load(path)
            rejections.update(more_rejections)
            contexts.append(context)
            vector_path = context.get("raster_vector_path", "")

            def row(figure, ours, reference, fmt, goal=None, met=None):
                figures.setdefault(figure, []).append((ours, reference, ours / reference))
                formats[figure] = fmt
                goals.setdefault(figure, (goal, met))

            for section in sections:
                try:
                    section(runs, row, vector_path)
                except KeyError:
                    pass

    measure(paths, SECTIONS)
    measure(memory_paths, (memory, plan_memory))

    rows = []
    for figure, values in figures.items():
        fmt = formats[figure]
        ratios = [ratio for _, _, ratio in values]
        ratio = statistics.median(ratios)
        spread = "%.2f-%.2f" % (min(ratios), max(ratios)) if len(ratios) > 1 else ""
        goal, met = goals[figure]
        verdict = "" if met is None else ("met" if met(ratio) else "MISSED")
        rows.append((figure, fmt % statistics.median(v[0] for v in values),
                     fmt % statistics.median(v[1] for v in values), "%.2f" % ratio, spread,
                     goal or "", verdict))

    if contexts:
        context = contexts[0]
        print("processor: %s; vector extensions: %s; raster path: %s; %d process%s"
              % (context.get("cpu_model", "?").strip(), context.get("cpu_vector_extensions", "?"),
                 context.get("raster_vector_path", "?"), len(paths),
                 "" if len(paths) == 1 else "es"))
        if len({c.get("raster_vector_path") for c in contexts[:len(paths)]}) > 1:
            sys.exit("the processes ran different raster paths")
    header = ("figure", "ours", "reference", "ratio", "spread", "goal", "")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    for r in [header] + rows:
        cells = [r[0].ljust(widths[0])] + [r[i].rjust(widths[i]) for i in range(1, len(r))]
        print("  ".join(cells).rstrip())
    for name, message in sorted(rejections.items()):
        print("check: %s rejected: %s" % (MUST_BE_REJECTED[name], message))


if __name__ == "__main__":
    main(sys.argv[1:])
