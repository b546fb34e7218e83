#include "config/extract.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string_view>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "config/columns.h"

namespace tv {

namespace {

// One kind of extraction: its source slot, working file and messages.
struct Kind {
  int slot;
  const char* work;
  const char* openIn;
  const char* openOut;
  const char* reading;
  const char* writing;
  const char* notFound;
  bool quotesLine = false;  // reading and writing messages also quote 40 columns of the line
};

constexpr Kind kWeather{1,
                        "WEATHER.P",
                        "Problems openning weather input file: ",
                        "Problems openning weather output file",
                        "Problems reading weather input file, LINE",
                        "Problems writing weather output file, LINE",
                        ""};
constexpr Kind kSoil{2,
                     "SPROFILE.P",
                     "Problems openning soil input file: ",
                     "Problems openning soil output file",
                     "Problems reading soil input file, LINE",
                     "Problems writing soil output file, LINE",
                     "Requested Soil not found"};
constexpr Kind kResidue{3,
                        "STRAW.P",
                        "Problems openning residue input file: ",
                        "Problems openning residue output file",
                        "Problems reading residue input file, LINE",
                        "Problems writing residue output file, LINE",
                        "Requested residue treatment not found"};
constexpr Kind kIrrigation{5,
                           "IRR.P",
                           "Problems openning irrigation input file: ",
                           "Problems openning irrigation output file",
                           "Problems reading irrigation input file, LINE",
                           "Problems writing irrigation output file, LINE",
                           "Requested irrigation treatment not found"};
constexpr Kind kFertilization{6,
                              "FERT.P",
                              "Problems openning fertilization input file: ",
                              "Problems openning fertilization output file",
                              "Problems reading fertilization input file, LINE",
                              "Problems writing fertilization output file, LINE",
                              "Requested fertilization treatment not found"};
constexpr Kind kGenetics{8,
                         "GENETICS.P",
                         "Problems openning genetics input file: ",
                         "Problems openning genetics output file",
                         "Problems reading genetics input file, LINE",
                         "Problems writing genetics output file, LINE",
                         "Requested genetic coefficents not found"};
constexpr Kind kPostHarvest{9,
                            "PRE.P",
                            "Problems openning post harvest input file: ",
                            "Problems openning post harvest output file",
                            "Problems reading  post harvest input file, LINE",
                            "Problems writing  post harvest output file, LINE",
                            "Requested  post harvest treatment not found"};
constexpr Kind kPeriodic{10,
                         "PERIOD.P",
                         "Problems openning periodic data input file: ",
                         "Problems openning periodic data output file",
                         "Problems reading periodic data infile, LINE",
                         "Problems writing periodic data outfile, LINE",
                         "Requested periodic observed data not found",
                         true};

// Key fields of the source records, and the records written from them.
constexpr fx::Layout kSoilFirst{"(1X,I2)", {"soil number"}};  // a profile's first line
constexpr fx::Layout kLayer{"(F6.0)", {"thickness"}};         // a layer line; -1 ends them
constexpr fx::Layout kLayerOut{"(F6.0,A62)"};                 // the thickness, columns 7-68
constexpr fx::Layout kResidueKey{"(9X,I2)", {"treatment number"}};
constexpr fx::Layout kResidueOut{"(A6,I2,1X,I2,A30)"};  // code, numbers, columns 12-41
constexpr fx::Layout kEventHeader{"(I2)", {"treatment number"}};
constexpr fx::Layout kEventDay{"(I4)", {"day"}};  // -1 ends the record
constexpr fx::Layout kVariety{"(I4)", {"variety number"}};
constexpr fx::Layout kPostHarvestKey{"(6X,I2,1X,I2)", {"experiment number", "treatment number"}};
constexpr fx::Layout kPostHarvestOut{"(A6,I2,1X,I2,A56)"};  // code, numbers, columns 12-67
constexpr fx::Layout kPeriodicKey{"(35X,I3,22X,I3)", {"experiment number", "treatment number"}};
constexpr fx::Layout kPeriodicMark{"(I3)", {"end mark"}};  // -1 ends the record

// Why a file name of the file list cannot be used, for the line after the open message.
std::string refusal(const std::string& slot) {
  if (slot.find_first_not_of(' ') == std::string::npos)
    return " The experiment's file list has no file name in this place";
  return " \"" + fx::A(slot, 12) + "\" does not name a file of the working directory";
}

// A source file read line by line; every fault ends the program with the kind's message.
class Source {
 public:
  Source(const State& s, const Selection& sel, const Kind& kind) : kind_(kind) {
    const std::string& slot = sel.FILES[static_cast<size_t>(kind.slot)];
    const std::string name = workingName(slot);
    if (name.empty()) fail({kind.openIn + fx::A(slot, 12), refusal(slot)});
    in_.open(s.DIR / name, std::ios::binary);
    if (!in_.is_open()) fail({kind.openIn + fx::A(slot, 12)});
    name_ = name;
  }

