// The shared simulation state: plain records, one State per simulation, passed by reference
// to every step. Day-of-year tables are indexed by day 1..366 and layer tables by layer
// 1..MAXLAYERS (layer 1 at the surface); element 0 of each is unused, so that indices read
// as the days and layers of the input files and reports.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "capacity.h"
#include "config/options.h"
#include "irrigation/irr_state.h"
#include "model/crop_state.h"
#include "model/nitrogen_state.h"
#include "model/report_state.h"
#include "model/water_state.h"
#include "platform/clock.h"
#include "plot/plot_state.h"

namespace tv {

class Console;
class UnitTable;

using DayReal = std::array<float, NDAYS + 1>;        // index 1..366
using DayInt = std::array<int32_t, NDAYS + 1>;       // index 1..366
using LayerReal = std::array<float, MAXLAYERS + 1>;  // index 1..MAXLAYERS
using FieldReal = std::array<float, NF + 1>;         // index 1..NF

// Crop values kept on the day a growth stage ends, for the stage table and the season summary.
struct StageSnap {
  float BIOMSS = 0;  // biomass, g/m2
  float HAULM = 0;   // LEAFWT + STEMWT, g/plant
  float TUBRWT = 0;  // g/plant
  float HAULMN = 0;  // LEAFN + STEMN, g/plant
  float TUBERN = 0;  // g/plant
  float LAI = 0;
};

// Run control: the day, the stage and the season's counters.
struct RunControl {
  int32_t CURDAY = 0;     // day of year
  int32_t SIMDAY = 0;     // the day being simulated (CURDAY before the day advance)
  int32_t DRAINSW = 0;    // drainage switch: 1 while the profile drains
  int32_t STAGECHG = 0;   // 1 on the day the growth stage changed
  int32_t SEASONEND = 0;  // 1 once the season is over
  int32_t ISTAGE = 5;     // growth stage: 5 before planting, 6, 7, 1, 2, 3, 4
  int32_t UREADAY = 0;    // urea conversion day
  int32_t NCOUNT = 0;     // nitrogen applications this season
  int32_t IRRCOUNT = 0;   // irrigations this season
  int32_t DAYCOUNT = 0;   // days simulated this season ("Number of Days in Simulation")

  // Values the daily loop keeps between days.
  int32_t STARTDAY = 0;     // day on which the current daily-loop call started
  int32_t FCACTIVE = 0;     // 1 once forecast mode has started this season
  char FCANSWER = 'N';      // answer to the forecast weather question
  std::string FCFILE;       // forecast weather file name (12 characters)
  int32_t IRRMODE = 0;      // irrigation mode of the season: 2 schedule, 5 automatic
  int32_t FERTMODE = 0;     // nitrogen mode of the season: 2 schedule, 5 automatic
  float IEFF = 0;           // today's irrigation application efficiency
  int32_t RESUME = 1;       // 1 = fresh day, 0 = resume the day at drainage
  int32_t YEARCHANGED = 0;  // 1 once the weather year was advanced in this call
  StageSnap SNAP;           // snapshot of the day the stage last changed
  int32_t STAGECOPY = 0;    // ISTAGE after the last stage change (season summary)
  // Days of the loaded weather already simulated this season (a season never reuses weather).
  std::array<bool, NDAYS + 1> SIMULATED{};
  int32_t SIMLOADS = 0;  // weather loads seen when SIMULATED was last cleared
  // 1 in a day copy taken at a marked day's dump point: a season resumed from it carries on
  // from that point of the day (the dump, the menu, the day's reports).
  int32_t RESUMEMARK = 0;
};

// Treatment record (PARM.P) and cultivar coefficients (GENETICS.P).
struct Treatment {
  int32_t INIT_DAY = 0;       // day the soil temperature profile starts; first simulated day
  int32_t SOWING_DAY = 0;     // planting day
  float PLANTS = 0;           // plants per m2
  float SEED_DEPTH = 0;       // planting depth, cm
  int32_t TRT_IIRR = 0;       // the treatment's own irrigation option
  float SEED_WEIGHT = 0;      // seed-tuber weight at planting, g per plant
  float SPROUT_LENGTH = 0;    // sprout length at planting; 0 = unsprouted
  int32_t EMERGENCE_DAY = 0;  // observed emergence day; 0 = simulated
};

struct Cultivar {
  float G2 = 0;            // leaf expansion, cm2 per plant per degree-day
  float G3 = 0;            // potential tuber growth, g per plant per day
  float G4 = 0;            // read and checked only
  float TUBER_DEMAND = 0;  // share of potential tuber growth claimed first
  float A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0, A7 = 0, A8 = 0, A9 = 0, A10 = 0;
};

// Weather tables of the loaded year (WEATHER.P or a replacement file).
struct Weather {
  DayInt JDAY{};         // day of record; 0 = no record for that day
  DayReal SOLAR{};       // solar radiation, MJ/m2/d
  DayReal TEMPX{};       // maximum air temperature, C
  DayReal TEMPN{};       // minimum air temperature, C
  DayReal RAINDAY{};     // rainfall after the snow rule, mm
  DayReal SNOW{};        // snow store, mm of water
  DayReal WIND{};        // wind speed, m/s
  DayReal RHUM{};        // relative humidity, %
  DayReal ETO{};         // reference evapotranspiration, mm/d
  float LATITUDE = 0;    // degrees, north positive
  int32_t LASTWDAY = 0;  // day of the last record loaded
  int32_t LOADS = 0;     // number of weather files loaded so far (each completed load adds 1)

