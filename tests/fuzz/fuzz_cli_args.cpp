// The headless command line's argument table: any list of arguments (the input split at NUL
// bytes) is either refused with a reason or gives options inside their limits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      args.emplace_back();
    else
      args.back() += static_cast<char>(data[i]);
  }
  const auto parsed = app::parseArgs(args);
  if (const auto* why = std::get_if<std::string>(&parsed)) {
    if (why->empty()) std::abort();
    return 0;
  }
  const app::Options& o = std::get<app::Options>(parsed);
  if (!std::isfinite(o.dt) || o.dt <= 0 || o.dt > 1) std::abort();
  if (o.width < 64 || o.height < 64 || o.width > 16384 || o.height > 16384) std::abort();
  for (const auto& [key, value] : o.sets)
    if (key.empty() || key.find('=') != std::string::npos) std::abort();
  return 0;
}