  // The next line; false at the end of the file.
  bool next(std::string& line) {
    if (!getRecord(in_, line)) {
      line_.clear();
      if (in_.bad()) readFault("", lineNo_ + 1);
      return false;
    }
    ++lineNo_;
    line_ = line;
    return true;
  }
  int32_t lineNo() const { return lineNo_; }

  // The key fields of the current line by their layout.
  template <const fx::Layout& L, class... D>
  void decode(D&... dest) {
    const fx::Decoded r = fx::read<L>(line_, {name_, lineNo_}, dest...);
    if (!r.ok()) readFault(r.error(), lineNo_);
  }
  template <const fx::Layout& L>
  int32_t integer() {
    int32_t v = 0;
    decode<L>(v);
    return v;
  }

  // The line being read could not be read or decoded: its number (and, for the periodic
  // data, its first 40 columns), then what was wrong with it.
  [[noreturn]] void readFault(const std::string& why, int32_t n) {
    std::vector<std::string> lines = {withLine(kind_.reading, n)};
    if (!why.empty()) lines.push_back(why);
    fail(lines);
  }
  [[noreturn]] void writeFault() { fail({withLine(kind_.writing, lineNo_)}); }
  [[noreturn]] void notFound() { fail({kind_.notFound}); }

 private:
  std::string withLine(const char* text, int32_t n) const {
    fx::Line l;
    l.A(text).I(n, 4);
    if (kind_.quotesLine) l.A(cols(line_, 1, 40));
    return l.str();
  }

  const Kind& kind_;
  std::ifstream in_;
  std::string name_;
  std::string line_;  // the current line
  int32_t lineNo_ = 0;
};

// The working file of a kind, staged under its temporary name.
class Target {
 public:
  Target(WorkFiles& files, const Kind& kind, Source& src)
      : files_(files), file_(files.create(kind.work)), src_(src) {
    if (!file_.isOpen()) {
      if (kind.quotesLine) fail({fx::Line().A(kind.openOut).I(errno, 5).str()});
      fail({kind.openOut});
    }
  }
  void put(const std::string& record) {
    if (!file_.line(record)) src_.writeFault();
  }
  void finish() {
    if (!files_.close(file_)) src_.writeFault();
  }