  // Astronomy of the season and the day tables derived from it.
  float SINLAT = 0, COSLAT = 0;    // sine and cosine of the latitude
  std::array<float, 9> HOURFAC{};  // three-hourly temperature factors (index 1..8)
  float YEARDAYS = 365;            // days in the year of the weather data
  float RAD = 0.01745329f;         // radians per degree
  float DEGDAY = 0;                // degrees of the annual cycle per day
  float EQDAY = 0;                 // day of the spring equinox used for the declination
  float TWILIGHT = 0;              // hours added to the astronomical day length
  DayReal DAYLENGTH{};             // day length with twilight, h
  DayReal PHOTOPER{};              // photoperiod with civil twilight, h
};

// Soil profile: surface values and the layer tables.
struct Soil {
  std::string PEDON;  // pedon name (12 characters)
  int32_t NLAYERS = 0;
  float PROFDEPTH = 0;                            // cm
  float SOILALB = 0;                              // bare-soil albedo
  float U = 0;                                    // upper limit of stage-1 evaporation, mm
  float SWCON = 0;                                // drainage coefficient, fraction per day
  float CURVEDRY = 0, CURVENO = 0, CURVEWET = 0;  // runoff curve numbers
  float AIRDRY = 0;                               // air-dry water content of the top layer
  float UPTKMAX = 0;                              // maximum root water uptake
  float TAIRAV = 0;                               // mean annual air temperature, C
  float TAIRAMP = 0;                              // annual air-temperature amplitude, C
  int32_t HOTDAY = 0;                             // day of the warmest soil surface
  float DAMPMAX = 0;                              // maximum damping depth
  float DAMPB = 0;                                // damping constant
  std::array<float, 6> TSURFHIST{};               // last five surface temperatures (index 1..5)
  float TSURFSUM = 0;                             // their sum
  float MINFAC = 0;                               // soil mineralisation factor
  float HUMRATE = 0;                              // humus mineralisation rate

