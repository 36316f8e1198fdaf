// spudrun-server's command line.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace server {

struct Options {
  std::string host = "127.0.0.1";
  int port = 8090;
  std::string db = "spudrun-server.sqlite3";  // the SQLite file, unless `redis` is given
  std::string redis;                          // redis://HOST:PORT
  std::string origin;                         // the game's origin for CORS
  unsigned workers = 0;                       // replay workers; 0: one per core
  std::uint32_t maxSteps = 0;                 // 0: the default cap
  int threads = 32;                           // connection threads
  bool rateLimits = true;
  bool help = false;
};

std::variant<Options, std::string> parseOptions(const std::vector<std::string>& args);
std::string serverUsage();

}  // namespace server