 private:
  WorkFiles& files_;
  WorkFile& file_;
  Source& src_;
};

// The station description of a weather file from WTH.DIR: " WEATHER :" and columns 6-45 of
// the line whose columns 64-75 hold the file name. Without the file or the line the user is
// told and the header carries no description.
std::string stationOf(State& s, const std::string& weatherFile) {
  const std::string label = " WEATHER :";
  std::ifstream in(s.DIR / "WTH.DIR", std::ios::binary);
  if (!in.is_open()) {
    s.con->line("file WTH.DIR not found, press <CR> to continue");
    s.con->readLine();
    return fx::A(label, HEADERWIDTH[5]);
  }
  const std::string wanted = fx::A(weatherFile, 12);
  for (std::string line; getRecord(in, line);)
    if (cols(line, 64, 12) == wanted) return label + cols(line, 6, 40);
  s.con->line("Weather filename not found in WTH.DIR, press <CR>");
  s.con->readLine();
  return fx::A(label, HEADERWIDTH[5]);
}

// Irrigation and fertilization records: a header line (treatment number in columns 1-2)
// and event lines through the one whose day (columns 1-4) is -1.
void copyEventRecord(State& s, Selection& sel, WorkFiles& files, const Kind& kind, int width) {
  Source src(s, sel, kind);
  Target out(files, kind, src);
  std::string line;
  for (;;) {
    if (!src.next(line)) src.notFound();
    const bool take = src.integer<kEventHeader>() == sel.rec.TRTNO;
    if (take) out.put(cols(line, 1, 11));
    for (;;) {
      if (!src.next(line)) src.notFound();
      const int32_t day = src.integer<kEventDay>();
      if (take) out.put(cols(line, 1, width));
      if (day == -1) break;
    }
    if (take) break;
  }
  out.finish();
}

}  // namespace

void EXTWEATHER(State& s, Selection& sel, WorkFiles& files) {
  if (s.ik.KAVRIL != 0) sel.header.field[5] = stationOf(s, sel.FILES[1]);
  Source src(s, sel, kWeather);
  Target out(files, kWeather, src);
  std::string line;
  while (src.next(line)) out.put(cols(line, 1, 63));
  if (src.lineNo() == 0) src.readFault(" " + workingName(sel.FILES[1]) + " is empty", 1);
  out.finish();
}

void EXTSOIL(State& s, Selection& sel, WorkFiles& files) {
  Source src(s, sel, kSoil);
  Target out(files, kSoil, src);
  std::string line;
  bool found = false;
  // A profile: its first line (soil number in columns 2-3), its surface line, then layer
  // lines (thickness in columns 1-6) through the one whose thickness is -1.
  for (int32_t copied = 0; copied < sel.rec.NPROF;) {
    if (!src.next(line)) src.notFound();
    if (!found && src.integer<kSoilFirst>() == sel.rec.SOILNO) {
      found = true;
      if (s.ik.KAVRIL != 0) sel.header.field[6] = " SOIL    :" + cols(line, 4, 50);
    }
    if (found) out.put(cols(line, 1, 80));
    if (!src.next(line)) src.notFound();
    if (found) out.put(cols(line, 1, 80));
    for (;;) {
      if (!src.next(line)) src.notFound();
      float thickness = 0;
      src.decode<kLayer>(thickness);
      // The model reads whole centimetres: the thickness is written without decimals.
      if (found) out.put(fx::record<kLayerOut>(thickness, cols(line, 7, 62)));
      if (thickness == -1.0f) break;
    }
    if (found) ++copied;
  }
  out.finish();
}

void EXTSTRAW(State& s, Selection& sel, WorkFiles& files) {
  Source src(s, sel, kResidue);
  Target out(files, kResidue, src);
  std::string line;
  for (;;) {
    if (!src.next(line)) src.notFound();
    if (src.integer<kResidueKey>() == sel.rec.TRTNO) break;
  }
  // Columns 12-41: the residue values, the root residue's C:N in 37-41 included.
  out.put(
      fx::record<kResidueOut>(cols(line, 1, 6), sel.rec.EXPNO, sel.rec.TRTNO, cols(line, 12, 30)));
  out.finish();
}

void EXTIRR(State& s, Selection& sel, WorkFiles& files) {
  copyEventRecord(s, sel, files, kIrrigation, 11);
}

void EXTFERT(State& s, Selection& sel, WorkFiles& files) {
  copyEventRecord(s, sel, files, kFertilization, 19);
}

void EXTGENET(State& s, Selection& sel, WorkFiles& files) {
  Source src(s, sel, kGenetics);
  Target out(files, kGenetics, src);
  std::string line;
  for (;;) {
    if (!src.next(line)) src.notFound();
    if (src.integer<kVariety>() == sel.rec.VARNO) break;
  }
  if (s.ik.KAVRIL != 0) sel.header.field[7] = " VARIETY :" + cols(line, 6, 15);
  out.put(cols(line, 1, 93));
  out.finish();
}

void EXTPRE(State& s, Selection& sel, WorkFiles& files) {
  Source src(s, sel, kPostHarvest);
  Target out(files, kPostHarvest, src);
  std::string first, second;
  for (;;) {
    if (!src.next(first)) src.notFound();
    int32_t exp = 0, trt = 0;
    src.decode<kPostHarvestKey>(exp, trt);
    if (!src.next(second)) src.notFound();
    if (exp == sel.rec.EXPNO && trt == sel.rec.TRTNO) break;
  }
  out.put(fx::record<kPostHarvestOut>(cols(first, 1, 6), sel.rec.EXPNO, sel.rec.TRTNO,
                                      cols(first, 12, 56)));
  out.put(cols(second, 1, 24));
  out.finish();
}

void EXTPERIOD(State& s, Selection& sel, WorkFiles& files) {
  // Without a periodic data file the plots show no observed values: the run has no
  // PERIOD.P (one left by an earlier treatment must not be shown as this one's).
  const std::string& slot = sel.FILES[static_cast<size_t>(kPeriodic.slot)];
  const bool blank = slot.find_first_not_of(' ') == std::string::npos;
  const std::string name = workingName(slot);
  std::error_code ec;
  if (blank || (!name.empty() && !std::filesystem::exists(s.DIR / name, ec))) {
    files.remove(kPeriodic.work);
    return;
  }
  Source src(s, sel, kPeriodic);
  Target out(files, kPeriodic, src);
  std::string line;
  // A record: a header line (experiment number in columns 36-38, treatment number in 61-63)
  // and data lines through the one whose columns 1-3 hold -1.
  for (;;) {
    if (!src.next(line)) src.notFound();
    int32_t exp = 0, trt = 0;
    src.decode<kPeriodicKey>(exp, trt);
    const bool take = exp == sel.rec.EXPNO && trt == sel.rec.TRTNO;
    if (take) out.put(cols(line, 1, 63));
    for (;;) {
      if (!src.next(line)) src.notFound();
      const int32_t mark = src.integer<kPeriodicMark>();
      if (take) out.put(cols(line, 1, 80));
      if (mark == -1) break;
    }
    if (take) break;
  }
  out.finish();
}

}  // namespace tv