  LayerReal LAYTHK{};                     // thickness, cm
  LayerReal LL{}, DUL{}, SAT{}, EXTSW{};  // water limits, cm3/cm3
  LayerReal SW{};                         // water content, cm3/cm3
  LayerReal BULKDEN{}, OC{}, PH{}, PPMFAC{};
  LayerReal WR{};                                              // root preference weighting
  LayerReal RUNOFFWT{};                                        // runoff weighting
  LayerReal NO3{}, NH4{}, UREA{};                              // kg N/ha
  LayerReal NO3PPM{}, NH4PPM{}, UREAPPM{};                     // mg/kg
  LayerReal FRESHOM{}, FRESHN{}, HUMUS{}, HUMUSN{}, NETMIN{};  // kg/ha
  // Fresh organic matter pools of each layer, kg/ha: [layer][1] carbohydrate, [2] cellulose,
  // [3] lignin (element 0 unused).
  std::array<std::array<float, 4>, MAXLAYERS + 1> FRESHPOOL{};
  LayerReal NITCAP{}, NITWFPREV{}, NITTFPREV{}, NITPHMAX{}, NO3MIN{};
  LayerReal SOILT{};                                        // soil temperature, C
  LayerReal LAYMID{};                                       // depth of the middle of the layer
  LayerReal RLV{};                                          // root length density, cm/cm3
  LayerReal LAYUPTK{};                                      // water uptake, cm/d
  LayerReal DRAINFLUX{}, LAYFLOW{}, NO3DOWN{}, NO3SHIFT{};  // today's fluxes
  LayerReal UPNO3{}, UPNH4{};  // plant uptake of nitrate and ammonium today, kg N/ha
};

// Management tables and the residue and observation values of the season.
struct Management {
  DayReal IRRSCHED{};                         // irrigation schedule, mm
  DayReal FERTSCHED{};                        // nitrogen schedule, kg N/ha
  DayReal FERTDEP{};                          // placement depth, cm
  DayInt FERTTYP{};                           // fertiliser type code
  DayReal IRRAUTO{};                          // automatic irrigation applied, mm
  DayReal FERTAUTO{};                         // automatic fertigation applied, kg N/ha
  DayReal WPRICE{};                           // price of water per mm
  std::array<FieldReal, NDAYS + 1> IRREFF{};  // [day][sub-field] application efficiency
  FieldReal FIELDFRAC{};                      // area fraction of each sub-field
  DayInt DUMPDAYS{};                          // 1 = marked day (STOP.P)
  float RESIDUE = 0;                          // crop residue, kg/ha
  float RESDEPTH = 0;                         // incorporation depth, cm
  float RESCN = 0;                            // residue C:N
  float ROOTRES = 0;                          // root residue, kg/ha
  float ROOTRESCN = 0;                        // root residue C:N; 0 = not given
  int32_t OBSMAT = 0;                         // observed maturity day
};

// Generator state of the bounded normal draw (irrigation efficiency).
struct RandomGen {
  double X = 0;                 // current generator value, 0..65535
  std::array<double, 129> T{};  // shuffle table, index 1..128
};

// What a season hands back for the run summary: per sub-field, and for the run (the
// area-weighted values over the sub-fields).
struct SeasonResults {
  int32_t LASTDAY = 0;   // last day simulated
  int32_t NDAYSSIM = 0;  // days simulated
  float YIELD = 0;       // fresh tuber yield, kg/ha
  float AVWATER = 0;     // available root-zone water at the view day, mm
  float SOILN = 0;       // root-zone mineral N at the view day, kg/ha
  float ROOTDEPTH = 0;   // root depth at the view day, m
  float ETVIEW = 0;      // evapotranspiration of the view day, mm
  float WATCOST = 0, NCOST = 0, NAPPL = 0, IRRTOT = 0;
  int32_t NCOUNT = 0, IRRCOUNT = 0;
  int32_t SEASONEND = 0;
};

// Values of the whole invocation that the run loop carries from run to run.
struct Invocation {
  int32_t WFIRST = -1;                   // 1 while the first run resumes from the dump file
  int32_t REPHDR = -1;                   // daily-report separator state
  int32_t IRRHDR = -1;                   // irrigation-report separator state
  int32_t RUNSEED = 0;                   // seed of the efficiency generator
  int32_t REPMASK = 0;                   // set of daily report files open (bit 0 = REPORT1.POT)
  int32_t REPTMASK = 0;                  // daily report files written, from REP_DAILY
  std::string WTHFILE = "WEATHER.P   ";  // 12-character weather file name of the run
  std::string EXPNAME;                   // working experiment name (12 characters)
  std::string TITLE;                     // run title (108 characters)
};

// Input files that stay open between calls of their reader.
struct OpenInputs {
  std::shared_ptr<std::istream> SPROFILE;  // SPROFILE.P between the sub-field calls of RDSOIL
};

// The file line each day of the schedules was read from (0: none), for the messages that name
// it; filled by RDIRR and RDFERT.
struct ScheduleLines {
  DayInt IRR{};   // IRR.P
  DayInt FERT{};  // FERT.P
};

// Points of the simulated day that a day watch sees.
enum class DayPoint { START, WATER, END };

// One sub-field's records: its run control, weather tables, profile and layer state, crop,
// water, nitrogen, report sums and season results. Each sub-field owns one set, initialised
// for it at the season start; nothing is swapped in or out, and no sub-field's season reads
// or writes another's set.
struct SubField {
  RunControl run;
  Weather wth;
  Soil soil;
  Crop crop;
  Water water;
  Nitrogen nit;
  ReportState rep;
  SeasonResults res;  // this sub-field's season results (the run's area-weighted ones: State::res)
};

// Restart: each sub-field's store (its records right after the season's initialisation) and
// its day copy (its records at the last point where its daily loop stopped), and the dump
// file of the invocation.
struct Restart {
  std::array<SubField, NF + 1> store{};  // index 1..NF
  std::array<SubField, NF + 1> day{};    // index 1..NF
  int32_t DUMPOPEN = 0;                  // 1 once DUMP.POT was created in this invocation
  int32_t LOADED = 0;                    // 1 when this invocation resumed from DUMP.POT
  std::shared_ptr<std::ofstream> file;   // DUMP.POT, open from the first dump to the end
};

struct State {
  IKeys ik;
  RKeys rk;
  Treatment trt;
  Cultivar gen;
  Management mgt;
  RandomGen rng;
  SeasonResults res;
  Invocation inv;
  OpenInputs files;
  ScheduleLines lines;
  IrrState irr;    // sprinkler system, runoff redistribution settings, their season logs
  Clock clock;     // the time of day (the sprinkler seed)
  PlotState plot;  // the in-season plot: chosen variables, the season's picture, observed data

