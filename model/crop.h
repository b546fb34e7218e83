// The crop: season start, day length, development, stage changes, growth and plant nitrogen.
#pragma once
#include <array>
#include <cstdint>

#include "model/state.h"

namespace tv {

// Season initialisation of the crop state and the astronomical constants of the year.
void SEASINIT(State& s);
// Day length and photoperiod of day d.
void DAYLIGHT(State& s, int32_t d);
// DAYLIGHT for every day with a weather record.
void DAYLIGHTS(State& s);
// Crop development of the day.
void DEVELOP(State& s);
// Stage-change initialisation.
void STAGEINIT(State& s);
// Daily crop growth and plant nitrogen.
void GROWCROP(State& s);

// Plant nitrogen, driven by GROWCROP.
void NTARGET(State& s);  // target concentrations and the nitrogen stress factors
void NUPPOT(State& s);   // potential uptake of every rooted layer, TRNU
void NDISTV(State& s);   // distribution among leaves, stems and roots (stage 1)
void NDISTT(State& s);   // distribution with the tubers, re-partitioning growth (stages 2, 3)
void NSOILRM(State& s);  // removes the nitrogen taken up from the soil layers

// Rules of the crop processes, exposed so that their curves can be checked point by point.

// Development rate of one three-hourly temperature (physiological days per day, 0..1).
float devRate(float T);
// Second thermal index of one three-hourly temperature (0..1).
float stressIndex(float T);
// Factor of the day's maximum temperature on the thermal time (0 at and above 50 C).
float maxTempFactor(float TEMPX);
// Factor of the diurnal temperature range on the thermal time (1..1.5).
float rangeFactor(float R);
// Temperature factor of potential tuber growth (0..1).
float tuberTempFactor(float T);
// Leaf, stem and tuber shares (%) of the tuber-phase re-partition for X g N per g assimilate.
std::array<float, 3> partitionShares(float X);

}  // namespace tv
