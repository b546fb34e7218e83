#include "output/dump.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "common/console.h"
#include "common/fixed.h"
#include "common/stop.h"
#include "output/dumprecords.h"
#include "output/midmenu.h"

namespace tv {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "TALVDUMP";
constexpr size_t kHeaderSize = 8 + 6 * 4;  // magic, five numbers, their CRC-32
constexpr size_t kFrameSize = 3 * 4;       // number, length, CRC-32 around a record's bytes

uint32_t crc(std::string_view bytes) {
  uLong c = crc32(0L, Z_NULL, 0);
  c = crc32(c, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  return static_cast<uint32_t>(c);
}

uint32_t readU32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (int k = 0; k < 4; ++k)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
  return v;
}

std::string header() {
  dump::Encoder e;
  e.u32(static_cast<uint32_t>(kDumpVersion));
  e.put(NF);
  e.put(MAXLAYERS);
  e.put(NDAYS);
  e.u32(dumpLayout());
  std::string h = std::string(kMagic) + e.bytes();
  dump::Encoder c;
  c.u32(crc(h));
  return h + c.bytes();
}

// A record framed for the file: number, length, bytes, CRC-32 of the three.
std::string framed(int32_t number, const std::string& bytes) {
  dump::Encoder e;
  e.put(number);
  e.put(static_cast<int32_t>(bytes.size()));
  std::string r = e.bytes() + bytes;
  dump::Encoder c;
  c.u32(crc(r));
  return r + c.bytes();
}

std::string recordBytes(const State& s, int32_t number) {
  dump::Encoder e;
  if (number == 3)
    e.put(s.run().CURDAY);
  else
    dumpRecord(e, s, number);
  return e.bytes();
}

// The dump a resumed run was loaded from is kept: before its first dump replaces DUMP.POT,
// the loaded file becomes the first free DUMP.001 ... DUMP.999.
void keepLoadedDump(State& s) {
  std::error_code ec;
  const fs::path dump = s.DIR / kDumpFile;
  if (s.rst.LOADED == 0 || !fs::exists(dump, ec)) return;
  for (int32_t n = 1; n <= 999; ++n) {
    std::string number = std::to_string(n);
    number.insert(0, 3 - number.size(), '0');
    const std::string name = "DUMP." + number;
    if (fs::exists(s.DIR / name, ec)) continue;
    fs::rename(dump, s.DIR / name, ec);
    if (ec) break;
    s.con->line(" The dump file this run was loaded from is kept as " + name);
    return;
  }
  fail({"Problems opening Dump file",
        " The loaded DUMP.POT could not be kept as DUMP.001 ... DUMP.999; it is not replaced."});
}

void writeOrStop(State& s, const std::string& bytes) {
  std::ofstream& out = *s.rst.file;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail({"Problems writing Dump file"});
}

// --- Reading DUMP.POT -----------------------------------------------------------------

// Record codes of the reading message: -2 record 1 (and the header), 0 record 2, 2 a
// record 3, 3 a record 4.
int32_t readCode(int32_t number) {
  switch (number) {
    case 1:
      return -2;
    case 2:
      return 0;
    case 3:
      return 2;
    default:
      return 3;
  }
}

// DUMP.POT as read: the header and the records in turn, each checked before it is used.
// The pair counter and the last day read are those of the reading message.
class LoadFile {
 public:
  explicit LoadFile(std::string bytes) : bytes_(std::move(bytes)) {}

  [[noreturn]] void refuse(int32_t number, const std::string& why) const {
    fail({fx::Line()
              .A(" Problems reading Load file, J=")
              .I(readCode(number), 2)
              .A(" Count=")
              .I(count_, 3)
              .I(day_, 9)
              .str(),
          " " + std::string(kDumpFile) + ": " + why});
  }