  // The sub-fields, index 1..NF (element 0 unused); FIELD names the one being simulated, and
  // the accessors below reach its records.
  int32_t FIELD = 1;
  std::array<SubField, NF + 1> fields{};
  Restart rst;
  SubField& sub() { return fields[static_cast<size_t>(FIELD)]; }
  const SubField& sub() const { return fields[static_cast<size_t>(FIELD)]; }
  RunControl& run() { return sub().run; }
  const RunControl& run() const { return sub().run; }
  Weather& wth() { return sub().wth; }
  const Weather& wth() const { return sub().wth; }
  Soil& soil() { return sub().soil; }
  const Soil& soil() const { return sub().soil; }
  Crop& crop() { return sub().crop; }
  const Crop& crop() const { return sub().crop; }
  Water& water() { return sub().water; }
  const Water& water() const { return sub().water; }
  Nitrogen& nit() { return sub().nit; }
  const Nitrogen& nit() const { return sub().nit; }
  ReportState& rep() { return sub().rep; }
  const ReportState& rep() const { return sub().rep; }

  std::filesystem::path DIR = ".";  // working directory: every input and output file is here
  Console* con = nullptr;           // the program's console
  UnitTable* units = nullptr;       // open output files by unit number
  // Watches the simulated days when set (diagnostics and tests that check the day's balances;
  // the model never sets it): called at the start of each day's steps, once the day's water
  // steps are done, and at the end of the day.
  std::function<void(const State&, DayPoint)> dayWatch;
};

}  // namespace tv
