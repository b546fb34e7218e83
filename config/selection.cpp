#include "config/selection.h"

#include <fstream>

#include "common/fixed.h"
#include "common/stop.h"
#include "common/textfile.h"
#include "common/units.h"
#include "config/columns.h"
#include "config/extract.h"
#include "config/workfile.h"
#include "output/openout.h"

namespace tv {

namespace {

constexpr int kMenuRows = 22;  // lines below a menu's title: its items and empty lines

// BATCH.P run line: experiment and treatment positions.
constexpr fx::Layout kBatchRun{"(2I4)", {"experiment position", "treatment position"}};
// A treatment's identification line: institute, site and year codes, experiment and
// treatment numbers, title, number of soil profiles, soil and variety numbers. With '*' in
// column 52 the number of soil profiles is not given. PARM.P line 1 is written in the same
// layout.
constexpr fx::Layout kTreatment{"(A6,I2,1X,I2,1X,A38,I2,1X,I4,1X,I4)",
                                {"codes", "experiment number", "treatment number", "title",
                                 "number of soil profiles", "soil number", "variety number"}};
constexpr fx::Layout kTreatmentNoProfiles{
    "(A6,I2,1X,I2,1X,A38,3X,I4,1X,I4)",
    {"codes", "experiment number", "treatment number", "title", "soil number", "variety number"}};
// The experiment line of OUT1 and the treatment identification line of the run header.
constexpr fx::Layout kExperimentLine{"(' EXP=',I2,' TRT=',I2,' SOIL=',I3,' VARIETY=',I3)"};
constexpr fx::Layout kIdentification{
    "(' INST_ID :',A2,'  SITE_ID: ',A2,'  EXPT_NO:',I3,'  YEAR : 19',A2,'  TRT_NO:',I3)"};
// The run title: treatment title, run counter, institute, site, year, experiment and
// treatment numbers (last two digits), irrigation option, variety, weather file, soil, row
// spacing.
constexpr fx::Layout kRunTitle{
    "(A41,I3,1X,A2,1X,A2,1X,'19',A2,1X,A2,1X,A2,1X,A1,1X,A11,1X,A12,1X,A12,A7)"};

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
            .A("LINE=")
            .I(line, 1)
            .str()});
}

[[noreturn]] void treatmentReadFault(int32_t entry, int32_t line, const std::string& why = "") {
  std::vector<std::string> lines = {
      fx::Line().A("Problems reading Treatment Directory file, IEXP").I(entry, 2).I(line, 2).str()};
  if (!why.empty()) lines.push_back(why);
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
  std::string columns;
  // The list ends at a line with a position of 0 or less (a blank line too), or when it is
  // full: the line after the last place is not read.
  while (list.RUNS < BATCHCAP - 1) {
    ++lineNo;
    if (!getRecord(in, line)) readFault();
    int32_t exp = 0, trt = 0;
    columns = cols(line, 1, 8);
    const fx::Decoded r = fx::read<kBatchRun>(columns, {"BATCH.P", lineNo}, exp, trt);
    if (!r.ok())
      fail({fx::Line().A("Problems Translating the Batch Command file, LINE=").I(lineNo, 2).str(),
            r.error()});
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

  SelectionRecord& r = sel.rec;
  r.TRTPOS = pos;
  r.NPROF = 1;  // when column 52 holds '*'
  const fx::Origin at{name, 2 * pos - 1};
  const fx::Decoded d =
      cols(line1, 52, 1) == "*"
          ? fx::read<kTreatmentNoProfiles>(line1, at, sel.TRTCODES, r.EXPNO, r.TRTNO, sel.TRTTITLE,
                                           r.SOILNO, r.VARNO)
          : fx::read<kTreatment>(line1, at, sel.TRTCODES, r.EXPNO, r.TRTNO, sel.TRTTITLE, r.NPROF,
                                 r.SOILNO, r.VARNO);
  if (!d.ok()) treatmentReadFault(pos, 1, d.error());
  if (r.NPROF < 1) r.NPROF = 1;  // at least the selected soil's own profile
  sel.TRTLINE2 = cols(lines[first + 1], 1, 80);

  WorkFile& parm = files.create("PARM.P");
  if (!parm.isOpen()) fail({"Problems opening Treatment Output file"});
  const std::string head = fx::record<kTreatment>(sel.TRTCODES, r.EXPNO, r.TRTNO, sel.TRTTITLE,
                                                  r.NPROF, r.SOILNO, r.VARNO);
  if (!parm.line(head) || !parm.line(sel.TRTLINE2) || !files.close(parm))
    fail({fx::Line().A("Problems writing Treatment Output file, ITRT").I(pos, 2).str()});
}

void HEADERFIELDS(Selection& sel) {
  const SelectionRecord& r = sel.rec;
  const std::string& c = sel.TRTCODES;
  sel.header.field[1] = fx::Line().A(" RUN").I(sel.RUNCOUNT, 3).str();
  sel.header.field[2] =
      fx::record<kIdentification>(cols(c, 1, 2), cols(c, 3, 2), r.EXPNO, cols(c, 5, 2), r.TRTNO);
  sel.header.field[4] = " TRT.    :" + fx::A(sel.TRTTITLE, 38) + "  ";
}

std::string RUNTITLE(const Selection& sel) {
  const SelectionRecord& r = sel.rec;
  const std::string& c = sel.TRTCODES;
  // The last two digits of a number written in three columns.
  const auto lastTwo = [](int32_t v) { return fx::I(v, 3).substr(1); };
  return fx::record<kRunTitle>(sel.TRTTITLE, sel.RUNCOUNT, cols(c, 1, 2), cols(c, 3, 2),
                               cols(c, 5, 2), lastTwo(r.EXPNO), lastTwo(r.TRTNO),
                               cols(sel.TRTLINE2, 31, 1),          // irrigation option
                               cols(sel.header.field[7], 11, 11),  // variety name
                               sel.FILES[1], cols(sel.header.field[6], 11, 12),  // soil name
                               cols(sel.TRTLINE2, 16, 7));                       // row spacing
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
  u.write(unit::OUT1, fx::record<kExperimentLine>(r.EXPPOS, r.TRTNO, r.SOILNO, r.VARNO));
  if (ik.KAVRIL != 0) {
    std::vector<std::string> head;
    for (size_t k = 1; k < HEADERWIDTH.size(); ++k)
      head.push_back(fx::A(sel.header.field[k], HEADERWIDTH[k]));
    for (const auto& line : head) u.write(unit::OUT1, line);
    if (ik.SCROUT == 1)
      for (const auto& line : head) s.con->line(line);
    for (int32_t n : {unit::OUT2, unit::OUT3, unit::OUT4})
      for (const auto& line : head) u.write(n, line);
    s.inv.TITLE = RUNTITLE(sel);
  } else {
    s.inv.TITLE = std::string(108, ' ');
  }
}

}  // namespace tv
