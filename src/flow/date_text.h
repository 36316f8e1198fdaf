// Local date and time written as "YYYY-MM-DD", a separator, then "HH:MM": the --now option
// ("2024-01-05T23:59") and the online time service's answer ("2024-01-05 23:59").
#pragma once

#include <optional>
#include <string_view>

#include "platform/services/clock.h"

namespace flow {

// The date and time the text names; none for any other text or an impossible date.
std::optional<platform::DateTime> parseDateTime(std::string_view text, char separator);

}  // namespace flow
