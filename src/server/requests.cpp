/*
 * Checks and decodes what a client sends before the service uses it: the run's JSON body, the
 * name, the token header, numbers and ids. The functions share no state and report a refusal in
 * their result, as a reason, an empty optional or false. parseRunRequest checks shape and sizes
 * alone, so the name it returns still needs nameProblem.
 */
#include "server/requests.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

namespace server {

namespace {

constexpr std::size_t kTokenLength = 64;

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// Characters a name may not hold: controls, and those that show nothing or hide what follows
// (format characters such as the zero-width joiner or the bidirectional overrides, the other
// default-ignorable ones such as the Hangul fillers, private-use, unassigned, line and
// paragraph separators).
bool refusedCharacter(UChar32 c) {
  switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
      return true;
    default:
      break;
  }
  // The categories above miss some invisible characters: the Hangul fillers count as letters and
  // variation selectors as marks, so they are caught by property.
  return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) ||
         u_hasBinaryProperty(c, UCHAR_VARIATION_SELECTOR);
}

}  // namespace

std::string nameProblem(std::string_view name) {
  // Sizes here are bytes: 12 characters of at most 4 bytes make 48, so a name over 64 is too long
  // whatever it holds and need not be decoded.
  if (name.size() > 64) return "the name is longer than 12 characters";
  std::vector<UChar32> chars;
  const auto* s = reinterpret_cast<const uint8_t*>(name.data());
  const auto length = static_cast<int32_t>(name.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) return "the name is not UTF-8";
    chars.push_back(c);
  }
  if (chars.size() < 3 || chars.size() > 12) return "the name needs 3 to 12 characters";
  for (UChar32 c : chars)
    if (refusedCharacter(c)) return "the name holds a control or invisible character";
  // front() and back() rely on the length check above, which leaves at least three code points.
  if (u_isUWhiteSpace(chars.front()) || u_isUWhiteSpace(chars.back()))
    return "the name starts or ends with a blank";
  if (std::all_of(chars.begin(), chars.end(), [](UChar32 c) { return u_isUWhiteSpace(c); }))
    return "the name is blank";
  return {};
}

std::variant<RunRequest, std::string> parseRunRequest(std::string_view body) {
  if (body.size() > kMaxBody) return std::string("the body is larger than 16 KB");
  // The parser stops at a NUL as at the end of the text: such a body is no JSON of ours.
  if (body.find('\0') != std::string_view::npos) return std::string("the body is not JSON");
  const nlohmann::json doc =
      nlohmann::json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) return std::string("the body is not a JSON object");
  const auto name = doc.find("name");
  const auto code = doc.find("code");
  if (name == doc.end() || !name->is_string()) return std::string("name: a text is needed");
  if (code == doc.end() || !code->is_string()) return std::string("code: a text is needed");
  RunRequest r;
  r.name = name->get<std::string>();
  r.code = code->get<std::string>();
  // The list may be absent; its names are kept as sent, repeats included, and measured in bytes.
  if (const auto list = doc.find("achievements"); list != doc.end()) {
    if (!list->is_array() || list->size() > 8)
      return std::string("achievements: a list of at most eight names is needed");
    for (const auto& a : *list) {
      if (!a.is_string() || a.get_ref<const std::string&>().size() > 32)
        return std::string("achievements: a list of names is needed");
      r.achievements.push_back(a.get<std::string>());
    }
  }
  return r;
}

// The length must be exactly 7 + 64 = 71, which also keeps header[i] within bounds. The cast is
// needed because tolower is undefined for a negative char.
std::optional<std::string> bearerToken(std::string_view header) {
  constexpr std::string_view kScheme = "bearer ";
  if (header.size() != kScheme.size() + kTokenLength) return std::nullopt;
  for (std::size_t i = 0; i < kScheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(header[i])) != kScheme[i]) return std::nullopt;
  const std::string_view token = header.substr(kScheme.size());
  if (!std::all_of(token.begin(), token.end(), isHex)) return std::nullopt;
  return std::string(token);
}

// Nine characters cannot overflow an int, and the end check refuses "12a". from_chars takes no
// leading plus or blank, so "+5" is refused too.
std::optional<int> parseCount(std::string_view text, int first, int last) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < first || v > last)
    return std::nullopt;
  return v;
}

bool isDeviceId(std::string_view id) {
  return id.size() == 16 && std::all_of(id.begin(), id.end(), isHex);
}

// Ids in both stores start at 1, so a leading zero names no run and "007" is refused; 15 digits
// stay within 64 bits.
bool isRunId(std::string_view id) {
  return !id.empty() && id.size() <= 15 && id[0] != '0' &&
         std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace server
