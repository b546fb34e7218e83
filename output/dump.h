// Dump and restart: the dump file DUMP.POT written on the marked days of a season, its reload
// by a later invocation, and the sub-field stores and day copies.
//
// DUMP.POT is a binary file of this program (field encoding: output/dumpcodec.h):
//   header   "TALVDUMP", the format version, NF, MAXLAYERS, days per year, the layout
//            checksum (what the records hold, type by type), a CRC-32 of these
//   record   its number (int32_t), its length in bytes, its bytes, a CRC-32 of all three
// The first dump of an invocation writes the header and records 1 (season inputs) and
// 2 (run tables); every dump then appends record 3 (its day) and record 4 (the state).
// What each record holds: output/dumprecords.h. A file of another build, another format
// version, a damaged or a truncated file is refused, never misread.
#pragma once
#include <cstdint>
#include <string>

#include "model/state.h"

namespace tv {

inline constexpr const char* kDumpFile = "DUMP.POT";
inline constexpr int32_t kDumpVersion = 1;

// Sub-field `field`'s working records into its store (after its season's initialisation).
void SAVESUB(State& s, int32_t nlayers, int32_t field);
// Sub-field `field`'s working records into its day copy.
void SAVEDAY(State& s, int32_t nlayers, int32_t field);
// Before a sub-field's daily loop: WFIRST <= 0 takes the store (and sets WFIRST to 1 for the
// sub-field NUM_FIELDS), WFIRST = 1 the day copy; any other value stops.
void RESTSUB(State& s, int32_t nlayers, int32_t& WFIRST, int32_t field, int32_t NUM_FIELDS);

// Writes the dump of the current day; the first dump of the invocation creates DUMP.POT.
void DUMPSTATE(State& s);
// Restores everything dumped for the day `LOADDAY`: the options, the run tables, every
// sub-field's records, stores and day copies.
void LOADDUMP(State& s, int32_t LOADDAY);
// Closes DUMP.POT at the end of the invocation (a failed close stops like a failed write).
void CLOSEDUMP(State& s);

// The marked-day step of the daily loop for sub-field `field`: the day copy, the dump when
// DUMPFILE = 1 and this is the last sub-field, the mid-season menu when STOP = 1.
void MARKEDDAY(State& s, int32_t field);

// The checksum of what the records hold (types and array sizes, in order): two builds whose
// records differ have different layouts.
uint32_t dumpLayout();

}  // namespace tv
