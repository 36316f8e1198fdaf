/*
 * Reads the command line from left to right into Options, starting from the defaults, and returns
 * either the options or a message naming the first problem. Nothing is printed or opened here; the
 * caller shows the message and the usage text.
 */
#include "server/options.h"

#include "server/requests.h"

namespace server {

std::string serverUsage() {
  return "usage: spudrun-server [--host 127.0.0.1] [--port 8090]\n"
         "                      [--db FILE | --redis redis://HOST:PORT] [--origin URL]\n"
         "                      [--workers N] [--max-steps N] [--threads N] [--no-rate-limits]\n";
}

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args) {
  Options o;
  bool dbGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves `i` on to the value, so the loop does not read it again as an option. The value is
    // taken as it stands.
    auto value = [&](std::string& out) -> bool {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    // A missing value and an unusable number both come back empty, so each option needs only one
    // message.
    auto number = [&](int first, int last) -> std::optional<int> {
      std::string text;
      if (!value(text)) return std::nullopt;
      return parseCount(text, first, last);
    };
    if (a == "--help" || a == "-h") {
      // Parsing goes on, so a bad argument after --help is still reported as an error.
      o.help = true;
    } else if (a == "--host") {
      if (!value(o.host) || o.host.empty()) return "--host needs an address";
    } else if (a == "--port") {
      const auto n = number(0, 65535);
      if (!n) return "--port needs a number from 0 to 65535";
      o.port = *n;
    } else if (a == "--db") {
      if (!value(o.db) || o.db.empty()) return "--db needs a file";
      dbGiven = true;
    } else if (a == "--redis") {
      if (!value(o.redis) || o.redis.empty()) return "--redis needs redis://HOST:PORT";
    } else if (a == "--origin") {
      // Unlike the other texts, an empty origin is accepted: it means no cross-origin answers.
      if (!value(o.origin)) return "--origin needs the game's origin";
    } else if (a == "--workers") {
      // Starts at 1, since 0 in Options stands for one worker per core.
      const auto n = number(1, 1024);
      if (!n) return "--workers needs a number from 1 to 1024";
      o.workers = static_cast<unsigned>(*n);
    } else if (a == "--max-steps") {
      const auto n = number(1, 100000000);
      if (!n) return "--max-steps needs a positive number";
      o.maxSteps = static_cast<std::uint32_t>(*n);
    } else if (a == "--threads") {
      const auto n = number(1, 4096);
      if (!n) return "--threads needs a number from 1 to 4096";
      o.threads = *n;
    } else if (a == "--no-rate-limits") {
      o.rateLimits = false;
    } else {
      return "unknown argument '" + a + "'";
    }
  }
  // `db` has a default, so only dbGiven shows that a file was asked for. Checked after the loop,
  // so the order of the two options does not matter.
  if (dbGiven && !o.redis.empty()) return "--db and --redis exclude each other";
  return o;
}

}  // namespace server
