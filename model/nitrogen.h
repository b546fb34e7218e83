// Soil nitrogen and soil temperature.
#pragma once
#include <cstdint>

#include "model/state.h"

namespace tv {

// Soil nitrogen, organic matter and soil temperature initialisation of a sub-field.
void NINIT(State& s);
// Today's fertiliser nitrogen FNDAY for sub-field `field` (stop 278 for an impossible mode).
void FERTAMOUNT(State& s, int32_t field);
// Fertiliser, soil temperature and the soil nitrogen transformations of the day.
void NTRANS(State& s);
// Nitrate leaching with the drainage of the day; clears DRAINFLUX.
void LEACHSTEP(State& s);

// Moves nitrate with soil water: mode 1 downward with the drainage cascade DRAINFLUX,
// mode 2 with the upward flow LAYFLOW.
void NMOVE(State& s, int32_t mode);

// Soil temperature of every layer for day of year `day` from the day's maximum and minimum
// air temperature (C) and solar radiation (MJ/m2/d).
void SOILTEMP(State& s, int32_t day, float tmax, float tmin, float solar);

// Scheduled fertiliser of the day: cost, placement by depth and split by fertiliser type.
void APPLYFERT(State& s);
// Automatic fertigation: ammonium into the top layer when the root zone runs short.
void AUTOFERT(State& s);
// Fertigation of `a` kg N/ha: ammonium with the irrigation water into the top layer, charged
// as one application.
void FERTIGATE(State& s, float a);

// Share of a placement over `depth` cm that each layer takes (PF, layers 1..NLAYERS).
LayerReal PLACEMENT(const Soil& so, float depth);

}  // namespace tv
