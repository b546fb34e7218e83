#!/usr/bin/env python3
"""Writes the bundled example season (examples/season/) and the example experiment
(examples/experiment/) from fixed seeds.

The site is a fictional potato farm at 45.2 degrees north on a deep loam ("Granval"),
with a growing season from April to September. The experiment adds a second site
("Belair", 47.5 degrees north) and two field trials with several treatments. Run from
anywhere:

    python3 examples/generate.py                      # both examples
    python3 examples/generate.py SEASON_DIRECTORY     # the season only, into that folder
    python3 examples/generate.py --experiment [DIR]   # the experiment only

Only the Python standard library is used and the random generator has a fixed seed, so
the files come out the same every time. Every value that a user may want to change (the
crop, the management, the site) is a named constant in the first part of this script.
"""

import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "season")              # the season's folder (see main)
OUT_EXPERIMENT = os.path.join(HERE, "experiment")
SEED = 45201

# ---- site and year ----------------------------------------------------------------------
LATITUDE = 45.20          # degrees north
STATION = "GRVL"          # 4-character station code
YEAR = 2023               # a common year: days 1-365
DAYS = 365

# Temperature climate (deg C): annual mean and half-range of the daily maximum and minimum;
# the warmest day of the year.
TMAX_MEAN, TMAX_HALF = 14.5, 13.0
TMIN_MEAN, TMIN_HALF = 3.0, 11.0
WARMEST_DAY = 200

# Rain: Markov chain of wet and dry days, amounts from a gamma distribution whose mean
# changes with the season (wetter late spring, drier midsummer).
P_WET_AFTER_DRY = 0.26
P_WET_AFTER_WET = 0.52

# ---- treatment (PARM.P) -----------------------------------------------------------------
INIT_DAY = 115            # season (soil temperature) start
SOWING_DAY = 121          # planting, 1 May
PLANTS = 4.50             # plants per m2 (0.90 m rows, 0.25 m in the row)
ROW_SPACING = 0.900       # m (not used by the model)
SEED_DEPTH = 10.00        # cm
TRT_IIRR = 2              # the treatment's irrigation option: schedule from IRR.P
SEED_WEIGHT = 55.00       # g per plant
SPROUT_LENGTH = 1.0       # pre-sprouted seed: planting moves straight to sprout growth
EMERGENCE_DAY = 145       # observed emergence, 25 May

# ---- cultivar (GENETICS.P) --------------------------------------------------------------
CULTIVAR = "   1 EXAMPLE LATE   "  # 20 columns: variety number and name
G2 = 350.0                # leaf expansion, cm2 per plant per degree-day
G3 = 3.5                  # potential tuber growth, g per plant per day
G4 = 0.60                 # read and checked only
TUBER_DEMAND = 1.0        # share of the potential tuber growth claimed first
# Tuber induction: temperature (A1, A2), canopy (A3), radiation (A4), diurnal range (A5,
# A6), photoperiod (A7, A8), leaf nitrogen (A9, A10).
A = [12.0, 0.50, 20.0, 1.5, 1.0, 1.5, 0.5, 1.5, 0.8, 1.2]

# ---- observed post-harvest data (PRE.P) -------------------------------------------------
OBS_TUBER_GROWTH_DAY = 172
OBS_MATURITY_DAY = 258    # 15 September: the crop ends on this day at the latest

# ---- management -------------------------------------------------------------------------
# Fertiliser: day, kg N/ha, placement depth cm, type (2 = ammonium nitrate, half NH4 and
# half NO3; 6 = urea ammonium nitrate, half urea, a quarter each NH4 and NO3).
FERTILISER = [(SOWING_DAY, 100.0, 10.0, 2), (168, 50.0, 5.0, 6)]
# Irrigation: checked once a week from mid-June to the end of August; when the last seven
# days brought less than DRY_WEEK_MM of rain, one application of 25-35 mm.
IRR_FIRST, IRR_LAST, IRR_STEP = 160, 243, 7
DRY_WEEK_MM = 20.0
# Residues of the previous (cereal) crop: kg/ha, incorporation depth cm, C:N, roots kg/ha,
# root C:N.
RESIDUE, RESDEPTH, RESCN, ROOTRES, ROOTRESCN = 2500.0, 20.0, 60.0, 800.0, 40.0

