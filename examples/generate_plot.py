#!/usr/bin/env python3
"""Writes the plotted example season (examples/plot/): the example season of generate.py
with the in-season plot on, a screen-information file, observed data and the menu answers.

    python3 examples/generate_plot.py [OUTPUT_DIRECTORY]

`make run EXAMPLE=plot` runs it; the plot of leaf area index and tuber dry weight is left as
SCREEN01.PNG and as plotter commands in HPGL.OUT.
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "plot")

# ---- the graph (GRAPH.SCR) ---------------------------------------------------------------
MODE = 18                     # VGA, 640 x 480, 16 colours
GDB = (80, 60, 560, 440)      # Graph Display Box: lower left x, y; upper right x, y (pixels)
# The axes are numbered from the plotted variables' own ranges (kind 0): the day of the year
# 80 to 280, LAI 0 to 10 on the left, tubers 0 to 3000 g/m2 on the right.
TEXTS = [  # x, y, text, direction (1 right, 2 up), dot length, dot height, colour
    (212, 470, "GRANVAL POTATOES 2023", 1, 1, 1, 15),
    (260, 26, "DAY OF THE YEAR", 1, 1, 1, 2),
    (20, 200, "LEAF AREA INDEX", 2, 1, 1, 2),
    (628, 140, "TUBERS G/M2", 2, 1, 1, 3),
    (100, 420, "A LAI", 1, 1, 1, 2),
    (100, 405, "B TUBER DRY WEIGHT", 1, 1, 1, 3),
]

# ---- observed data (PERIOD.P): day, LAI, tuber dry weight g per plant ----------------------
OBSERVED = [(178, 1.7, 5.0), (192, 3.1, 26.0), (206, 3.4, 72.0), (220, 3.7, 98.0),
            (234, 4.9, 156.0), (248, 4.3, 181.0), (256, 3.5, 222.0)]

# ---- the answers typed at the console (console.in) --------------------------------------
# x variable 31 (day of the year); y variables 2 (LAI) and 6 (tuber weight); Enter to keep
# the choice; line mode; the screen file; a key to close the finished picture.
ANSWERS = ["31", "2 6 0", "", "L", "GRAPH.SCR", ""]


def load_season_generator():
    spec = importlib.util.spec_from_file_location("generate", os.path.join(HERE, "generate.py"))
    gen = importlib.util.module_from_spec(spec)
    argv = sys.argv
    sys.argv = argv[:1]  # the season generator reads its own output directory from argv
    spec.loader.exec_module(gen)
    sys.argv = argv
    return gen


def iparm(lines):
    out = []
    for line in lines:
        if line.startswith("PLOT ="):
            out += ["! The season is plotted while it runs (menu answers in console.in), and the",
                    "! plot is also written as plotter commands to HPGL.OUT",
                    "PLOT = 1"]
        elif line.startswith("HPGL ="):
            out.append("HPGL = 1")
        else:
            out.append(line)
    return out


def screen_file():
    lines = [f"{MODE:4d}{0:4d}{0:4d}{639:4d}{479:4d}", "".join(f"{v:4d}" for v in GDB),
             f"{0:4d}", f"{0:4d}", f"{0:4d}"]
    for x, y, text, direc, length, height, colour in TEXTS:
        lines.append(f"{1:4d}")
        lines.append(f"{x:4d}{y:4d}{text + '~':60.60s}{direc:2d}{length:2d}{height:2d}{colour:3d}")
    lines.append(f"{0:4d}")
    return lines


def main():
    os.makedirs(OUT, exist_ok=True)
    gen = load_season_generator()
    gen.OUT = OUT
    gen.IPARM = iparm(gen.IPARM)
    gen.main()
    # The screen-information file has DOS line ends, as the layout designer writes it.
    with open(os.path.join(OUT, "GRAPH.SCR"), "w", newline="\r\n") as f:
        f.write("\n".join(screen_file()) + "\n")
    period = ["GRANVAL 2023: observed leaf area index and tuber dry weight (g per plant)",
              " 2  4  7"]
    period += [f"{d:4d} {lai:5.1f} {tuber:6.1f}" for d, lai, tuber in OBSERVED] + ["  -1"]
    gen.write("PERIOD.P", period)
    gen.write("console.in", ANSWERS)


if __name__ == "__main__":
    main()
