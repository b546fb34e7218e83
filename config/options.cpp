/*
 * Pointer-to-member tables turn a keyword's slot number into a reference, through which storeValue
 * writes the parsed value straight into the option record.
 */
#include "config/options.h"

namespace tv {

int32_t& ikeySlot(IKeys& k, int n) {
  // Must follow the order of KEYDEFS; two swapped entries still compile, but values land in the
  // wrong option.
  static constexpr int32_t IKeys::*slots[NIKEYS] = {
      &IKeys::VIEW_DAY,     &IKeys::SCROUT,           &IKeys::STOP,
      &IKeys::IIRR,         &IKeys::NUM_FIELDS,       &IKeys::DUMPFILE,
      &IKeys::USELOAD,      &IKeys::LOADDAY,          &IKeys::PLOT,
      &IKeys::NNRR,         &IKeys::SELECT,           &IKeys::BATCH,
      &IKeys::REPORT,       &IKeys::REP_FREQ,         &IKeys::REP_DAILY,
      &IKeys::APPEND_OUT,   &IKeys::OUTPUT_FREQUENCY, &IKeys::REP_IRREFF,
      &IKeys::IRR_EFF_TYPE, &IKeys::REDIST_RUNOFF,    &IKeys::KAVRIL,
      &IKeys::HPGL,         &IKeys::PLTPER,           &IKeys::FORECAST};
  // n is not checked and must be 1 to NIKEYS.
  return k.*slots[n - 1];
}

float& rkeySlot(RKeys& k, int n) {
  // Numbering restarts here, so keyword 25 is slot 1, PNITROGEN.
  static constexpr float RKeys::*slots[NRKEYS] = {
      &RKeys::PNITROGEN, &RKeys::PWATER,  &RKeys::MAXIRR,    &RKeys::IPLABOR,
      &RKeys::NPLABOR,   &RKeys::WPYIELD, &RKeys::EFFIRR,    &RKeys::NMML,
      &RKeys::IMML,      &RKeys::NUCOFF,  &RKeys::STDIRREFF, &RKeys::MXIEFF,
      &RKeys::MNIEFF,    &RKeys::IFACTOR, &RKeys::NFACTOR,   &RKeys::MNRATE};
  return k.*slots[n - 1];
}

// With mask 5, k = 2 gives 5 > 3, true, and k = 1 gives 1 > 1, false.
bool maskBit(int32_t mask, int k) { return mask % (1 << (k + 1)) > (1 << k) - 1; }

}  // namespace tv