# ---- soil (SPROFILE.P) -------------------------------------------------------------------
PEDON = "GRANVAL LOAM"    # 12 characters
SOILALB, U, SWCON, CURVENO, MINFAC = 0.13, 9.00, 0.50, 72.00, 1.000
# Layers: thickness cm, LL, DUL, SAT, root weighting, bulk density, organic carbon %,
# NH4 and NO3 mg/kg, pH.
LAYERS = [
    (5, 0.110, 0.290, 0.450, 1.000, 1.30, 1.80, 1.5, 8.0, 6.5),
    (10, 0.110, 0.290, 0.450, 1.000, 1.32, 1.70, 1.5, 7.5, 6.5),
    (15, 0.115, 0.290, 0.440, 0.800, 1.35, 1.40, 1.2, 6.5, 6.6),
    (15, 0.120, 0.285, 0.430, 0.600, 1.40, 0.90, 1.0, 5.0, 6.7),
    (15, 0.125, 0.280, 0.420, 0.450, 1.42, 0.60, 0.8, 4.0, 6.8),
    (20, 0.130, 0.275, 0.410, 0.300, 1.45, 0.40, 0.6, 3.0, 6.9),
    (20, 0.130, 0.270, 0.400, 0.200, 1.48, 0.30, 0.5, 2.5, 7.0),
    (25, 0.135, 0.265, 0.390, 0.120, 1.50, 0.20, 0.5, 2.0, 7.1),
    (25, 0.135, 0.260, 0.385, 0.070, 1.52, 0.15, 0.5, 2.0, 7.2),
]
INITIAL_SW_BELOW_DUL = 0.010  # the initial water content is just below the drained upper limit


def write(name, lines, folder=None):
    with open(os.path.join(folder or OUT, name), "w", newline="\n") as f:
        for line in lines:
            f.write(line.rstrip() + "\n" if line.strip() else "\n")


# ---- weather ------------------------------------------------------------------------------
def extraterrestrial(day, latitude=LATITUDE):
    """Daily extraterrestrial radiation, MJ/m2, and day length, h, at the latitude."""
    phi = math.radians(latitude)
    dr = 1 + 0.033 * math.cos(2 * math.pi * day / 365)
    decl = 0.409 * math.sin(2 * math.pi * day / 365 - 1.39)
    ws = math.acos(max(-1.0, min(1.0, -math.tan(phi) * math.tan(decl))))
    ra = (24 * 60 / math.pi) * 0.0820 * dr * (
        ws * math.sin(phi) * math.sin(decl) + math.cos(phi) * math.cos(decl) * math.sin(ws))
    return ra, 24 * ws / math.pi


