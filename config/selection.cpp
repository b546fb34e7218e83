#include "config/selection.h"

#include <fstream>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "config/columns.h"
#include "config/extract.h"
#include "config/workfile.h"
#include "output/openout.h"

namespace tv {

namespace {

constexpr int32_t kOut1 = 41;
constexpr int kMenuRows = 22;  // lines below a menu's title: its items and empty lines

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string::npos; }

// The lines of a directory file; blank lines at its end are no entries. `fault` is called
// with the number of the line that could not be read.
template <typename Fault>
std::vector<std::string> directoryLines(std::ifstream& in, Fault fault) {
  std::vector<std::string> lines;
  for (std::string line; getRecord(in, line);) lines.push_back(line);
  if (in.bad()) fault(static_cast<int32_t>(lines.size()) + 1);
  while (!lines.empty() && isBlank(lines.back())) lines.pop_back();
  return lines;
}

[[noreturn]] void experimentReadFault(int32_t entry, int32_t line) {
  fail({fx::Line()
            .A("Problems reading Experiment Directory file, IE=")
            .I(entry, 2)
            .A(" LINE=")
            .I(line, 1)
            .str()});
}

[[noreturn]] void treatmentReadFault(int32_t entry, int32_t line, const std::string& why = "") {
  std::vector<std::string> lines = {
      fx::Line().A("Problems reading Treatment Directory file, IEXP").I(entry, 2).I(line, 2).str()};
  if (!why.empty()) lines.push_back(" Treatment " + fx::I(entry, 0) + ", line 1: " + why);
  fail(lines);
}

}  // namespace

int32_t BATCHRD(const std::filesystem::path& dir, int32_t& BATCH, BatchList& list) {
  list = BatchList{};
  std::ifstream in(dir / "BATCH.P", std::ios::binary);
  if (!in.is_open()) {
    BATCH = 0;
    return 1;
  }
  int32_t lineNo = 1;
  std::string line;
  const auto readFault = [&] {
    fail({fx::Line().A("Problems reading Batch Command file, LINE=").I(lineNo, 2).str()});
  };
  if (!getRecord(in, line)) readFault();  // the title line
  // The list ends at a line with a position of 0 or less (a blank line too), or when it is
  // full: the line after the last place is not read.
  while (list.RUNS < BATCHCAP - 1) {
    ++lineNo;
    if (!getRecord(in, line)) readFault();
    fx::FieldReader f(cols(line, 1, 8));
    const int32_t exp = f.I(4), trt = f.I(4);
    if (!f.ok())
      fail({fx::Line().A("Problems Translating the Batch Command file, LINE=").I(lineNo, 2).str(),
            " BATCH.P line " + fx::I(lineNo, 0) + ": " + f.error()});
    if (exp <= 0 || trt <= 0) break;
    ++list.RUNS;
    list.RUNEXP[static_cast<size_t>(list.RUNS)] = exp;
    list.RUNTRT[static_cast<size_t>(list.RUNS)] = trt;
  }
  if (list.RUNS == 0) {
    BATCH = 0;
    return 1;
  }
  return list.RUNS;
}

int32_t MENUCHOICE(Console& con, const std::string& title, const std::vector<std::string>& items,
                   const std::string& question) {
  const std::string indent(11, ' ');
  const int32_t n = static_cast<int32_t>(items.size());
  for (;;) {
    // The empty lines clear a text screen; the menu then fills its 25 lines.
    for (int i = 0; i < 25; ++i) con.line("");
    con.line(indent + title);
    con.line("");
    for (int32_t i = 0; i < n; ++i)
      con.line(trimmed(indent + fx::I(i + 1, 2) + "   " + items[static_cast<size_t>(i)]));
    for (int32_t k = n + 1; k < kMenuRows; ++k) con.line("");
    con.line(indent + "99   Quit without selection");
    con.write(indent + "Enter Option: ");
    const std::string answer = con.answer(question);
    int32_t choice = 0;
    if (!fx::parseInt(cols(answer, 1, 2), choice)) continue;
    if (choice == 99) stop({"Stop - Program terminated."});
    if (choice < 0 || choice > n) continue;
    return choice == 0 ? 1 : choice;
  }
}

