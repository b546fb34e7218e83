// What the dump file holds: every state record's fields, and the records 1 to 4 of a dump.
//
// Each record type has one dumpFields() that names all of its members, in declaration order,
// through a structured binding: a member added to a record without being named here stops
// the build ("N names provided for structured binding, while 'X' decomposes into M
// elements"), so a field can never be left out of the dump by oversight. Members that are
// not dumped are named too and listed as such, with the reason. DUMPSTATE and LOADDUMP both
// walk dumpRecord(); nothing else decides what a record holds.
#pragma once
#include <type_traits>

#include "model/state.h"
#include "output/dumpcodec.h"

namespace tv {

template <class R, class T>
concept RecordOf = std::is_same_v<std::remove_const_t<R>, T>;

template <class V, RecordOf<IKeys> R>
void dumpFields(V& v, R& k) {
  auto& [VIEW_DAY, SCROUT, STOP, IIRR, NUM_FIELDS, DUMPFILE, USELOAD, LOADDAY, PLOT, NNRR, SELECT,
         BATCH, REPORT, REP_FREQ, REP_DAILY, APPEND_OUT, OUTPUT_FREQUENCY, REP_IRREFF, IRR_EFF_TYPE,
         REDIST_RUNOFF, KAVRIL, HPGL, PLTPER, FORECAST] = k;
  dump::fields(v, VIEW_DAY, SCROUT, STOP, IIRR, NUM_FIELDS, DUMPFILE, USELOAD, LOADDAY, PLOT, NNRR,
               SELECT, BATCH, REPORT, REP_FREQ, REP_DAILY, APPEND_OUT, OUTPUT_FREQUENCY, REP_IRREFF,
               IRR_EFF_TYPE, REDIST_RUNOFF, KAVRIL, HPGL, PLTPER, FORECAST);
}

template <class V, RecordOf<RKeys> R>
void dumpFields(V& v, R& k) {
  auto& [PNITROGEN, PWATER, MAXIRR, IPLABOR, NPLABOR, WPYIELD, EFFIRR, NMML, IMML, NUCOFF,
         STDIRREFF, MXIEFF, MNIEFF, IFACTOR, NFACTOR, MNRATE] = k;
  dump::fields(v, PNITROGEN, PWATER, MAXIRR, IPLABOR, NPLABOR, WPYIELD, EFFIRR, NMML, IMML, NUCOFF,
               STDIRREFF, MXIEFF, MNIEFF, IFACTOR, NFACTOR, MNRATE);
}

template <class V, RecordOf<StageSnap> R>
void dumpFields(V& v, R& n) {
  auto& [BIOMSS, HAULM, TUBRWT, HAULMN, TUBERN, LAI] = n;
  dump::fields(v, BIOMSS, HAULM, TUBRWT, HAULMN, TUBERN, LAI);
}

template <class V, RecordOf<RunControl> R>
void dumpFields(V& v, R& r) {
  auto& [CURDAY, SIMDAY, DRAINSW, STAGECHG, SEASONEND, ISTAGE, UREADAY, NCOUNT, IRRCOUNT, DAYCOUNT,
         STARTDAY, FCACTIVE, FCANSWER, FCFILE, IRRMODE, FERTMODE, IEFF, RESUME, YEARCHANGED, SNAP,
         STAGECOPY, SIMULATED, SIMLOADS, RESUMEMARK] = r;
  dump::fields(v, CURDAY, SIMDAY, DRAINSW, STAGECHG, SEASONEND, ISTAGE, UREADAY, NCOUNT, IRRCOUNT,
               DAYCOUNT, STARTDAY, FCACTIVE, FCANSWER, FCFILE, IRRMODE, FERTMODE, IEFF, RESUME,
               YEARCHANGED, SNAP, STAGECOPY, SIMULATED, SIMLOADS, RESUMEMARK);
}

template <class V, RecordOf<Treatment> R>
void dumpFields(V& v, R& t) {
  auto& [INIT_DAY, SOWING_DAY, PLANTS, SEED_DEPTH, TRT_IIRR, SEED_WEIGHT, SPROUT_LENGTH,
         EMERGENCE_DAY] = t;
  dump::fields(v, INIT_DAY, SOWING_DAY, PLANTS, SEED_DEPTH, TRT_IIRR, SEED_WEIGHT, SPROUT_LENGTH,
               EMERGENCE_DAY);
}

template <class V, RecordOf<Cultivar> R>
void dumpFields(V& v, R& g) {
  auto& [G2, G3, G4, TUBER_DEMAND, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10] = g;
  dump::fields(v, G2, G3, G4, TUBER_DEMAND, A1, A2, A3, A4, A5, A6, A7, A8, A9, A10);
}

template <class V, RecordOf<Weather> R>
void dumpFields(V& v, R& w) {
  auto& [JDAY, SOLAR, TEMPX, TEMPN, RAINDAY, SNOW, WIND, RHUM, ETO, LATITUDE, LASTWDAY, LOADS,
         SINLAT, COSLAT, HOURFAC, YEARDAYS, RAD, DEGDAY, EQDAY, TWILIGHT, DAYLENGTH, PHOTOPER] = w;
  dump::fields(v, JDAY, SOLAR, TEMPX, TEMPN, RAINDAY, SNOW, WIND, RHUM, ETO, LATITUDE, LASTWDAY,
               LOADS, SINLAT, COSLAT, HOURFAC, YEARDAYS, RAD, DEGDAY, EQDAY, TWILIGHT, DAYLENGTH,
               PHOTOPER);
}

template <class V, RecordOf<Soil> R>
void dumpFields(V& v, R& s) {
  auto& [PEDON, NLAYERS, PROFDEPTH, SOILALB, U, SWCON, CURVEDRY, CURVENO, CURVEWET, AIRDRY, UPTKMAX,
         TAIRAV, TAIRAMP, HOTDAY, DAMPMAX, DAMPB, TSURFHIST, TSURFSUM, MINFAC, HUMRATE, LAYTHK, LL,
         DUL, SAT, EXTSW, SW, BULKDEN, OC, PH, PPMFAC, WR, RUNOFFWT, NO3, NH4, UREA, NO3PPM, NH4PPM,
         UREAPPM, FRESHOM, FRESHN, HUMUS, HUMUSN, NETMIN, FRESHPOOL, NITCAP, NITWFPREV, NITTFPREV,
         NITPHMAX, NO3MIN, SOILT, LAYMID, RLV, LAYUPTK, DRAINFLUX, LAYFLOW, NO3DOWN, NO3SHIFT,
         UPNO3, UPNH4] = s;
  dump::fields(v, PEDON, NLAYERS, PROFDEPTH, SOILALB, U, SWCON, CURVEDRY, CURVENO, CURVEWET, AIRDRY,
               UPTKMAX, TAIRAV, TAIRAMP, HOTDAY, DAMPMAX, DAMPB, TSURFHIST, TSURFSUM, MINFAC,
               HUMRATE, LAYTHK, LL, DUL, SAT, EXTSW, SW, BULKDEN, OC, PH, PPMFAC, WR, RUNOFFWT, NO3,
               NH4, UREA, NO3PPM, NH4PPM, UREAPPM, FRESHOM, FRESHN, HUMUS, HUMUSN, NETMIN,
               FRESHPOOL, NITCAP, NITWFPREV, NITTFPREV, NITPHMAX, NO3MIN, SOILT, LAYMID, RLV,
               LAYUPTK, DRAINFLUX, LAYFLOW, NO3DOWN, NO3SHIFT, UPNO3, UPNH4);
}

template <class V, RecordOf<Crop> R>
void dumpFields(V& v, R& c) {
  auto& [LEAFWT, STEMWT, ROOTWT, TUBRWT, DROOTWT, DAYSTT, LAI, PLANTS, CUMDTT, CUMSTT, DTT, CDTT,
         LEAFN, STEMN, ROOTN, TUBERN, ROOTNC, WDF1, WDF2, RTD, BIOMSS, PLANTED, TMEAN, TINDSUM,
         TUBIND, DEVINDEX, SPRLEN, SEED_WEIGHT, SPROUT_LENGTH, HAULMN, SEEDLAYER, DRYDAYS,
         TUBINITDAY, GERMFAILDAY, CARBO, LeafGrowth, LeafDeath, DLEAFWT, DSTEMWT, DTUBWT, PTUBWT,
         LEAFAREA, DEADAREA, MAXLAI, SOLIDS, SENESCED, LEAFNC, STEMNC, TUBNC, OptLfN, MinLfN,
         OptStN, MinStN, OptTbN, MinTbN, OptRtN, NDF1, NDF2, NDFRPT, NDEMAND, NSUPPLY, TRNU,
         NO3TAKEN, NH4TAKEN] = c;
  dump::fields(v, LEAFWT, STEMWT, ROOTWT, TUBRWT, DROOTWT, DAYSTT, LAI, PLANTS, CUMDTT, CUMSTT, DTT,
               CDTT, LEAFN, STEMN, ROOTN, TUBERN, ROOTNC, WDF1, WDF2, RTD, BIOMSS, PLANTED, TMEAN,
               TINDSUM, TUBIND, DEVINDEX, SPRLEN, SEED_WEIGHT, SPROUT_LENGTH, HAULMN, SEEDLAYER,
               DRYDAYS, TUBINITDAY, GERMFAILDAY, CARBO, LeafGrowth, LeafDeath, DLEAFWT, DSTEMWT,
               DTUBWT, PTUBWT, LEAFAREA, DEADAREA, MAXLAI, SOLIDS, SENESCED, LEAFNC, STEMNC, TUBNC,
               OptLfN, MinLfN, OptStN, MinStN, OptTbN, MinTbN, OptRtN, NDF1, NDF2, NDFRPT, NDEMAND,
               NSUPPLY, TRNU, NO3TAKEN, NH4TAKEN);
}

template <class V, RecordOf<Water> R>
void dumpFields(V& v, R& w) {
  auto& [EPOT, EO, EP, SOILEVAP, ET, ALBEDO, WATIN, PESW, PROFSW, PROFLL, RZSAT, RZSW, RZLL,
         EVAP1SUM, EVAP2SUM, EVAP2DAYS, TDRAIN, TLEACH, WATCOST, IRRTOT, NCOST, NAPPL, DRAIN,
         RUNOFF, IRRDAY, TLOW, THIGH, IRRFLAG, INFILT, INFILREP] = w;
  dump::fields(v, EPOT, EO, EP, SOILEVAP, ET, ALBEDO, WATIN, PESW, PROFSW, PROFLL, RZSAT, RZSW,
               RZLL, EVAP1SUM, EVAP2SUM, EVAP2DAYS, TDRAIN, TLEACH, WATCOST, IRRTOT, NCOST, NAPPL,
               DRAIN, RUNOFF, IRRDAY, TLOW, THIGH, IRRFLAG, INFILT, INFILREP);
}

template <class V, RecordOf<Nitrogen> R>
void dumpFields(V& v, R& n) {
  auto& [FNDAY, NETMINDAY, DENITDAY, LEACH, ROOTDEADN, MINNSTART, NH4FLOORDAY, NO3FLOORDAY] = n;
  dump::fields(v, FNDAY, NETMINDAY, DENITDAY, LEACH, ROOTDEADN, MINNSTART, NH4FLOORDAY,
               NO3FLOORDAY);
}

template <class V, RecordOf<StressSums> R>
void dumpFields(V& v, R& n) {
  auto& [WDF1, WDF2, NDF1, NDF2] = n;
  dump::fields(v, WDF1, WDF2, NDF1, NDF2);
}

template <class V, RecordOf<ReportState> R>
void dumpFields(V& v, R& p) {
  auto& [DAYCOUNT, LINECOUNT, STGDAYS, STGSUM, STGET, STGRAIN, STRESS, RAPIDDAY, PDAYS, PEP, PET,
         PEO, PSOLAR, PTEMPX, PTEMPN, PRAIN, PNDF, PLEACH, PNETMIN, PDENIT] = p;
  dump::fields(v, DAYCOUNT, LINECOUNT, STGDAYS, STGSUM, STGET, STGRAIN, STRESS, RAPIDDAY, PDAYS,
               PEP, PET, PEO, PSOLAR, PTEMPX, PTEMPN, PRAIN, PNDF, PLEACH, PNETMIN, PDENIT);
}

template <class V, RecordOf<SeasonResults> R>
void dumpFields(V& v, R& r) {
  auto& [LASTDAY, NDAYSSIM, YIELD, AVWATER, SOILN, ROOTDEPTH, ETVIEW, WATCOST, NCOST, NAPPL, IRRTOT,
         NCOUNT, IRRCOUNT, SEASONEND] = r;
  dump::fields(v, LASTDAY, NDAYSSIM, YIELD, AVWATER, SOILN, ROOTDEPTH, ETVIEW, WATCOST, NCOST,
               NAPPL, IRRTOT, NCOUNT, IRRCOUNT, SEASONEND);
}

template <class V, RecordOf<RandomGen> R>
void dumpFields(V& v, R& g) {
  auto& [X, T] = g;
  dump::fields(v, X, T);
}

// A sub-field's whole record set: the working records, its store and its day copy are each
// one of these.
template <class V, RecordOf<SubField> R>
void dumpFields(V& v, R& f) {
  auto& [run, wth, soil, crop, water, nit, rep, res] = f;
  dump::fields(v, run, wth, soil, crop, water, nit, rep, res);
}

// --- The records of a dump --------------------------------------------------------------

template <class V, RecordOf<IrrSystem> R>
void dumpFields(V& v, R& y) {
  auto& [NNOZ, DSTYP, SPARE, SPARE1, SPARE2, C2, C1, C0, P, D, S] = y;
  dump::fields(v, NNOZ, DSTYP, SPARE, SPARE1, SPARE2, C2, C1, C0, P, D, S);
}

template <class V, RecordOf<RunoffSettings> R>
void dumpFields(V& v, R& o) {
  auto& [POFF, PMACRO, PPOND, ORDER, MICRO] = o;
  dump::fields(v, POFF, PMACRO, PPOND, ORDER, MICRO);
}

template <class V, RecordOf<IrrLog> R>
void dumpFields(V& v, R& l) {
  auto& [FIRST, GROSS, NET, MODELRUN] = l;
  dump::fields(v, FIRST, GROSS, NET, MODELRUN);
}

template <class V, RecordOf<RunoffLog> R>
void dumpFields(V& v, R& l) {
  auto& [SEEN, RUNF, INF0, DINF] = l;
  dump::fields(v, SEEN, RUNF, INF0, DINF);
}

// The irrigation system and the runoff settings are read with the season's inputs (record
// 1); the sprinkler generator's first-call flag and the season's logs of the irrigation and
// runoff reports move with the season (record 4).
template <class V, RecordOf<IrrState> R>
void irrigationInputs(V& v, R& i) {
  [[maybe_unused]] auto& [sys, roff, RNDFIRST, irrlog, runlog] = i;
  dump::fields(v, sys, roff);
}
template <class V, RecordOf<IrrState> R>
void irrigationOfTheDay(V& v, R& i) {
  dump::fields(v, i.RNDFIRST, i.irrlog, i.runlog);
}

// The tables of the management record split between the records: the season's inputs
// (record 1), the run tables (record 2) and what the daily steps write (record 4).
// DUMPDAYS is not dumped: the marked days of a resumed run are those of its own STOP.P.
template <class V, RecordOf<Management> R>
void managementInputs(V& v, R& m) {
  [[maybe_unused]] auto& [IRRSCHED, FERTSCHED, FERTDEP, FERTTYP, IRRAUTO, FERTAUTO, WPRICE, IRREFF,
                          FIELDFRAC, DUMPDAYS, RESIDUE, RESDEPTH, RESCN, ROOTRES, ROOTRESCN,
                          OBSMAT] = m;
  dump::fields(v, FERTDEP, FERTTYP, RESIDUE, RESDEPTH, RESCN, ROOTRES, ROOTRESCN, OBSMAT);
}
template <class V, RecordOf<Management> R>
void managementRunTables(V& v, R& m) {
  dump::fields(v, m.WPRICE, m.IRREFF, m.FIELDFRAC, m.IRRSCHED, m.FERTSCHED);
}
template <class V, RecordOf<Management> R>
void managementOfTheDay(V& v, R& m) {
  dump::fields(v, m.IRRAUTO, m.FERTAUTO);
}

// The invocation values: RUNSEED is a run table (record 2) and, as the sprinkler generator
// draws on it during the season, also of record 4; the report separators, the daily report
// files written (set at the first report) and the weather file name move with the season
// (record 4). Not dumped: WFIRST (set by the main
// program of the resuming invocation) and REPMASK (the report files that invocation opened).
template <class V, RecordOf<Invocation> R>
void invocationOfTheDay(V& v, R& i) {
  [[maybe_unused]] auto& [WFIRST, REPHDR, IRRHDR, RUNSEED, REPMASK, REPTMASK, WTHFILE, EXPNAME,
                          TITLE] = i;
  dump::fields(v, REPHDR, IRRHDR, RUNSEED, REPTMASK, WTHFILE, EXPNAME, TITLE);
}

// The records of a dump, by number: 1 the season's inputs, which the daily steps only read;
// 2 the run tables; 4 everything a season changes. (Record 3 is the day of the dump alone.)
// Every member of the State is named here. Not dumped: the working directory, the console,
// the output units, the open input files, the file lines of the schedules (named in messages
// only) and the day watch belong to the invocation; FIELD is
// set by the season run before each sub-field; the clock is the invocation's time of day; the
// plot (its menu choices, screen and plotter file) belongs to the invocation drawing it; the
// dump file's own state (rst.DUMPOPEN, rst.LOADED, rst.file) belongs to the invocation
// writing or reading it.
template <class V, class S>
void dumpRecord(V& v, S& s, int32_t number) {
  [[maybe_unused]] auto& [ik, rk, trt, gen, mgt, rng, res, inv, files, lines, irr, clock, plot,
                          FIELD, fields, rst, DIR, con, units, dayWatch] = s;
  switch (number) {
    case 1:
      dump::fields(v, gen);
      managementInputs(v, mgt);
      irrigationInputs(v, irr);
      break;
    case 2:
      dump::fields(v, rk, ik);
      managementRunTables(v, mgt);
      dump::fields(v, inv.RUNSEED);
      break;
    case 4:
      // The options as they stand on the dump day (the menu and the forecast change IIRR and
      // NNRR), the treatment (the seed tuber is drawn on), what the daily steps wrote into the
      // management tables, the season's invocation values and results, the working records
      // of every sub-field, the sub-field stores, the day copies and the generator.
      dump::fields(v, rk, ik, trt);
      managementOfTheDay(v, mgt);
      invocationOfTheDay(v, inv);
      irrigationOfTheDay(v, irr);
      dump::fields(v, res);
      // The sub-field tables from sub-field 1 (element 0 is never used).
      for (auto* table : {&fields, &rst.store, &rst.day})
        for (size_t f = 1; f <= static_cast<size_t>(NF); ++f) dump::fields(v, (*table)[f]);
      dump::fields(v, rng);
      break;
    default:
      break;
  }
}

}  // namespace tv