def weather(rng, latitude=LATITUDE, days=DAYS, cooler=0.0):
    """Daily weather of one year; `cooler` lowers both temperatures (deg C)."""
    rows = []
    wet = False
    tx_anom = tn_anom = 0.0
    for day in range(1, days + 1):
        season = math.cos(2 * math.pi * (day - WARMEST_DAY) / 365)
        # Wet or dry day; amounts gamma distributed, mean 4 mm in winter, 7 in late spring.
        p = P_WET_AFTER_WET if wet else P_WET_AFTER_DRY
        if 190 <= day <= 235:
            p *= 0.75  # midsummer dry spell
        wet = rng.random() < p
        mean_amount = 5.5 + 1.8 * math.cos(2 * math.pi * (day - 160) / 365)
        rain = rng.gammavariate(0.8, mean_amount / 0.8) if wet else 0.0
        rain = min(rain, 65.0)
        # Temperatures: seasonal wave plus persistent anomalies; rain cools the day and
        # keeps the night warmer.
        tx_anom = 0.7 * tx_anom + rng.gauss(0.0, 2.2)
        tn_anom = 0.6 * tn_anom + 0.3 * tx_anom + rng.gauss(0.0, 1.6)
        tmax = TMAX_MEAN + TMAX_HALF * season + tx_anom - (2.5 if wet else 0.0) - cooler
        tmin = TMIN_MEAN + TMIN_HALF * season + tn_anom + (1.0 if wet else 0.0) - cooler
        if tmax < tmin + 1.0:
            tmax = tmin + 1.0 + rng.random() * 2.0
        # Radiation: clear-sky fraction of the extraterrestrial radiation, less under cloud.
        ra, daylength = extraterrestrial(day, latitude)
        if wet:
            cloud = rng.uniform(0.25, 0.55)
        else:
            cloud = rng.uniform(0.58, 0.92)
        solar = 0.75 * ra * cloud
        # Wind, humidity and a dew point (not read by the model), and reference ET
        # (Hargreaves).
        wind = min(6.5, max(0.6, rng.gammavariate(4.0, 0.7) + (0.8 if wet else 0.0)))
        rh = min(99.0, max(38.0, 72 - 8 * season + (15 if wet else 0) + rng.gauss(0, 6)))
        tmean = (tmax + tmin) / 2
        dew = tmin - 0.5 - (100 - rh) / 20
        eto = 0.0023 * (tmean + 17.8) * math.sqrt(max(tmax - tmin, 0.0)) * ra * 0.408
        eto = max(0.0, min(eto * (0.8 if wet else 1.0), 9.0))
        rows.append((day, round(solar, 2), round(tmax, 1), round(tmin, 1), round(rain, 1),
                     round(dew, 1), round(wind, 2), round(rh, 2), round(eto, 2)))
    return rows


def weather_lines(rows, station=STATION, latitude=LATITUDE, year=YEAR,
                  place="GRANVAL EXAMPLE FARM  45.20N", elevation=290):
    lines = [f"{station} {latitude:6.2f}  {place}  {year}  ELEV {elevation} M"]
    tag = f"{station}{year:4d}"
    for day, solar, tmax, tmin, rain, dew, wind, rh, eto in rows:
        # (A8,I3,1X,F5.2,1X,F5.1,1X,F5.1,1X,F5.1,1X,F6.1,1X,F6.2,1X,F6.2,1X,F6.2)
        lines.append(f"{tag}{day:3d} {solar:5.2f} {tmax:5.1f} {tmin:5.1f} {rain:5.1f} "
                     f"{dew:6.1f} {wind:6.2f} {rh:6.2f} {eto:6.2f}")
    return lines


