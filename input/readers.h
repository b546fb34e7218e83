// Readers of the working input files: treatment, cultivar, weather, soil, management.
#pragma once
#include <cstdint>
#include <string>

#include "common/fixed.h"
#include "model/state.h"

namespace tv {

// PARM.P: the treatment record.
void RDPARM(State& s);
// GENETICS.P: cultivar coefficients, checked (561-563).
void RDGENET(State& s);
// WEATHER.P into the weather tables, with the snow rule and spray-loss limits.
void RDWTHR(State& s);
// SPROFILE.P for sub-field k, with the layer checks and the profile table. The file opens
// at k = 1 and stays open (s.files.SPROFILE) until the call for k = NUM_FIELDS.
void RDSOIL(State& s, int32_t k);
// Returns only when the layer's water limits are in order (LL <= SW <= SAT, LL < DUL < SAT)
// and its pH is at most 14; otherwise the program stops naming the layer (and, given the
// decoded layer line, its file line and columns).
void CHKLAYER(int32_t layer, float SW, float LL, float DUL, float SAT, float PH,
              const fx::Decoded* line = nullptr);
// IRR.P into IRRSCHED.
void RDIRR(State& s);
// FERT.P into FERTSCHED, FERTDEP, FERTTYP.
void RDFERT(State& s);
// STRAW.P: the residue values.
void RDSTRAW(State& s);
// A replacement (forecast or next-year) weather file; ignored unless it starts on day 1.
void RDFCWTH(State& s, const std::string& name);
// Advances CURDAY by one day; the year's length comes from the loaded weather.
void NEXTDAY(State& s);
// PRE.P: the observed maturity day OBSMAT.
void RDPRE(State& s);

// The observed post-harvest values of PRE.P, in the order of the season summary table.
struct ObservedHarvest {
  int32_t TUBINIT = 0, MATURITY = 0;     // days of year: beginning of tuber growth, maturity
  float DRYYLD = 0;                      // tuber dry yield, kg/ha
  float FRESHYLD = 0;                    // tuber fresh yield, t/ha
  float TUBPERM2 = 0, TUBPERPLANT = 0;   // tubers per square metre and per plant
  float MAXLAI = 0;                      // maximum leaf area index
  float BIOMASS = 0, HAULM = 0;          // kg/ha
  float TUBNPCT = 0;                     // tuber nitrogen, %
  float TOTN = 0, HAULMN = 0, TUBN = 0;  // nitrogen uptake: total, haulm, tubers, kg N/ha
};
// Reads both lines of PRE.P (stops on a missing, short or undecodable file).
ObservedHarvest readObserved(const State& s);

}  // namespace tv
