// --dump-state's numbers as the executable writes them: whole numbers with all their digits,
// floats in their shortest round-trip form, under the same keys as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/spudrun_process.h"

using testing_support::dumpField;
using testing_support::ScratchDir;
using testing_support::spudrun;

TEST(DumpNumbers, WholeNumbersAreWrittenWithAllTheirDigits) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  std::string out;
  ASSERT_EQ(spudrun(home,
                    "--headless --frames 2 --dump-state --set Coins=100000 "
                    "--set Potatos=2147483647 --set m_LvL=-1000000 --set HighScore=123.5",
                    &out),
            0);
  const auto progress = out.find("\"progress\":");
  ASSERT_NE(progress, std::string::npos) << out;
  struct Case {
    const char* key;
    const char* text;
  };
  const Case cases[] = {{"Coins", "100000"},
                        {"Potatos", "2147483647"},
                        {"m_LvL", "-1000000"},
                        {"HighScore", "123.5"}};
  for (const Case& c : cases) EXPECT_EQ(dumpField(out, c.key, progress), c.text) << c.key;
  EXPECT_EQ(dumpField(out, "frame"), "2");
}
