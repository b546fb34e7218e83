// The two option records filled from the keyword file IPARM.P, in keyword-table order.
#pragma once
#include <cstdint>

namespace tv {

// Integer options, keywords 1-24.
struct IKeys {
  int32_t VIEW_DAY = 0;          // day whose summary values the run summary reports
  int32_t SCROUT = 0;            // 1 = console output (banner, tables, run summary, pause)
  int32_t STOP = 0;              // 1 = mid-season menu on marked days
  int32_t IIRR = 0;              // irrigation: 2 schedule, 5 automatic, -1 treatment's own
  int32_t NUM_FIELDS = 0;        // sub-fields simulated
  int32_t DUMPFILE = 0;          // 1 = dump state on marked days
  int32_t USELOAD = 0;           // 1 = restart from the dump file
  int32_t LOADDAY = 0;           // day to restart from
  int32_t PLOT = 0;              // 1 = on-screen graphics
  int32_t NNRR = 0;              // nitrogen: 2 schedule, 5 automatic
  int32_t SELECT = 0;            // 1 = choose experiment and treatment
  int32_t BATCH = 0;             // 1 = selections from BATCH.P
  int32_t REPORT = 0;            // report set when REP_DAILY is 0; marked-day reports
  int32_t REP_FREQ = 0;          // report lines between header repetitions
  int32_t REP_DAILY = 0;         // report files written, bit 1 = REPORT1.POT ... 16 = REPORT5.POT
  int32_t APPEND_OUT = 0;        // 1 = append to existing output files
  int32_t OUTPUT_FREQUENCY = 0;  // days between daily report lines
  int32_t REP_IRREFF = 0;        // 1 = irrigation report
  int32_t IRR_EFF_TYPE = 0;      // 0 fixed, 1 random per day, 2 spray-loss model
  int32_t REDIST_RUNOFF = 0;     // runoff redistribution between sub-fields
  int32_t KAVRIL = 0;            // days between periodic lines of OUT2-OUT4; >0 = network output
  int32_t HPGL = 0;              // 1 = plots also to HPGL.OUT
  int32_t PLTPER = 0;            // plot period
  int32_t FORECAST = 0;          // day forecasting starts; 0 = none
};

// Real options, keywords 25-40.
struct RKeys {
  float PNITROGEN = 0;  // price of nitrogen per kg N
  float PWATER = 0;     // price of water per mm
  float MAXIRR = 0;     // largest automatic irrigation, mm
  float IPLABOR = 0;    // labour cost per irrigation
  float NPLABOR = 0;    // labour cost per nitrogen application
  float WPYIELD = 0;    // price of yield per kg
  float EFFIRR = 0;     // mean irrigation efficiency
  float NMML = 0;       // root-zone mineral N per m of roots that triggers fertigation, kg N/ha
  float IMML = 0;       // available root-zone water per cm that triggers irrigation
  float NUCOFF = 0;     // coefficient of the roots' potential N uptake
  float STDIRREFF = 0;  // standard deviation of irrigation efficiency
  float MXIEFF = 0;     // maximum irrigation efficiency
  float MNIEFF = 0;     // minimum irrigation efficiency
  float IFACTOR = 0;    // refill factor of automatic irrigation
  float NFACTOR = 0;    // refill factor of automatic fertigation
  float MNRATE = 0;     // multiplier of the humus mineralisation rate
};

inline constexpr int NIKEYS = 24;
inline constexpr int NRKEYS = 16;

// Slot n (1-based, keyword-table order) of each record.
int32_t& ikeySlot(IKeys& keys, int n);
float& rkeySlot(RKeys& keys, int n);

// Bit k of a report mask (REP_DAILY, REPORT), tested as (mask mod 2^(k+1)) > 2^k - 1.
bool maskBit(int32_t mask, int k);

}  // namespace tv
