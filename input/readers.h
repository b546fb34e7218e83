// Readers of the working input files: treatment, cultivar, weather, soil, management.
#pragma once
#include <cstdint>
#include <string>

#include "model/state.h"

namespace tv {

// PARM.P: the treatment record.
void RDPARM(State& s);
// GENETICS.P: cultivar coefficients, checked (561-563).
void RDGENET(State& s);
// WEATHER.P into the weather tables, with the snow rule and spray-loss limits.
void RDWTHR(State& s);
// SPROFILE.P for sub-field k, with the layer checks and the profile table.
void RDSOIL(State& s, int32_t k);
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

}  // namespace tv
