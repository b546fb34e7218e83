// vidquer, the real program: run from the colour text screen it reports mode 3.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "run_fixture.h"

namespace tv::test {
namespace {

TEST(VidquerProgram, ReportsTheColourTextMode) {
  fixture::TempDir dir("vidquer");
  const std::string cmd = "cd '" + dir.path().string() + "' && '" VIDQUER_BIN "' </dev/null 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  const int raw = ::pclose(p);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  EXPECT_EQ(out, "  Calling Vidquer subroutine\n  Graphic Mode Number = 3\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));  // no picture, no file
}

}  // namespace
}  // namespace tv::test
