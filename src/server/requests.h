// Reading what a client sends. Everything here comes from the network: nothing in it is
// trusted, and each reader answers a value or says what is wrong, never throws.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace server {

inline constexpr std::size_t kMaxBody = 16 * 1024;

struct RunRequest {
  std::string name;
  std::string code;
  // The achievements the game says this run unlocked (names of the table).
  std::vector<std::string> achievements;
};

// {"name":"…","code":"…"[,"achievements":["…"]]}, or why not.
std::variant<RunRequest, std::string> parseRunRequest(std::string_view body);

// Why a name is refused, empty when it is fine: 3 to 12 characters of valid UTF-8, none a
// control, format (invisible) or unassigned character, no blank at either end.
std::string nameProblem(std::string_view name);

// "Bearer TOKEN" (the scheme in any case) -> TOKEN, when TOKEN is of the form we hand out.
std::optional<std::string> bearerToken(std::string_view header);

// A decimal number from first to last (inclusive), or none.
std::optional<int> parseCount(std::string_view text, int first, int last);

// Ids as the service makes them: devices 16 lower-case hex digits, runs decimal.
bool isDeviceId(std::string_view id);
bool isRunId(std::string_view id);

}  // namespace server
