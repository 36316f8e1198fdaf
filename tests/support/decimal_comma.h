// Switches the process to a locale that writes decimal commas (C and C++ alike) for one test, and
// back to "C" afterwards. The locale is compiled into a scratch folder, so none has to be
// installed.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <locale>
#include <string>

#include "support/child_process.h"
#include "support/scratch_dir.h"

namespace testing_support {

class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    const auto source = dir_ / "comma.src";
    std::ofstream out(source);
    for (const char* c : {"LC_CTYPE", "LC_COLLATE", "LC_TIME", "LC_MONETARY", "LC_MESSAGES"})
      out << c << "\ncopy \"POSIX\"\nEND " << c << "\n";
    out << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n";
    out.close();
    // localedef (from the "locales" package) warns about the categories left out; the result is
    // checked below instead of its exit status.
    const std::string cmd = "localedef -c -i '" + source.string() + "' -f ANSI_X3.4-1968 '" +
                            (dir_ / "comma").string() + "'";
    if (const ChildRun r = runCommand(cmd, std::chrono::seconds(60)); r.status < 0)
      ADD_FAILURE() << r.failure;
    setenv("LOCPATH", dir_.path().c_str(), 1);
    active_ = std::setlocale(LC_ALL, "comma") != nullptr;
    std::locale::global(std::locale(std::locale::classic(), new Comma));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    active_ = active_ && std::string(buf) == "1,5";
  }
  ~DecimalCommaLocale() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    unsetenv("LOCPATH");
  }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  // False when the C library could not be switched (then only C++ streams write commas).
  bool active() const { return active_; }

 private:
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  ScratchDir dir_;
  bool active_ = false;
};

}  // namespace testing_support