def air_climate(rows):
    """Mean annual air temperature and the range of the monthly means, deg C."""
    monthly = {}
    for r in rows:
        month = min(11, (r[0] - 1) * 12 // len(rows))
        monthly.setdefault(month, []).append((r[2] + r[3]) / 2)
    means = [sum(v) / len(v) for v in monthly.values()]
    tav = sum((r[2] + r[3]) / 2 for r in rows) / len(rows)
    return tav, max(means) - min(means)


def irrigation(rows):
    rain = {r[0]: r[4] for r in rows}
    events = []
    amounts = [25.0, 30.0, 35.0]
    for i, day in enumerate(range(IRR_FIRST, IRR_LAST + 1, IRR_STEP)):
        week = sum(rain[d] for d in range(day - 7, day))
        if week < DRY_WEEK_MM:
            events.append((day, amounts[i % 3] if week > 5.0 else 35.0))
    return events


def season():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(SEED)
    rows = weather(rng)
    write("WEATHER.P", weather_lines(rows))

    write("PARM.P", [
        "INIT SOW  PLANTS  ROW   DEPTH IR NR                        SEEDWT  SPR EMD",
        f"{INIT_DAY:4d} {SOWING_DAY:3d} {PLANTS:6.2f} {ROW_SPACING:6.3f} {SEED_DEPTH:5.2f} "
        f"{TRT_IIRR:2d} {2:2d} {0.0:6.2f} {0.0:5.2f} {0.0:6.1f} {SEED_WEIGHT:6.2f} "
        f"{SPROUT_LENGTH:4.1f} {EMERGENCE_DAY:3d}{0:3d}",
    ])

    coeffs = (f"{G2:6.1f}{G3:6.1f}{G4:5.2f}{TUBER_DEMAND:6.1f}{A[0]:5.1f}{A[1]:5.2f}"
              + "".join(f"{a:5.1f}" for a in A[2:]))
    write("GENETICS.P", [f"{CULTIVAR:20.20s}{coeffs}"])

    # Soil: surface line fields 8-10 and 12 are informative only: saturated conductivity
    # of the top layer (cm/s), depth to the water table (cm), slope (fraction), clay fraction.
    tav, tamp = air_climate(rows)
    soil = [f" 01 {PEDON:12.12s} fine-loamy, mixed, mesic; example profile, 150 cm",
            f"{SOILALB:6.2f} {U:5.2f} {SWCON:6.2f} {CURVENO:6.2f} {tav:5.1f} {tamp:5.1f} "
            f"{MINFAC:5.3f} {'0.35E-03':>9s} {300.0:6.1f} {0.02:5.2f} {0.03:5.2f} {0.18:4.2f}"]
    for thk, ll, dul, sat, wr, bd, oc, nh4, no3, ph in LAYERS:
        sw = dul - INITIAL_SW_BELOW_DUL
        soil.append(f"{thk:5d}. {ll:6.3f} {dul:6.3f} {sat:6.3f} {sw:6.3f} {wr:6.3f} "
                    f"{bd:5.2f} {oc:5.2f} {nh4:4.1f} {no3:4.1f} {ph:4.1f}")
    soil.append("   -1.")
    write("SPROFILE.P", soil)

    irr = [" 1 IRRIG  2"] + [f"{d:4d} {a:4.1f}" for d, a in irrigation(rows)] + ["  -1"]
    write("IRR.P", irr)

    fert = [" 1 FERT   2"] + [f"{d:4d} {n:5.1f} {z:5.1f} {t:2d}" for d, n, z, t in FERTILISER]
    write("FERT.P", fert + ["  -1"])

    write("STRAW.P", [f"STRAW  1  1 {RESIDUE:4.0f}. {RESDEPTH:4.0f}. {RESCN:4.0f}. "
                      f"{ROOTRES:4.0f}. {ROOTRESCN:4.0f}."])

    # Observed harvest: dry yield kg/ha, fresh yield t/ha, tubers per m2 and per plant,
    # maximum LAI, biomass and haulm kg/ha, tuber growth and maturity days; tuber N %, total,
    # haulm and tuber N uptake kg N/ha.
    write("PRE.P", [
        f"PREHAR 1  1 {9400.0:6.0f}. {47.0:7.4f} {38.0:5.0f}. {8.0:3.0f}. {4.20:5.2f} "
        f"{12600.0:5.0f}. {3200.0:5.0f}. {OBS_TUBER_GROWTH_DAY:3d} {OBS_MATURITY_DAY:3d}",
        f"{1.35:6.2f} {182.0:5.1f} {55.0:5.1f} {127.0:5.1f}",
    ])

    write("IPARM.P", IPARM)

    total = sum(r[4] for r in rows)
    print(f"wrote {OUT}: rain {total:.0f} mm/year, {sum(1 for r in rows if r[4] > 0)} wet days, "
          f"{len(irr) - 2} irrigations, TAIRAV {tav:.1f} C, TAIRAMP {tamp:.1f} C")


# ---- the example experiment (examples/experiment/) ---------------------------------------
# Two field trials in the directory layout of a selection run: the experiment directory
# PTEXP.DIR lists them with their source files, each trial has a treatment directory, and
# the source files hold the records of several treatments, soils and varieties (and records
# of other trials) so that every selection has to skip records. BATCH.P runs them all.
SEED_BELAIR = 47502
BELAIR_LATITUDE = 47.50
BELAIR_YEAR = 2024        # a leap year: days 1-366
BELAIR_COOLER = 0.4       # deg C below Granval

# File names (at most 12 characters; characters 11-12 of a weather file name are its year).
GRANVAL_WTH, BELAIR_WTH = "GRANVAL1.W23", "BELAIR01.W24"
SOILS_FILE, CULTIVARS_FILE = "TALV.SOL", "TALV.CUL"

# Varieties: number, name (15 characters), G2, G3, G4, TUBER_DEMAND, A1-A10. Number 7 is a
# breeding clone of another trial, listed first.
VARIETIES = [
    (7, "CLONE 7-114", 320.0, 3.2, 0.55, 1.0, A),
    (1, "EXAMPLE LATE", G2, G3, G4, TUBER_DEMAND, A),
    (2, "EXAMPLE EARLY", 300.0, 3.8, 0.50, 1.2, [11.0] + A[1:6] + [0.3] + A[7:]),
    (3, "BELAIR MIDEARLY", 330.0, 3.6, 0.55, 1.1, A),
]

# Soils: number, pedon (12), description, surface values (albedo, U, SWCON, curve number),
# site of the air climate, layers as in LAYERS. Soil 4 belongs to no trial here.
SAND_LAYERS = [
    (10, 0.070, 0.190, 0.400, 1.000, 1.50, 1.10, 1.5, 8.0, 6.5),
    (15, 0.070, 0.180, 0.390, 0.800, 1.55, 0.80, 1.2, 6.5, 6.6),
    (15, 0.075, 0.170, 0.380, 0.500, 1.60, 0.40, 1.0, 5.0, 6.7),
    (20, 0.080, 0.160, 0.370, 0.300, 1.62, 0.25, 0.8, 4.0, 6.8),
]
SILT_LAYERS = [
    (10, 0.120, 0.320, 0.480, 1.000, 1.25, 2.10, 1.6, 9.0, 6.2),
    (10, 0.120, 0.320, 0.480, 1.000, 1.28, 1.90, 1.5, 8.0, 6.3),
    (20, 0.130, 0.315, 0.470, 0.700, 1.33, 1.20, 1.2, 6.0, 6.5),
    (20, 0.135, 0.305, 0.455, 0.450, 1.38, 0.70, 0.9, 4.5, 6.7),
    (30, 0.140, 0.300, 0.440, 0.250, 1.42, 0.40, 0.6, 3.0, 6.9),
    (30, 0.145, 0.295, 0.430, 0.100, 1.45, 0.25, 0.5, 2.0, 7.1),
]
CLAY_LAYERS = [
    (15, 0.220, 0.380, 0.500, 1.000, 1.20, 2.50, 2.0, 6.0, 7.4),
    (25, 0.240, 0.390, 0.490, 0.600, 1.25, 1.50, 1.5, 4.0, 7.6),
    (40, 0.250, 0.390, 0.480, 0.250, 1.30, 0.80, 1.0, 2.0, 7.8),
]
SOILS = [
    (4, "CLAYPIT CLAY", "fine, smectitic, mesic; trial of another year, 80 cm",
     (0.10, 6.00, 0.20, 85.0), "granval", CLAY_LAYERS),
    (1, PEDON, "fine-loamy, mixed, mesic; example profile, 150 cm",
     (SOILALB, U, SWCON, CURVENO), "granval", LAYERS),
    (2, "BELAIR SILT", "coarse-silty, mixed, frigid; river terrace, 120 cm",
     (0.12, 8.00, 0.40, 75.0), "belair", SILT_LAYERS),
    (3, "GRANVAL SAND", "sandy, mixed, mesic; shallow terrace, 60 cm",
     (0.15, 6.00, 0.60, 65.0), "granval", SAND_LAYERS),
]

# Treatments: position order in the directory. Experiment number and treatment number as
# written in the treatment line (they differ from the positions), title, number of soil
# profiles as written in columns 51-52 ("*" = not given), soil, variety, the treatment's
# irrigation option (2 schedule, 5 automatic), irrigated (an irrigation schedule), nitrogen
# rate (150: two dressings, 50: one at planting), planting day, observed emergence (0 =
# simulated), observed post-harvest values (dry yield kg/ha, fresh yield t/ha, maximum LAI,
# tuber growth day, maturity day).
GRANVAL_TRIAL = ("GVGR23", 5, [
    (1, "IRRIGATED, 150 N, LATE, LOAM", " *", 1, 1, 2, True, 150, 121, 145,
     (9400., 47.0, 4.20, 172, 258)),
    (2, "RAIN-FED, 150 N, LATE, LOAM", " 0", 1, 1, 2, False, 150, 121, 145,
     (7100., 35.5, 3.60, 173, 250)),
    (3, "IRRIGATED, 50 N, LATE, LOAM", " 1", 1, 1, 2, True, 50, 121, 145,
     (7900., 39.5, 3.10, 174, 252)),
    (4, "IRRIGATED, 150 N, EARLY, LOAM", " 1", 1, 2, 2, True, 150, 121, 143,
     (8200., 41.0, 3.70, 165, 236)),
    (5, "IRRIGATED, 150 N, LATE, SAND", " *", 3, 1, 2, True, 150, 121, 145,
     (8300., 41.5, 3.80, 172, 254)),
])
BELAIR_TRIAL = ("GVBA24", 12, [
    (11, "LATE, SCHEDULED IRRIGATION", " 1", 2, 1, 2, True, 150, 130, 0,
     (8800., 44.0, 4.00, 180, 262)),
    (12, "LATE, AUTOMATIC IRRIGATION", " *", 2, 1, 5, False, 150, 130, 0,
     (9000., 45.0, 4.10, 180, 262)),
    (21, "MID-EARLY, SCHEDULED IRRIGATION", " *", 2, 3, 2, True, 150, 130, 0,
     (8600., 43.0, 3.90, 176, 250)),
    (22, "MID-EARLY, RAIN-FED", " 0", 2, 3, 2, False, 150, 130, 0,
     (6900., 34.5, 3.40, 177, 245)),
])


def soil_records(climates):
    lines = []
    for number, pedon, text, (alb, u, swcon, cn), site, layers in SOILS:
        tav, tamp = climates[site]
        lines.append(f" {number:02d} {pedon:12.12s} {text}")
        lines.append(f"{alb:6.2f} {u:5.2f} {swcon:6.2f} {cn:6.2f} {tav:5.1f} {tamp:5.1f} "
                     f"{MINFAC:5.3f} {'0.35E-03':>9s} {300.0:6.1f} {0.02:5.2f} {0.03:5.2f} "
                     f"{0.18:4.2f}")
        for thk, ll, dul, sat, wr, bd, oc, nh4, no3, ph in layers:
            sw = dul - INITIAL_SW_BELOW_DUL
            lines.append(f"{thk:5d}. {ll:6.3f} {dul:6.3f} {sat:6.3f} {sw:6.3f} {wr:6.3f} "
                         f"{bd:5.2f} {oc:5.2f} {nh4:4.1f} {no3:4.1f} {ph:4.1f}")
        lines.append("   -1.")
    return lines


def trial_files(trial, rows, prefix):
    """The treatment directory and the source files of one trial."""
    codes, exp, treatments = trial
    trt_dir, residue, irr, fert, pre = [], [], [], [], []
    # Records of an earlier trial on the same farm come first: skipped by every selection.
    residue.append(f"STRAW {exp - 1:2d} {9:2d} {1800:4d}. {15:4d}. {50:4d}. {600:4d}. {35:4d}.")
    irr += [f"{9:2d} IRRIG {1:2d}", f"{150:4d} {20.0:4.1f}", "  -1"]
    fert += [f"{9:2d} FERT  {1:2d}", f"{100:4d} {80.0:5.1f} {10.0:5.1f} {2:2d}", "  -1"]
    for trt, title, nprof, soil, variety, option, irrigated, rate, sow, emerge, obs in treatments:
        trt_dir.append(f"{codes}{exp:2d} {trt:2d} {title:38.38s}{nprof:>2s} {soil:4d} "
                       f"{variety:4d}")
        trt_dir.append(f"{sow - 6:4d} {sow:3d} {PLANTS:6.2f} {ROW_SPACING:6.3f} "
                       f"{SEED_DEPTH:5.2f} {option:2d} {2:2d} {0.0:6.2f} {0.0:5.2f} "
                       f"{0.0:6.1f} {SEED_WEIGHT:6.2f} {SPROUT_LENGTH:4.1f} {emerge:3d}{0:3d}")
        residue.append(f"STRAW {exp:2d} {trt:2d} {RESIDUE:4.0f}. {RESDEPTH:4.0f}. "
                       f"{RESCN:4.0f}. {ROOTRES:4.0f}. {ROOTRESCN:4.0f}.")
        events = irrigation(rows) if irrigated else []
        irr += ([f"{trt:2d} IRRIG {len(events):2d}"] + [f"{d:4d} {a:4.1f}" for d, a in events]
                + ["  -1"])
        dressings = [(sow, 100.0, 10.0, 2), (sow + 47, 50.0, 5.0, 6)] if rate == 150 else [
            (sow, 50.0, 10.0, 2)]
        fert += ([f"{trt:2d} FERT  {len(dressings):2d}"]
                 + [f"{d:4d} {n:5.1f} {z:5.1f} {t:2d}" for d, n, z, t in dressings] + ["  -1"])
        dry, fresh, lai, tig, mat = obs
        # The same treatment number observed in the earlier trial: skipped (other experiment).
        if trt == treatments[0][0]:
            pre += [f"PREHAR{exp - 1:2d} {trt:2d} {6000.0:6.0f}. {30.0:7.4f} {30.0:5.0f}. "
                    f"{7.0:3.0f}. {3.00:5.2f} {9000.0:5.0f}. {2500.0:5.0f}. {170:3d} {240:3d}",
                    f"{1.20:6.2f} {140.0:5.1f} {45.0:5.1f} {95.0:5.1f}"]
        pre += [f"PREHAR{exp:2d} {trt:2d} {dry:6.0f}. {fresh:7.4f} {38.0:5.0f}. "
                f"{8.0:3.0f}. {lai:5.2f} {dry * 1.34:5.0f}. {3200.0:5.0f}. {tig:3d} {mat:3d}",
                f"{1.35:6.2f} {dry * 0.0194:5.1f} {55.0:5.1f} {dry * 0.0135:5.1f}"]
    names = {k: f"{prefix}.{k}" for k in ("TRT", "RES", "IRR", "FER", "PRE")}
    files = {names["TRT"]: trt_dir, names["RES"]: residue, names["IRR"]: irr,
             names["FER"]: fert, names["PRE"]: pre}
    return names, files


def experiment_entry(code, title, weather_file, names):
    """The three lines of an experiment in PTEXP.DIR: the title and file list slots 1-10
    (weather, soil, residue, not used, irrigation, fertilization, treatment directory,
    genetics, post harvest, periodic observed data)."""
    slots = [weather_file, SOILS_FILE, names["RES"], "", names["IRR"], names["FER"],
             names["TRT"], CULTIVARS_FILE, names["PRE"], ""]
    return [f"{code:9.9s}{title:40.40s} {slots[0]:12.12s} {slots[1]:12.12s}",
            " ".join(f"{n:12.12s}" for n in slots[2:8]),
            " ".join(f"{n:12.12s}" for n in slots[8:10])]


def experiment():
    folder = OUT_EXPERIMENT
    os.makedirs(folder, exist_ok=True)
    granval = weather(random.Random(SEED))
    belair = weather(random.Random(SEED_BELAIR), BELAIR_LATITUDE, 366, BELAIR_COOLER)
    write(GRANVAL_WTH, weather_lines(granval), folder)
    write(BELAIR_WTH, weather_lines(belair, "BLAR", BELAIR_LATITUDE, BELAIR_YEAR,
                                    "BELAIR RESEARCH STATION 47.50N", 180), folder)
    # WTH.DIR: station code (1-5), description (6-45), position (46-63), file name (64-75).
    write("WTH.DIR", [
        f"{'GRVL':5s}{'GRANVAL EXAMPLE FARM, 2022':40s}{'45.20N  290 M':18s}GRANVAL1.W22",
        f"{'GRVL':5s}{'GRANVAL EXAMPLE FARM, 2023':40s}{'45.20N  290 M':18s}{GRANVAL_WTH}",
        f"{'BLAR':5s}{'BELAIR RESEARCH STATION, 2024':40s}{'47.50N  180 M':18s}{BELAIR_WTH}",
    ], folder)
    write(SOILS_FILE, soil_records({"granval": air_climate(granval),
                                    "belair": air_climate(belair)}), folder)
    genetics = []
    for number, name, g2, g3, g4, demand, a in VARIETIES:
        genetics.append(f"{number:4d} {name:15.15s}{g2:6.1f}{g3:6.1f}{g4:5.2f}{demand:6.1f}"
                        f"{a[0]:5.1f}{a[1]:5.2f}" + "".join(f"{x:5.1f}" for x in a[2:]))
    write(CULTIVARS_FILE, genetics, folder)

    entries = []
    for trial, rows, prefix, code, title, wth in (
            (GRANVAL_TRIAL, granval, "GRVL23", "GVGR23-05", "GRANVAL 2023 IRRIGATION X NITROGEN",
             GRANVAL_WTH),
            (BELAIR_TRIAL, belair, "BLAR24", "GVBA24-12", "BELAIR 2024 VARIETIES AND IRRIGATION",
             BELAIR_WTH)):
        names, files = trial_files(trial, rows, prefix)
        for name, lines in files.items():
            write(name, lines, folder)
        entries += experiment_entry(code, title, wth, names)
    write("PTEXP.DIR", entries, folder)

    runs = [(1, k + 1) for k in range(len(GRANVAL_TRIAL[2]))]
    runs += [(2, k + 1) for k in range(len(BELAIR_TRIAL[2]))]
    write("BATCH.P", ["Every treatment of both trials (experiment and treatment positions)"]
          + [f"{e:4d}{t:4d}" for e, t in runs] + ["   0   0"], folder)
    write("IPARM.P", EXPERIMENT_IPARM, folder)
    print(f"wrote {folder}: {len(entries) // 3} experiments, {len(runs)} runs in BATCH.P")


IPARM = """! Run options of the example season (keyword = value; reals need a decimal point).
! Output and interaction
VIEW_DAY = 245
SCROUT = 0
STOP = 0
DUMPFILE = 0
USELOAD = 0
LOADDAY = 1
PLOT = 0
HPGL = 0
PLTPER = 0
SELECT = 0
BATCH = 0
REPORT = 0
REP_FREQ = 366
REP_DAILY = 31
APPEND_OUT = 0
OUTPUT_FREQUENCY = 1
KAVRIL = 0
! Management: irrigation and nitrogen from the schedules IRR.P and FERT.P
IIRR = 2
NNRR = 2
FORECAST = 0
NUM_FIELDS = 1
REDIST_RUNOFF = 0
! Irrigation efficiency: fixed EFFIRR
IRR_EFF_TYPE = 0
REP_IRREFF = 0
EFFIRR = 1.0
STDIRREFF = 0.10
MXIEFF = 1.2
MNIEFF = 0.8
! Automatic irrigation and fertigation thresholds (used when IIRR or NNRR is 5)
MAXIRR = 40.
! IMML: refill when the root zone holds less than 0.08 cm of available water per cm; this
! loam holds at most 0.18 (DUL - LL), so 0.08 lets it dry to a little under half of that
IMML = 0.08
IFACTOR = 1.5
NMML = 150.
NFACTOR = 1.2
! Crop and soil nitrogen
NUCOFF = 0.005
MNRATE = 1.0
! Prices: $ per kg N, per mm of water, per application, per kg of fresh tubers
PNITROGEN = 1.10
PWATER = 0.25
IPLABOR = 5.0
NPLABOR = 5.0
WPYIELD = 0.12
""".splitlines()


# The experiment's options: selection from BATCH.P, each treatment's own irrigation option
# (IIRR = -1), network output every 14 days with the run headers; no daily reports.
EXPERIMENT_IPARM = [
    {"SELECT": "SELECT = 1", "BATCH": "BATCH = 1", "IIRR": "IIRR = -1", "KAVRIL": "KAVRIL = 14",
     "REP_DAILY": "REP_DAILY = 0"}.get(line.split(" =")[0], line)
    for line in IPARM]
EXPERIMENT_IPARM[0] = "! Run options of the example experiment (keyword = value; reals need a decimal point)."


def main():
    global OUT, OUT_EXPERIMENT
    args = sys.argv[1:]
    if args and args[0] == "--experiment":
        if len(args) > 1:
            OUT_EXPERIMENT = args[1]
        experiment()
        return
    if args:
        OUT = args[0]
        season()
        return
    season()
    experiment()


if __name__ == "__main__":
    main()
