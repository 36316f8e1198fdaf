// The API over HTTP, on cpp-httplib: a pool of connection threads, bodies over 16 KB refused
// before they are read, one log line per request (address, method, path, status, time; never
// a header, a query or a body, which carry tokens and codes).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "server/api.h"

namespace httplib {
class Server;
}

namespace server {

struct HttpOptions {
  std::string host = "127.0.0.1";
  int port = 8090;  // 0: any free port (port() tells which)
  int threads = 32;
  std::function<void(const std::string&)> log;
};

class HttpServer {
 public:
  HttpServer(Api& api, HttpOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds the address; false (with `error`) when it cannot.
  bool bind(std::string& error);
  int port() const { return port_; }
  // Serves until stop(), from any thread.
  void serve();
  void stop();

 private:
  Api& api_;
  HttpOptions options_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
};

}  // namespace server
