// The online time service: its address (a build setting, since its query carries the account
// name) and the reading of its answer.
#pragma once

#include <optional>
#include <string_view>

#include "flow/online_time_settings.h"
#include "platform/services/clock.h"

namespace flow {

inline constexpr std::string_view kOnlineTimeUrl = build::kOnlineTimeUrl;

// The local date and time in the answer's "time" field ("YYYY-MM-DD HH:MM"); none when the
// answer is no JSON object or has no such field. The answer comes from the network: nothing in
// it is trusted.
std::optional<platform::DateTime> readOnlineTime(std::string_view answer);

}  // namespace flow
