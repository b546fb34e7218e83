/*
 * Serves the plot menu from one constant table in which a row's position is its item number and
 * each row pairs a label and a plotting range with a function that reads the value from the state.
 * Callers pass an item number; plotValue, plotLower and plotUpper all reach the row through
 * plotVariable. Values are computed afresh on each call and nothing is kept between calls, so a
 * result belongs to the simulated day the state is at. The ranges are fixed except for the day of
 * the year, whose range also depends on PLTPER.
 */
#include "plot/variables.h"

#include <array>

#include "model/state.h"
#include "plot/plot_state.h"

namespace tv {

namespace {

// A layer value; 0 for a layer the profile does not have.
float layer(const State& s, const LayerReal& table, int L) {
  // Layers count from 1. With a profile of 3 layers, L = 4 gives 0, so "Layer 4 NO3" is drawn as a
  // line along 0 and no stale or unset table entry is read.
  return L <= s.soil().NLAYERS ? table[static_cast<size_t>(L)] : 0.0f;
}

// Weather of the day shown: the day after the one just simulated, as the daily reports print.
size_t today(const State& s) { return static_cast<size_t>(s.run().CURDAY); }

// Percentage of nitrogen in dry weight; 0 for an organ without weight.
float percent(float n, float wt) { return wt > 0.0f ? 100.0f * n / wt : 0.0f; }

// Nitrogen of one plant, summed over the same four organs as plantWt. The two sums must keep
// matching, because "%Whole Plant N" divides one by the other.
float plantN(const State& s) {
  const Crop& c = s.crop();
  return c.LEAFN + c.STEMN + c.TUBERN + c.ROOTN;
}

// Dry weight of one plant. It is 0 before any organ has weight, which percent() turns into 0
// instead of dividing by it.
float plantWt(const State& s) {
  const Crop& c = s.crop();
  return c.LEAFWT + c.STEMWT + c.TUBRWT + c.ROOTWT;
}

// Fresh tubers in short tons per acre: dry g/m2 over the dry-matter fraction, times
// 0.0044609 (tons per acre in one g/m2).
float freshTons(const State& s) {
  // SOLIDS is a fraction here, not a percentage. For example, 200 g of dry tuber per plant at 5
  // plants per m2 is 1000 g/m2; at SOLIDS 0.2 that is 5000 g/m2 fresh, or about 22.3 tons per
  // acre. Before the crop has a dry-matter fraction the result is 0, which avoids a division by
  // zero.
  const Crop& c = s.crop();
  return c.SOLIDS > 0.0f ? c.TUBRWT * c.PLANTS / c.SOLIDS * 0.0044609f : 0.0f;
}

const Crop& C(const State& s) { return s.crop(); }

// The menu number typed by the user is the index into this table, so inserting or moving a row
// renumbers the items after it; the empty row 0 lets numbering start at 1. A missing row would
// still compile but leave a null function at the end. Organ weights are multiplied by PLANTS to
// give an area basis, while the nitrogen amounts stay per plant. Labels are not unique: "StemN" is
// item 45 (an amount) and item 55 (100 times a concentration), so look items up by number.
const std::array<PlotVariable, kPlotItems + 1> kTable = {{
    {"", 0, 0, [](const State&) { return 0.0f; }},
    {"Growth Stage", 0, 30, [](const State& s) { return static_cast<float>(s.run().ISTAGE); }},
    {"Leaf Area Index", 0, 10, [](const State& s) { return C(s).LAI; }},
    {"Biomass (g/m2)", 0, 3000, [](const State& s) { return C(s).BIOMSS; }},
    {"Leaf Wt.", 0, 3000, [](const State& s) { return C(s).LEAFWT * C(s).PLANTS; }},
    {"Stem Wt.", 0, 3000, [](const State& s) { return C(s).STEMWT * C(s).PLANTS; }},
    {"Tuber Wt.", 0, 3000, [](const State& s) { return C(s).TUBRWT * C(s).PLANTS; }},
    {"Root Wt.", 0, 3000, [](const State& s) { return C(s).ROOTWT * C(s).PLANTS; }},
    {"Carbo (gm/plant)", 0, 20, [](const State& s) { return C(s).CARBO; }},
    {"Leaf Growth(cm2)", 0, 1000, [](const State& s) { return C(s).LeafGrowth; }},
    {"Leaf Death (cm2)", 0, 1000, [](const State& s) { return C(s).LeafDeath; }},
    {"Roots,Layer1(cm/", 0, 10, [](const State& s) { return layer(s, s.soil().RLV, 1); }},
    {"Roots,Layer2(cm/", 0, 10, [](const State& s) { return layer(s, s.soil().RLV, 2); }},
    {"Roots,Layer3(cm/", 0, 10, [](const State& s) { return layer(s, s.soil().RLV, 3); }},
    {"Roots,Layer4(cm/", 0, 10, [](const State& s) { return layer(s, s.soil().RLV, 4); }},
    {"Evapotrans(mm/d)", 0, 20, [](const State& s) { return s.water().ET; }},
    {"Soil Evap (mm/d)", 0, 20, [](const State& s) { return s.water().SOILEVAP; }},
    {"Rain (mm/day)", 0, 50, [](const State& s) { return s.wth().RAINDAY[today(s)]; }},
    {"Solar (MJ/day)", 0, 40, [](const State& s) { return s.wth().SOLAR[today(s)]; }},
    {"Max Temp (C)", 0, 40, [](const State& s) { return s.wth().TEMPX[today(s)]; }},
    {"Min Temp (C)", 0, 40, [](const State& s) { return s.wth().TEMPN[today(s)]; }},
    {"Thermal Time DTT", 0, 50, [](const State& s) { return C(s).DTT; }},
    {"CUMDTT", 0, 200, [](const State& s) { return C(s).CUMDTT; }},
    {"CUMSTT", 0, 200, [](const State& s) { return C(s).CUMSTT; }},
    {"Water Stress 1", 0, 1, [](const State& s) { return C(s).WDF1; }},
    {"Water Stress 2", 0, 1, [](const State& s) { return C(s).WDF2; }},
    {"Nitro Stress 1", 0, 1, [](const State& s) { return C(s).NDF1; }},
    {"Nitro Stress 2", 0, 1, [](const State& s) { return C(s).NDF2; }},
    {"SoilTemp Layer1", 0, 40, [](const State& s) { return layer(s, s.soil().SOILT, 1); }},
    {"SoilTemp Layer2", 0, 40, [](const State& s) { return layer(s, s.soil().SOILT, 2); }},
    {"SoilTemp Layer3", 0, 40, [](const State& s) { return layer(s, s.soil().SOILT, 3); }},
    {"Day of the Year", 80, 280, [](const State& s) { return static_cast<float>(s.run().CURDAY); }},
    {"Layer 1 NO3", 0, 300, [](const State& s) { return layer(s, s.soil().NO3, 1); }},
    {"Layer 1 NH4", 0, 10, [](const State& s) { return layer(s, s.soil().NH4, 1); }},
    {"Layer 2 NO3", 0, 300, [](const State& s) { return layer(s, s.soil().NO3, 2); }},
    {"Layer 2 NH4", 0, 10, [](const State& s) { return layer(s, s.soil().NH4, 2); }},
    {"Layer 3 NO3", 0, 300, [](const State& s) { return layer(s, s.soil().NO3, 3); }},
    {"Layer 3 NH4", 0, 10, [](const State& s) { return layer(s, s.soil().NH4, 3); }},
    {"Layer 4 NO3", 0, 300, [](const State& s) { return layer(s, s.soil().NO3, 4); }},
    {"Layer 4 NH4", 0, 10, [](const State& s) { return layer(s, s.soil().NH4, 4); }},
    {"Layer 5 NO3", 0, 300, [](const State& s) { return layer(s, s.soil().NO3, 5); }},
    {"Layer 5 NH4", 0, 10, [](const State& s) { return layer(s, s.soil().NH4, 5); }},
    {"Drainage", 0, 50, [](const State& s) { return s.water().DRAIN; }},
    {"Avail H2O", 0, 20, [](const State& s) { return s.water().PESW; }},
    {"LeafN(g/pl)", 0, 15, [](const State& s) { return C(s).LEAFN; }},
    {"StemN", 0, 15, [](const State& s) { return C(s).STEMN; }},
    {"TuberN", 0, 15, [](const State& s) { return C(s).TUBERN; }},
    {"RootN", 0, 15, [](const State& s) { return C(s).ROOTN; }},
    {"PlantN", 0, 15, [](const State& s) { return plantN(s); }},
    {"%Leaf N", 0, 15, [](const State& s) { return percent(C(s).LEAFN, C(s).LEAFWT); }},
    {"%Stem N", 0, 15, [](const State& s) { return percent(C(s).STEMN, C(s).STEMWT); }},
    {"%Tuber N", 0, 15, [](const State& s) { return percent(C(s).TUBERN, C(s).TUBRWT); }},
    {"%Root N", 0, 15, [](const State& s) { return percent(C(s).ROOTN, C(s).ROOTWT); }},
    {"%Whole Plant N", 0, 15, [](const State& s) { return percent(plantN(s), plantWt(s)); }},
    {"LeafN(gN/gDWt)", 0, 10, [](const State& s) { return 100.0f * C(s).LEAFNC; }},
    {"StemN", 0, 10, [](const State& s) { return 100.0f * C(s).STEMNC; }},
    {"TuberN", 0, 10, [](const State& s) { return 100.0f * C(s).TUBNC; }},
    {"RootN", 0, 10, [](const State& s) { return 100.0f * C(s).ROOTNC; }},
    {"OptLfN", 0, 10, [](const State& s) { return 100.0f * C(s).OptLfN; }},
    {"MinLfN", 0, 10, [](const State& s) { return 100.0f * C(s).MinLfN; }},
    {"OptStN", 0, 10, [](const State& s) { return 100.0f * C(s).OptStN; }},
    {"MinStN", 0, 10, [](const State& s) { return 100.0f * C(s).MinStN; }},
    {"OptTbN", 0, 10, [](const State& s) { return 100.0f * C(s).OptTbN; }},
    {"MinTbN", 0, 10, [](const State& s) { return 100.0f * C(s).MinTbN; }},
    {"OptRtN", 0, 10, [](const State& s) { return 100.0f * C(s).OptRtN; }},
    {"%Solids", 0, 30, [](const State& s) { return 100.0f * C(s).SOLIDS; }},
    {"FrTubWt(T/ac)", 0, 50, [](const State& s) { return freshTons(s); }},
    {"Specific Grav", 1.0f, 1.2f, [](const State& s) { return SPECGRAV(100.0f * C(s).SOLIDS); }},
}};

// Must stay the position of "Day of the Year" in kTable, and equal to the constant of the same
// name in plot/plotday.cpp, which continues that item past the year's end.
constexpr int kDayOfYear = 31;

// The same two periods for which PLOTUPDATE goes on plotting after growth stage 5, so the x range
// has to cover days outside the usual season.
bool wholeYear(int32_t PLTPER) { return PLTPER == 1 || PLTPER == 3; }

}  // namespace

// A straight line in the percentage: 20 gives 234.9206 / 218.1852, about 1.077. Passing the
// fraction 0.2 would give a plausible but wrong number near 0.986. At 0 percent the result is
// about 0.985, just under the item's plotting range of 1.0 to 1.2.
float SPECGRAV(float percentSolids) { return (percentSolids + 214.9206f) / 218.1852f; }

// at() throws std::out_of_range for an item past the table, and for a negative one too, since the
// cast makes it huge. Item 0 is accepted and returns the filler row, whose range is 0 to 0 and so
// cannot be used for scaling. The reference is to constant data and stays valid.
const PlotVariable& plotVariable(int item) { return kTable.at(static_cast<size_t>(item)); }

float plotLower(int item, int32_t PLTPER) {
  if (item == kDayOfYear && wholeYear(PLTPER)) return 0.0f;
  return plotVariable(item).lower;
}

// Upper and lower must differ for every item that is plotted, because startSeason divides the box
// height by their difference. Both functions have to test the same condition, or the day axis
// would mix the limits of two ranges.
float plotUpper(int item, int32_t PLTPER) {
  if (item == kDayOfYear && wholeYear(PLTPER)) return 366.0f;
  return plotVariable(item).upper;
}

float plotValue(const State& s, int item) { return plotVariable(item).value(s); }

}  // namespace tv