void SELECTEXP(State& s, Selection& sel, int32_t batchExp) {
  std::ifstream in(s.DIR / "PTEXP.DIR", std::ios::binary);
  if (!in.is_open()) fail({"Problems opening Experiment Directory file"});
  // Each experiment is three lines: the title and file list slots 1-2, slots 3-8, 9-10.
  const auto lines =
      directoryLines(in, [](int32_t n) { experimentReadFault((n - 1) / 3 + 1, (n - 1) % 3 + 1); });
  const int32_t entries = static_cast<int32_t>((lines.size() + 2) / 3);
  const auto notFound = [&] {
    fail({fx::Line()
              .A("Selected Experiment not found in reading Experiment")
              .A(" Directory file, IE=")
              .I(entries + 1, 2)
              .str()});
  };
  int32_t pos = batchExp;
  if (s.ik.BATCH != 1) {
    if (entries == 0) notFound();
    std::vector<std::string> titles;
    for (int32_t e = 0; e < entries; ++e) titles.push_back(cols(lines[3 * e], 10, 40));
    pos = MENUCHOICE(*s.con, "Experiment Selection Menu", titles, "the experiment selection menu");
  }
  if (pos < 1 || pos > entries) notFound();
  std::string entry[3];
  for (int32_t l = 0; l < 3; ++l) {
    const size_t at = static_cast<size_t>(3 * (pos - 1) + l);
    if (at >= lines.size()) experimentReadFault(pos, l + 1);
    entry[l] = lines[at];
  }
  sel.FILES = {};
  sel.FILES[1] = cols(entry[0], 51, 12);
  sel.FILES[2] = cols(entry[0], 64, 12);
  for (int k = 0; k < 6; ++k)
    sel.FILES[static_cast<size_t>(3 + k)] = cols(entry[1], 1 + 13 * k, 12);
  sel.FILES[9] = cols(entry[2], 1, 12);
  sel.FILES[10] = cols(entry[2], 14, 12);
  if (s.ik.KAVRIL != 0) sel.header.field[3] = " EXP.    :" + cols(entry[0], 10, 40);
  if (isBlank(sel.FILES[1])) fail({"Selected Experiment  has File Names blank File Names"});
  sel.rec = SelectionRecord{};
  sel.rec.EXPPOS = pos;
}

void SELECTTRT(State& s, Selection& sel, int32_t batchTrt, WorkFiles& files) {
  const std::string name = workingName(sel.FILES[7]);
  if (name.empty())
    fail({"Problems opening Treatment Directory file",
          " \"" + sel.FILES[7] + "\" does not name a file of the working directory"});
  std::ifstream in(s.DIR / name, std::ios::binary);
  if (!in.is_open()) fail({"Problems opening Treatment Directory file"});
  // Each treatment is two lines: its identification and its parameter line.
  const auto lines =
      directoryLines(in, [](int32_t n) { treatmentReadFault((n - 1) / 2 + 1, (n - 1) % 2 + 1); });
  const int32_t entries = static_cast<int32_t>((lines.size() + 1) / 2);
  const auto notFound = [&] {
    fail({fx::Line()
              .A("Selected Treatment not found in reading Treatment ")
              .A("file, IE=")
              .I(entries + 1, 2)
              .str()});
  };
  int32_t pos = batchTrt;
  if (s.ik.BATCH != 1) {
    if (entries == 0) notFound();
    std::vector<std::string> titles;
    for (int32_t e = 0; e < entries; ++e) titles.push_back(cols(lines[2 * e], 13, 40));
    pos = MENUCHOICE(*s.con, "Treatment Selection Menu", titles, "the treatment selection menu");
  }
  if (pos < 1 || pos > entries) notFound();
  const size_t first = static_cast<size_t>(2 * (pos - 1));
  if (first + 1 >= lines.size()) treatmentReadFault(pos, 2);
  const std::string& line1 = lines[first];

  // (A6, I2, 1X, I2, 1X, A38, I2, 1X, I4, 1X, I4); a '*' in column 52 gives no number of
  // soil profiles, which then is 1.
  fx::FieldReader f(line1);
  SelectionRecord& r = sel.rec;
  r.TRTPOS = pos;
  sel.TRTCODES = f.A(6);
  r.EXPNO = f.I(2);
  f.X(1);
  r.TRTNO = f.I(2);
  f.X(1);
  sel.TRTTITLE = f.A(38);
  if (cols(line1, 52, 1) == "*") {
    f.X(2);
    r.NPROF = 1;
  } else {
    r.NPROF = f.I(2);
  }
  f.X(1);
  r.SOILNO = f.I(4);
  f.X(1);
  r.VARNO = f.I(4);
  if (!f.ok()) treatmentReadFault(pos, 1, f.error());
  if (r.NPROF < 1) r.NPROF = 1;  // at least the selected soil's own profile
  sel.TRTLINE2 = cols(lines[first + 1], 1, 80);

  WorkFile& parm = files.create("PARM.P");
  if (!parm.isOpen()) fail({"Problems opening Treatment Output file"});
  const std::string head = fx::Line()
                               .A(sel.TRTCODES, 6)
                               .I(r.EXPNO, 2)
                               .X(1)
                               .I(r.TRTNO, 2)
                               .X(1)
                               .A(sel.TRTTITLE, 38)
                               .I(r.NPROF, 2)
                               .X(1)
                               .I(r.SOILNO, 4)
                               .X(1)
                               .I(r.VARNO, 4)
                               .str();
  if (!parm.line(head) || !parm.line(sel.TRTLINE2) || !files.close(parm))
    fail({fx::Line().A("Problems writing Treatment Output file, ITRT").I(pos, 2).str()});
}

