// --input refuses what is not a script file before anything runs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/spudrun_process.h"

using testing_support::ScratchDir;
using testing_support::spudrun;

// Each input must fail while the arguments are checked: a device, a folder, and an ordinary file
// whose single line is 5,006 characters long.
TEST(InputFiles, ADeviceAFolderOrAnOversizeFileIsRefusedWithExitTwo) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  ScratchDir home;
  testing_support::writeText(home / "long-line.txt", "1 tap " + std::string(5000, 'x') + "\n");
  for (const std::string& file :
       {std::string("/dev/zero"), home.path().string(), (home / "long-line.txt").string()}) {
    SCOPED_TRACE(file);
    std::string out;
    EXPECT_EQ(spudrun(home, "--headless --dump-state --input '" + file + "'", &out, true), 2);
    EXPECT_NE(out.find("spudrun: "), std::string::npos) << out;
    // A finished run would dump a "frame" field, so its absence shows that the refusal came before
    // any run.
    EXPECT_EQ(out.find("\"frame\""), std::string::npos) << "nothing runs";
  }
}
