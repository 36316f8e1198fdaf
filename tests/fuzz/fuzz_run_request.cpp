// What spudrun-server reads from a client before any replay: the run request's body, the
// name in it, the bearer token, a count from a query, and the run code's decoder. No input
// crashes them, and a code that decodes survives a round trip: its record, encoded and decoded
// again, encodes to the very same code.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "record/run_record.h"
#include "server/requests.h"

namespace {

void decodeAndRoundTrip(std::string_view code) {
  auto decoded = record::fromCode(code);
  if (!std::holds_alternative<record::RunRecord>(decoded)) return;
  const std::string once = record::toCode(std::get<record::RunRecord>(decoded));
  auto again = record::fromCode(once);
  if (!std::holds_alternative<record::RunRecord>(again)) std::abort();
  if (record::toCode(std::get<record::RunRecord>(again)) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = server::parseRunRequest(text);
  if (auto* run = std::get_if<server::RunRequest>(&parsed)) {
    const std::string why = server::nameProblem(run->name);
    // A name that is taken is within its bounds.
    if (why.empty() && (run->name.size() < 3 || run->name.size() > 48)) std::abort();
    decodeAndRoundTrip(run->code);
  }
  (void)server::nameProblem(text);
  if (const auto token = server::bearerToken(text); token && token->size() != 64) std::abort();
  if (const auto n = server::parseCount(text, 1, 100); n && (*n < 1 || *n > 100)) std::abort();
  decodeAndRoundTrip(text);
  return 0;
}