void HEADERFIELDS(Selection& sel) {
  const SelectionRecord& r = sel.rec;
  const std::string& c = sel.TRTCODES;
  sel.header.field[1] = fx::Line().A(" RUN").I(sel.RUNCOUNT, 3).str();
  sel.header.field[2] = fx::Line()
                            .A(" INST_ID :")
                            .A(cols(c, 1, 2))
                            .A("  SITE_ID: ")
                            .A(cols(c, 3, 2))
                            .A("  EXPT_NO:")
                            .I(r.EXPNO, 3)
                            .A("  YEAR : 19")
                            .A(cols(c, 5, 2))
                            .A("  TRT_NO:")
                            .I(r.TRTNO, 3)
                            .str();
  sel.header.field[4] = " TRT.    :" + fx::A(sel.TRTTITLE, 38) + "  ";
}

std::string RUNTITLE(const Selection& sel) {
  const SelectionRecord& r = sel.rec;
  const std::string& c = sel.TRTCODES;
  // The last two digits of a number written in three columns.
  const auto lastTwo = [](int32_t v) { return fx::I(v, 3).substr(1); };
  return fx::Line()
      .A(sel.TRTTITLE, 41)
      .I(sel.RUNCOUNT, 3)
      .X(1)
      .A(cols(c, 1, 2))
      .X(1)
      .A(cols(c, 3, 2))
      .X(1)
      .A("19" + cols(c, 5, 2))
      .X(1)
      .A(lastTwo(r.EXPNO))
      .X(1)
      .A(lastTwo(r.TRTNO))
      .X(1)
      .A(cols(sel.TRTLINE2, 31, 1))  // the treatment's irrigation option
      .X(1)
      .A(cols(sel.header.field[7], 11, 11))  // variety name
      .X(1)
      .A(sel.FILES[1], 12)
      .X(1)
      .A(cols(sel.header.field[6], 11, 12))  // soil name
      .A(cols(sel.TRTLINE2, 16, 7))          // row spacing
      .str();
}

void SELECTRUN(State& s, Selection& sel, int32_t batchExp, int32_t batchTrt) {
  const IKeys& ik = s.ik;
  ++sel.RUNCOUNT;
  for (size_t k = 1; k < HEADERWIDTH.size(); ++k)
    sel.header.field[k] = std::string(static_cast<size_t>(HEADERWIDTH[k]), ' ');
  WorkFiles files(s.DIR);
  SELECTEXP(s, sel, batchExp);
  SELECTTRT(s, sel, batchTrt, files);
  if (ik.KAVRIL != 0) HEADERFIELDS(sel);
  EXTWEATHER(s, sel, files);
  EXTSOIL(s, sel, files);
  EXTSTRAW(s, sel, files);
  EXTIRR(s, sel, files);
  EXTFERT(s, sel, files);
  EXTGENET(s, sel, files);
  EXTPRE(s, sel, files);
  if (ik.PLOT == 1) EXTPERIOD(s, sel, files);
  // Every record was found and copied whole: only now do the working files change.
  const std::string failed = files.commit();
  if (!failed.empty())
    fail({" Problems replacing the working file " + failed,
          " (working files before it in the order PARM.P, WEATHER.P, SPROFILE.P, STRAW.P,",
          " IRR.P, FERT.P, GENETICS.P, PRE.P were replaced)"});

  s.inv.WTHFILE = fx::A(workingName(sel.FILES[1]), 12);
  const SelectionRecord& r = sel.rec;
  UnitTable& u = *s.units;
  u.write(kOut1, fx::Line()
                     .A(" EXP=")
                     .I(r.EXPPOS, 2)
                     .A(" TRT=")
                     .I(r.TRTNO, 2)
                     .A(" SOIL=")
                     .I(r.SOILNO, 3)
                     .A(" VARIETY=")
                     .I(r.VARNO, 3)
                     .str());
  if (ik.KAVRIL != 0) {
    std::vector<std::string> head;
    for (size_t k = 1; k < HEADERWIDTH.size(); ++k)
      head.push_back(fx::A(sel.header.field[k], HEADERWIDTH[k]));
    for (const auto& line : head) u.write(kOut1, line);
    if (ik.SCROUT == 1)
      for (const auto& line : head) s.con->line(line);
    for (int32_t unit = 62; unit <= 64; ++unit)
      for (const auto& line : head) u.write(unit, line);
    s.inv.TITLE = RUNTITLE(sel);
  } else {
    s.inv.TITLE = std::string(108, ' ');
  }
}

}  // namespace tv
