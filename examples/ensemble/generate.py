#!/usr/bin/env python3
"""Writes the example ensemble: the bundled example season as the base of 120 runs.

    python3 examples/ensemble/generate.py [OUTPUT_DIRECTORY]     (default: run/ensemble)

Ten weather years (2014-2023) drawn by the example generator's own climate, one seed per
year (2023 is the bundled example's weather, byte for byte), x irrigated (the example's rule:
25-35 mm after a dry week, scheduled from that year's rain) and rain-fed x three nitrogen
rates x two cultivars. It writes:

    base/             the bundled example season (examples/generate.py), never modified
    weather/          WEATHER_<year>.P
    irrigation/       IRR_<year>.P schedules and IRR_NONE.P (no irrigation)
    fertiliser/       FERT_N050.P, FERT_N150.P (the example's), FERT_N250.P
    cultivar/         GENETICS_LATE.P (the example's) and GENETICS_EARLY.P
    manifest.csv      one row per run, for talverine-batch

Only the standard library is used; the output is the same every time.
"""

import csv
import importlib.util
import inspect
import os
import random
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "run", "ensemble"))

YEARS = range(2014, 2024)
# kg N/ha: (day, amount, depth cm, type) applications; 150 is the example's own schedule.
NITROGEN = {
    50: [(121, 50.0, 10.0, 2)],
    150: [(121, 100.0, 10.0, 2), (168, 50.0, 5.0, 6)],
    250: [(121, 150.0, 10.0, 2), (168, 100.0, 5.0, 6)],
}
# The example's late cultivar and an early one: less leaf expansion, faster tuber growth, and
# tuber induction that starts at a higher temperature threshold (A1) and needs less canopy (A3).
CULTIVARS = {
    "LATE": None,  # the bundled GENETICS.P
    "EARLY": ("   2 EXAMPLE EARLY  ", 280.0, 4.2, 0.60, 1.0,
              [15.0, 0.50, 12.0, 1.5, 1.0, 1.5, 0.5, 1.5, 0.8, 1.2]),
}


def load_example_generator():
    spec = importlib.util.spec_from_file_location(
        "example_generator", os.path.join(ROOT, "examples", "generate.py"))
    gen = importlib.util.module_from_spec(spec)
    saved = sys.argv
    sys.argv = [saved[0]]  # the example generator reads its output folder from sys.argv
    try:
        spec.loader.exec_module(gen)
    finally:
        sys.argv = saved
    return gen


def write_season(folder):
    """The bundled example season, by the example generator's own command line."""
    subprocess.run([sys.executable, os.path.join(ROOT, "examples", "generate.py"), folder],
                   check=True, stdout=subprocess.DEVNULL)


def year_lines(gen, rows, year):
    """A weather file of the example's station for the given year."""
    if "year" in inspect.signature(gen.weather_lines).parameters:
        return gen.weather_lines(rows, year=year)
    saved, gen.YEAR = gen.YEAR, year
    try:
        return gen.weather_lines(rows)
    finally:
        gen.YEAR = saved


def write_in(gen, folder, name, lines):
    os.makedirs(os.path.join(OUT, folder), exist_ok=True)
    gen.OUT = os.path.join(OUT, folder)
    gen.write(name, lines)


def main():
    gen = load_example_generator()
    base_year, base_seed = gen.YEAR, gen.SEED

    write_season(os.path.join(OUT, "base"))

    for year in YEARS:
        rows = gen.weather(random.Random(base_seed + year - base_year))
        write_in(gen, "weather", f"WEATHER_{year}.P", year_lines(gen, rows, year))
        irr = [" 1 IRRIG  2"] + [f"{d:4d} {a:4.1f}" for d, a in gen.irrigation(rows)] + ["  -1"]
        write_in(gen, "irrigation", f"IRR_{year}.P", irr)
    write_in(gen, "irrigation", "IRR_NONE.P", [" 1 IRRIG  2", "  -1"])

    for rate, apps in NITROGEN.items():
        lines = [" 1 FERT   2"] + [f"{d:4d} {n:5.1f} {z:5.1f} {t:2d}" for d, n, z, t in apps]
        write_in(gen, "fertiliser", f"FERT_N{rate:03d}.P", lines + ["  -1"])

    for name, c in CULTIVARS.items():
        if c is None:
            with open(os.path.join(OUT, "base", "GENETICS.P")) as f:
                lines = f.read().splitlines()
        else:
            cultivar, g2, g3, g4, demand, a = c
            lines = [f"{cultivar:20.20s}{g2:6.1f}{g3:6.1f}{g4:5.2f}{demand:6.1f}{a[0]:5.1f}"
                     f"{a[1]:5.2f}" + "".join(f"{x:5.1f}" for x in a[2:])]
        write_in(gen, "cultivar", f"GENETICS_{name}.P", lines)

    # The manifest: irrigated runs follow that year's schedule (IIRR = 2), rain-fed ones get
    # none (IIRR = 0 and an empty schedule).
    runs = 0
    with open(os.path.join(OUT, "manifest.csv"), "w", newline="") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["id", "base", "IIRR", "file:WEATHER.P", "file:IRR.P", "file:FERT.P",
                    "file:GENETICS.P"])
        for year in YEARS:
            for water in ("irrigated", "rainfed"):
                for rate in NITROGEN:
                    for cultivar in CULTIVARS:
                        irr = f"IRR_{year}.P" if water == "irrigated" else "IRR_NONE.P"
                        w.writerow([f"y{year}-{water}-n{rate:03d}-{cultivar.lower()}", "base",
                                    2 if water == "irrigated" else 0,
                                    f"weather/WEATHER_{year}.P", f"irrigation/{irr}",
                                    f"fertiliser/FERT_N{rate:03d}.P",
                                    f"cultivar/GENETICS_{cultivar}.P"])
                        runs += 1
    print(f"wrote {OUT}: {runs} runs in manifest.csv")


if __name__ == "__main__":
    main()