  void checkHeader() {
    const std::string_view b = bytes_;
    if (b.size() < kMagic.size() || b.substr(0, kMagic.size()) != kMagic)
      refuse(1, "not a dump file of this program");
    if (b.size() < kHeaderSize) refuse(1, "the file ends within its header");
    const std::string_view h = b.substr(0, kHeaderSize - 4);
    if (crc(h) != readU32(b, kHeaderSize - 4)) refuse(1, "its header is damaged (checksum)");
    const uint32_t version = readU32(b, 8);
    const auto nf = static_cast<int32_t>(readU32(b, 12));
    const auto layers = static_cast<int32_t>(readU32(b, 16));
    const auto days = static_cast<int32_t>(readU32(b, 20));
    if (version != static_cast<uint32_t>(kDumpVersion))
      refuse(1, "dump format version " + std::to_string(version) + "; this program reads version " +
                    std::to_string(kDumpVersion));
    if (nf != NF || layers != MAXLAYERS || days != NDAYS)
      refuse(1, "written by a build with NF = " + std::to_string(nf) + " and MAXLAYERS = " +
                    std::to_string(layers) + "; this build has NF = " + std::to_string(NF) +
                    " and MAXLAYERS = " + std::to_string(MAXLAYERS));
    if (readU32(b, 24) != dumpLayout())
      refuse(1, "its records hold the state of another build (layout checksum differs)");
    pos_ = kHeaderSize;
  }

  bool atEnd() const { return pos_ == bytes_.size(); }

  // The next record, which must be record `number`: its bytes, checked.
  std::string_view next(int32_t number) {
    const std::string_view b = bytes_;
    if (b.size() - pos_ < kFrameSize) refuse(number, "the file ends within a record");
    const auto got = static_cast<int32_t>(readU32(b, pos_));
    const uint32_t length = readU32(b, pos_ + 4);
    if (got != number)
      refuse(number, "record " + std::to_string(got) + " where record " + std::to_string(number) +
                         " belongs");
    if (b.size() - pos_ < kFrameSize || length > b.size() - pos_ - kFrameSize)
      refuse(number, "the file ends within a record");
    const std::string_view whole = b.substr(pos_, 8 + length);
    if (crc(whole) != readU32(b, pos_ + 8 + length))
      refuse(number, "record " + std::to_string(number) + " is damaged (checksum)");
    pos_ += kFrameSize + length;
    return whole.substr(8);
  }

  template <class Restore>
  void decode(int32_t number, std::string_view bytes, Restore restore) const {
    dump::Decoder d(bytes);
    restore(d);
    if (!d.complete()) refuse(number, "record " + std::to_string(number) + " does not decode");
  }

  int32_t count_ = 1;
  int32_t day_ = 0;

 private:
  std::string bytes_;
  size_t pos_ = 0;
};

}  // namespace

uint32_t dumpLayout() {
  static const uint32_t layout = [] {
    auto st = std::make_unique<State>();
    dump::Layout l;
    for (int32_t number : {1, 2, 4}) {
      l.beginRecord();
      dumpRecord(l, std::as_const(*st), number);
      l.endRecord();
    }
    return crc(l.text());
  }();
  return layout;
}

// The sub-field's records are copied whole: every layer array (the full MAXLAYERS of them,
// whatever the profile's NLAYERS) and the plant water values go with the rest.
void SAVESUB(State& s, int32_t /*nlayers*/, int32_t field) {
  s.rst.store[static_cast<size_t>(field)] = s.fields[static_cast<size_t>(field)];
}

void SAVEDAY(State& s, int32_t /*nlayers*/, int32_t field) {
  s.rst.day[static_cast<size_t>(field)] = s.fields[static_cast<size_t>(field)];
}

void RESTSUB(State& s, int32_t /*nlayers*/, int32_t& WFIRST, int32_t field, int32_t NUM_FIELDS) {
  const auto f = static_cast<size_t>(field);
  if (WFIRST <= 0) {
    if (field == NUM_FIELDS) WFIRST = 1;
    s.fields[f] = s.rst.store[f];
  } else if (WFIRST == 1) {
    // The soil properties of the store come back with the day copy, which holds the same
    // ones: they do not change during a season.
    s.fields[f] = s.rst.day[f];
  } else {
    fail({" Invalid value for WFIRST"});
  }
}

