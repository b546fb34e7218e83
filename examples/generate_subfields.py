#!/usr/bin/env python3
"""Writes the four-sub-field example (examples/subfields/) from the example season.

The farm of examples/generate.py, irrigated by a centre pivot with three nozzle sizes whose
spray losses follow the day's weather (EFFIRR.P), on a field of four sub-fields with
different soils that pass runoff between them (RUNOFF.P). The weather is the example
season's, with windy and calm irrigation days and a summer storm that makes runoff. Needs a
build with NF = 4 (make run EXAMPLE=subfields builds one). Run from anywhere:

    python3 examples/generate_subfields.py [OUTPUT_DIRECTORY]
"""

import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import generate as season  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "subfields")

# ---- the irrigation days' weather ---------------------------------------------------------
# Irrigation days alternate between windy afternoons (m/s, % relative humidity) and calm,
# humid mornings, so that the spray losses and the spread of the application differ.
WINDY = (5.8, 42.0)
CALM = (0.7, 88.0)
# A summer storm over two days (mm): the wet profile runs off.
STORM = {(204): 48.0, (205): 62.0}

# ---- the field ----------------------------------------------------------------------------
NUM_FIELDS = 4
# Further sub-fields: SWCON and, per layer, changes of LL, DUL, SAT against the first
# profile (a heavier, a lighter and a compacted variant of the loam) and the bulk density.
VARIANTS = [
    # SWCON, dLL, dDUL, dSAT, bulk density factor
    (0.35, +0.030, +0.040, +0.020, 1.02),
    (0.70, -0.030, -0.050, -0.020, 0.98),
    (0.40, +0.010, +0.010, -0.030, 1.08),
]

# ---- the sprinkler system (EFFIRR.P) -------------------------------------------------------
# Three nozzle sizes: pressure kPa, diameter cm, share of the water.
NOZZLES = [(241.3, 0.40, 0.25), (275.8, 0.55, 0.45), (310.3, 0.71, 0.30)]
DSTYP = 2                     # normal distribution of the application
C2, C1, C0 = -0.0020, -0.0200, 0.9500  # uniformity CU = C0 + C1 W + C2 W^2

# ---- runoff redistribution (RUNOFF.P) -----------------------------------------------------
POFF, PMACRO, PPOND = 0.2500, 0.1500, 0.5000
ORDER = [3, 4, 1, 2]          # the low-lying sub-fields 3 and 4 pond first
MICRO = [2.0, 3.5, 1.0, 5.0]  # surface micro-storage of each sub-field, mm

IPARM_CHANGES = {
    "NUM_FIELDS": "4",
    "IRR_EFF_TYPE": "2",
    "REDIST_RUNOFF": "1",
    "REP_IRREFF": "1",
    "REP_DAILY": "2",
    "OUTPUT_FREQUENCY": "7",
}


def weather_rows():
    rows = season.weather(random.Random(season.SEED))
    irrigated = [d for d, _ in season.irrigation(rows)]
    out = []
    for row in rows:
        day, solar, tmax, tmin, rain, dew, wind, rh, eto = row
        if day in irrigated:
            wind, rh = WINDY if irrigated.index(day) % 2 == 0 else CALM
        if day in STORM:
            rain = STORM[day]
        out.append((day, solar, tmax, tmin, rain, dew, wind, rh, eto))
    return out, irrigated


def soil_lines():
    # The first profile as the example season writes it, then one block per further sub-field.
    path = os.path.join(HERE, "season", "SPROFILE.P")
    with open(path) as f:
        first = [line.rstrip("\n") for line in f]
    lines = list(first)
    for k, (swcon, dll, ddul, dsat, bdf) in enumerate(VARIANTS, start=2):
        lines.append(f" {k:02d} {season.PEDON:12.12s} sub-field {k}")
        lines.append(f"{0.0:6.2f} {0.0:5.2f} {swcon:6.2f}")
        for thk, ll, dul, sat, wr, bd, oc, nh4, no3, ph in season.LAYERS:
            ll, dul, sat = ll + dll, dul + ddul, sat + dsat
            sw = dul - season.INITIAL_SW_BELOW_DUL
            lines.append(f"{thk:5d}. {ll:6.3f} {dul:6.3f} {sat:6.3f} {sw:6.3f} {wr:6.3f} "
                         f"{bd * bdf:5.2f} {oc:5.2f} {nh4:4.1f} {no3:4.1f} {ph:4.1f}")
        lines.append("   -1.")
    return lines


def main():
    os.makedirs(OUT, exist_ok=True)
    # The example season's files first, then the changes of this example.
    season.OUT = OUT
    season.season()
    rows, irrigated = weather_rows()
    season.write("WEATHER.P", season.weather_lines(rows))
    season.write("SPROFILE.P", soil_lines())

    eff = ["Centre pivot: three nozzle sizes, normal spread, uniformity falling with wind",
           f"{len(NOZZLES):4d}{DSTYP:4d}{0:4d}{0.0:8.4f}{0.0:8.4f}{C2:8.4f}{C1:8.4f}{C0:8.4f}"]
    eff += [f"  {p:8.4f}  {d:8.4f}  {s:8.4f}" for p, d, s in NOZZLES]
    season.write("EFFIRR.P", eff)

    run = ["Runoff between the four sub-fields", f"{POFF:8.4f}{PMACRO:8.4f}{PPOND:8.4f}"]
    run += [f"  {o:3d}  {m:8.4f}" for o, m in zip(ORDER, MICRO)]
    season.write("RUNOFF.P", run)

    iparm = []
    for line in season.IPARM:
        name = line.split("=")[0].strip()
        if "=" in line and not line.startswith("!") and name in IPARM_CHANGES:
            line = f"{name} = {IPARM_CHANGES[name]}"
        iparm.append(line)
    season.write("IPARM.P", iparm)
    # make run EXAMPLE=subfields: a build with room for four sub-fields, in its own directory.
    season.write("run.mk", ["# Build settings of this example (read by make run EXAMPLE=subfields).",
                            "BUILD = build-nf4", "CMAKE_FLAGS = -DNF=4 -DMAXLAYERS=15"])
    print(f"wrote {OUT}: {NUM_FIELDS} sub-fields, {len(irrigated)} irrigation days "
          f"(windy and calm), storm on days {sorted(STORM)}")


if __name__ == "__main__":
    main()
