#include "flow/online_time.h"

#include <nlohmann/json.hpp>

#include "flow/date_text.h"

namespace flow {

std::optional<platform::DateTime> readOnlineTime(std::string_view answer) {
  // The parser stops at a NUL byte as at the end; no answer of the service holds one.
  if (answer.find('\0') != std::string_view::npos) return std::nullopt;
  // No exceptions: a malformed answer parses to a discarded value.
  const nlohmann::json doc =
      nlohmann::json::parse(answer.begin(), answer.end(), nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) return std::nullopt;
  const auto it = doc.find("time");
  if (it == doc.end() || !it->is_string()) return std::nullopt;
  return parseDateTime(it->get_ref<const std::string&>(), ' ');
}

}  // namespace flow