void DUMPSTATE(State& s) {
  Restart& rst = s.rst;
  if (rst.DUMPOPEN == 0) {
    keepLoadedDump(s);
    const fs::path path = s.DIR / kDumpFile;
    std::error_code ec;
    fs::remove(path, ec);
    rst.file = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*rst.file) fail({"Problems opening Dump file"});
    writeOrStop(s, header());
    writeOrStop(s, framed(1, recordBytes(s, 1)));
    writeOrStop(s, framed(2, recordBytes(s, 2)));
    rst.DUMPOPEN = 1;
  }
  writeOrStop(s, framed(3, recordBytes(s, 3)));
  writeOrStop(s, framed(4, recordBytes(s, 4)));
  // Each dump is complete on disk before the season goes on.
  rst.file->flush();
  if (!*rst.file) fail({"Problems writing Dump file"});
}

void LOADDUMP(State& s, int32_t LOADDAY) {
  std::ifstream in(s.DIR / kDumpFile, std::ios::binary);
  if (!in) fail({"Problems opening Load file"});
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) fail({"Problems opening Load file"});
  LoadFile file(bytes.str());
  file.checkHeader();

  // The resuming run's own request stays; every other option is the dumping run's.
  const int32_t useload = s.ik.USELOAD;
  const auto keepRequest = [&] {
    s.ik.USELOAD = useload;
    s.ik.LOADDAY = LOADDAY;
  };
  for (int32_t number : {1, 2}) {
    const std::string_view r = file.next(number);
    file.decode(number, r, [&](dump::Decoder& d) { dumpRecord(d, s, number); });
  }
  keepRequest();
  while (true) {
    if (file.atEnd()) fail({"Load date requested could not be found"});
    int32_t day = 0;
    file.decode(3, file.next(3), [&](dump::Decoder& d) { d.put(day); });
    file.day_ = day;
    const std::string_view state = file.next(4);
    if (day == LOADDAY) {
      file.decode(4, state, [&](dump::Decoder& d) { dumpRecord(d, s, 4); });
      keepRequest();
      s.rst.LOADED = 1;
      return;
    }
    file.count_ += 1;
  }
}

void CLOSEDUMP(State& s) {
  if (!s.rst.file) return;
  s.rst.file->close();
  const bool ok = !s.rst.file->fail();
  s.rst.file.reset();
  if (!ok) fail({"Problems writing Dump file"});
}

namespace {

// The dump of a marked day is written once every sub-field has taken its day copy: by the last
// sub-field, or, in step, by the last one still in its season that day (a sub-field whose
// season has ended keeps its season end as its day copy). Mended: in step, once the last
// sub-field's season had ended, no marked day was dumped any more.
bool lastOfTheDay(const State& s, int32_t field) {
  if (field >= s.ik.NUM_FIELDS) return true;
  if (s.ik.REDIST_RUNOFF <= 0) return false;
  for (int32_t g = field + 1; g <= s.ik.NUM_FIELDS; ++g)
    if (s.fields[static_cast<size_t>(g)].run.SEASONEND == 0) return false;
  return true;
}

}  // namespace

void MARKEDDAY(State& s, int32_t field) {
  RunControl& r = s.run();
  if (s.mgt.DUMPDAYS[static_cast<size_t>(r.CURDAY)] == 0) return;
  r.RESUMEMARK = 1;  // a season resumed from this day copy carries on from here
  SAVEDAY(s, s.soil().NLAYERS, field);
  r.RESUMEMARK = 0;
  if (s.ik.DUMPFILE == 1 && lastOfTheDay(s, field)) DUMPSTATE(s);
  if (s.ik.STOP == 1) MIDMENU(s);
}

}  // namespace tv
