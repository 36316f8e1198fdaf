// Run codes come from anywhere (a file, a page, a games service): no bytes and no text crash the
// reader, and a record it accepts reads back the same once written again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "record/run_record.h"

namespace {

bool same(const record::RunRecord& a, const record::RunRecord& b) {
  if (a.gameVersion != b.gameVersion || a.seed != b.seed || a.world != b.world ||
      !(a.start == b.start) || a.steps != b.steps || a.events.size() != b.events.size())
    return false;
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    const auto& x = a.events[i];
    const auto& y = b.events[i];
    if (x.step != y.step || x.kind != y.kind) return false;
    if (x.kind == record::EventKind::Click && !(a.buttons[x.button] == b.buttons[y.button]))
      return false;
  }
  return true;
}

void check(const std::variant<record::RunRecord, record::CodeError>& got) {
  if (auto* err = std::get_if<record::CodeError>(&got)) {
    if (err->message.empty()) std::abort();
    return;
  }
  const auto& r = std::get<record::RunRecord>(got);
  for (const auto& e : r.events)
    if (e.step > r.steps || (e.kind == record::EventKind::Click && e.button >= r.buttons.size()))
      std::abort();
  const auto again = record::fromCode(record::toCode(r));
  if (!std::holds_alternative<record::RunRecord>(again) ||
      !same(r, std::get<record::RunRecord>(again)))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check(record::fromBytes(std::vector<std::uint8_t>(data, data + size)));
  check(record::fromCode(std::string(reinterpret_cast<const char*>(data), size)));
  return 0;
}
