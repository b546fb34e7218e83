// The batch manifest: what it accepts, what it refuses before any run starts (each message
// naming the line and column), and the keyword file edits of a run.
#include <gtest/gtest.h>

#include "batch/manifest.h"
#include "batch/workdir.h"
#include "tests/run_fixture.h"

namespace {

namespace fs = std::filesystem;
using tv::batch::BatchError;
using tv::batch::editKeywords;
using tv::batch::parseManifest;
using tv::fixture::TempDir;

// A folder with a manifest's bases and files: base/ and w.P.
struct Site {
  TempDir dir{"manifest"};
  Site() {
    fs::create_directories(dir / "base");
    dir.write("w.P", "weather\n");
  }
  tv::batch::Manifest read(const std::string& text) const {
    return parseManifest(text, dir / "manifest.csv");
  }
  std::string refusal(const std::string& text) const {
    try {
      read(text);
    } catch (const BatchError& e) {
      const std::string m = e.what();
      std::string rest = m.substr(m.find("manifest.csv") + 12);
      return rest.starts_with(' ') ? rest.substr(1) : rest;
    }
    return "accepted";
  }
};

TEST(BatchManifest, ReadsChangesByRowAndLeavesEmptyCellsAlone) {
  Site s;
  const auto m = s.read(
      "id,base,IIRR,nmml,file:WEATHER.P\n"
      "a,base,5,50,w.P\n"
      "b,base,,  1.5e2 ,\n"
      "\n"
      "c,base,+3,.5,\n");
  ASSERT_EQ(m.runs.size(), 3u);
  const auto& a = m.runs[0];
  EXPECT_EQ(a.id, "a");
  EXPECT_EQ(a.base, s.dir.path() / "base");
  ASSERT_EQ(a.keywords.size(), 2u);
  EXPECT_EQ(a.keywords[0].keyword, "IIRR");
  EXPECT_EQ(a.keywords[0].value, "5");
  // A real keyword needs its decimal point, or the keyword file takes it for an integer.
  EXPECT_EQ(a.keywords[1].keyword, "NMML");
  EXPECT_EQ(a.keywords[1].value, "50.");
  ASSERT_EQ(a.files.size(), 1u);
  EXPECT_EQ(a.files[0].name, "WEATHER.P");
  EXPECT_EQ(a.files[0].source, s.dir.path() / "w.P");
  ASSERT_EQ(m.runs[1].keywords.size(), 1u);
  EXPECT_EQ(m.runs[1].keywords[0].value, "1.5e2");
  EXPECT_TRUE(m.runs[1].files.empty());
  EXPECT_EQ(m.runs[2].line, 5);
  EXPECT_EQ(m.runs[2].index, 2);
  EXPECT_EQ(m.runs[2].keywords[0].value, "3");
  EXPECT_EQ(m.runs[2].keywords[1].value, ".5");
  // A spreadsheet's byte order mark before the header.
  EXPECT_EQ(s.read("\xEF\xBB\xBFid,base\nz,base\n").runs.at(0).id, "z");
}

// What a spreadsheet saves: a byte order mark, and rows of blank cells (",,") where a row was
// touched and emptied, or below the table. Blank rows hold no run and are left out like empty
// lines; the ids a merge reads from the copied manifest are the same as the batch's.
TEST(BatchManifest, ASpreadsheetsByteOrderMarkAndBlankRows) {
  Site s;
  const std::string text =
      "\xEF\xBB\xBFid,base,IIRR\r\na,base,5\r\n,,\r\n , ,\r\nb,base,\r\n,,\r\n";
  const auto m = s.read(text);
  ASSERT_EQ(m.runs.size(), 2u);
  EXPECT_EQ(m.runs[1].id, "b");
  EXPECT_EQ(m.runs[1].line, 5);
  EXPECT_EQ(m.runs[1].index, 1);
  EXPECT_EQ(tv::batch::manifestIds(text, s.dir / "manifest.csv"),
            (std::vector<std::string>{"a", "b"}));
  // A row with a cell filled in is still a row: an empty id is refused.
  EXPECT_TRUE(
      s.refusal("id,base,IIRR\n,,5\n").starts_with("line 2: column id: \"\" is not a run id"));
}

TEST(BatchManifest, RefusesBadManifestsNamingLineAndColumn) {
  Site s;
  const std::pair<const char*, const char*> cases[] = {
      {"", ": no header row"},
      {"id,IIRR\na,5\n", "line 1: the header has no column base"},
      {"base\nbase\n", "line 1: the header has no column id"},
      {"id,base,IIR\n",
       "line 1: column 3 (IIR): not a keyword of IPARM.P, nor id, base or "
       "file:NAME (keywords are written in full)"},
      {"id,base,FOO\n",
       "line 1: column 3 (FOO): not a keyword of IPARM.P, nor id, base or "
       "file:NAME (keywords are written in full)"},
      {"id,base,IIRR,iirr\n", "line 1: column 4 (iirr): a second column for the same change"},
      {"id,base,file:../IPARM.P\n",
       "line 1: column 3 (file:../IPARM.P): not a plain input "
       "file name"},
      {"id,base,\n", "line 1: column 3: the heading is empty"},
      {"id,base\na,nowhere\n", "line 2: column base: no directory "},
      {"id,base\na,\n", "line 2: column base: no base directory"},
      {"id,base,file:WEATHER.P\na,base,missing.P\n", "line 2: column file:WEATHER.P: no file "},
      {"id,base\na,base\nb,base\na,base\n",
       "line 4: column id: run id a is already used on "
       "line 2"},
      {"id,base\na,base,5\n", "line 2: the row has 3 fields, the header 2"},
      {"id,base\n\"a,base\n", "line 2: a quoted field is never closed"},
      {"id,base\n../x,base\n",
       "line 2: column id: \"../x\" is not a run id (a letter or digit, then letters, "
       "digits and . _ - + =)"},
      {"id,base\n,base\n", "line 2: column id: \"\" is not a run id"},
      {"id,base\n=1+2,base\n", "line 2: column id: \"=1+2\" is not a run id"},
      {"id,base\n.hidden,base\n", "line 2: column id: \".hidden\" is not a run id"},
      {"id,base,IIRR\na,base,2.\n", "line 2: column IIRR: \"2.\" is not an integer"},
      {"id,base,IIRR\na,base,99999999999\n",
       "line 2: column IIRR: \"99999999999\" is not an "
       "integer"},
      {"id,base,MAXIRR\na,base,5 0\n", "line 2: column MAXIRR: \"5 0\" is not a number"},
      {"id,base,MAXIRR\na,base,1e99\n", "line 2: column MAXIRR: \"1e99\" is not a number"},
      {"id,base,MAXIRR\na,base,\"50.\nIIRR = 5\"\n",
       "line 2: column MAXIRR: a value may not "
       "hold a line end"},
      {"id,base,file:iparm.p\na,base,w.P\n", "line 2: column file:iparm.p: the base "},
  };
  s.dir.write("base/IPARM.P", "");
  for (const auto& [text, message] : cases) {
    const std::string got = s.refusal(text);
    EXPECT_EQ(got.substr(0, std::string(message).size()), message) << text;
  }
}

TEST(BatchManifest, KeywordEditsFollowTheKeywordFilesOwnLookup) {
  const std::string iparm =
      "! comment IIRR = 1\n"
      "IIRR = 2\n"
      "rep = 5\n"  // abbreviation: the reader takes REPORT
      "MAXIRR (mm) = 40.\n"
      "IIRR = 3\n";  // given twice: both lines set the new value
  EXPECT_EQ(editKeywords(iparm, {{"IIRR", "5"}, {"REPORT", "0"}, {"NMML", "120."}}),
            "NMML = 120.\n"
            "! comment IIRR = 1\n"
            "IIRR = 5\n"
            "REPORT = 0\n"
            "MAXIRR (mm) = 40.\n"
            "IIRR = 5\n");
  // DOS line ends stay DOS line ends; no change leaves the file as it was.
  EXPECT_EQ(editKeywords("IIRR = 2\r\nNNRR = 2\r\n", {{"NNRR", "5"}}), "IIRR = 2\r\nNNRR = 5\r\n");
  EXPECT_EQ(editKeywords("IIRR = 2", {}), "IIRR = 2");
}

}  // namespace
