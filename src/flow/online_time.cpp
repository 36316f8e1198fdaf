#include "flow/online_time.h"

#include <nlohmann/json.hpp>

#include "flow/date_text.h"

namespace flow {

std::optional<platform::DateTime> readOnlineTime(std::string_view answer) {
  // No exceptions: a malformed answer parses to a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(answer, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  const auto it = doc.find("time");
  if (it == doc.end() || !it->is_string()) return std::nullopt;
  return parseDateTime(it->get_ref<const std::string&>(), ' ');
}

}  // namespace flow
