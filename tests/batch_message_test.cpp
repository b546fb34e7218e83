// The message a failed run is recorded with: the program's own last lines.
#include <gtest/gtest.h>

#include "batch/runner.h"

namespace {

TEST(BatchMessage, TheLastBlockOfTheConsoleWithItsReturnCode) {
  const std::pair<const char*, const char*> cases[] = {
      {" Fatal error reading IPARM.P.  Please refer to POT.ERR\n",
       "Fatal error reading IPARM.P.  Please refer to POT.ERR"},
      {" You are not allowed to select both interactive\n variable modification and on screen "
       "graphics!!!\nReturn code 987\n",
       "You are not allowed to select both interactive variable modification and on screen "
       "graphics!!! Return code 987"},
      // A stop that prints only its code, after the run's ordinary output.
      {" Soil profile\n\nReturn code 777\n", "Return code 777"},
      // A reader's message: an empty line, then its two lines.
      {" Warning one\n\n          Error! END OF  FILE:       PRE.P\n           fix the file.\n\n",
       "Error! END OF  FILE:       PRE.P fix the file."},
      // Long output: the last four lines only.
      {"a\nb\nc\nd\ne\nf\n", "c d e f"},
      {"", ""},
  };
  for (const auto& [console, message] : cases)
    EXPECT_EQ(tv::batch::failureMessage(console), message) << console;
}

}  // namespace
