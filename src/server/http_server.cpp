#include "server/http_server.h"

#include <httplib.h>

#include <chrono>

#include "server/requests.h"

namespace server {

HttpServer::HttpServer(Api& api, HttpOptions options)
    : api_(api), options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
  httplib::Server& s = *http_;
  const int threads = options_.threads;
  s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  s.set_payload_max_length(kMaxBody);
  // An answer goes out as its head and then its body: with Nagle's rule the body waits for the
  // peer's delayed acknowledgement of the head, 40 ms on Linux, for every request of a kept
  // connection.
  s.set_tcp_nodelay(true);
  s.set_read_timeout(5, 0);
  s.set_write_timeout(5, 0);
  // A stop waits for idle kept-alive connections to time out: short, so it takes a moment.
  s.set_keep_alive_timeout(2);
  s.set_keep_alive_max_count(1000);

  const auto handler = [this](const httplib::Request& in, httplib::Response& out) {
    Request r;
    r.method = in.method;
    r.path = in.path;
    for (const auto& [key, value] : in.params) r.query.try_emplace(key, value);
    r.authorization = in.get_header_value("Authorization");
    r.origin = in.get_header_value("Origin");
    r.body = in.body;
    r.remote = in.remote_addr;
    Response answer = api_.handle(r);
    out.status = answer.status;
    for (const auto& [key, value] : answer.headers) out.set_header(key, value);
    if (answer.status != 204) out.set_content(answer.body, "application/json");
  };
  s.Get(".*", handler);
  s.Post(".*", handler);
  s.Options(".*", handler);
  // What the library answers itself (an unknown method, a body too large, a bad request line)
  // is given the API's form of error.
  s.set_error_handler([](const httplib::Request&, httplib::Response& out) {
    if (!out.body.empty()) return;
    const std::string message = out.status == 413   ? "the body is larger than 16 KB"
                                : out.status == 404 ? "no such resource"
                                                    : "the request cannot be read";
    out.set_content(errorResponse(out.status, message).body, "application/json");
  });
  s.set_exception_handler(
      [this](const httplib::Request&, httplib::Response& out, std::exception_ptr) {
        out.status = 500;
        out.set_content(errorResponse(500, "internal error").body, "application/json");
        if (options_.log) options_.log("request failed with an exception");
      });
  if (options_.log)
    s.set_logger([log = options_.log](const httplib::Request& in, const httplib::Response& out) {
      log(in.remote_addr + " " + in.method + " " + in.path + " " + std::to_string(out.status));
    });
}

HttpServer::~HttpServer() { stop(); }

bool HttpServer::bind(std::string& error) {
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
    if (port_ <= 0) {
      error = "cannot listen on " + options_.host;
      return false;
    }
    return true;
  }
  if (!http_->bind_to_port(options_.host, options_.port)) {
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    return false;
  }
  port_ = options_.port;
  return true;
}

void HttpServer::serve() { http_->listen_after_bind(); }

void HttpServer::stop() {
  if (http_) http_->stop();
}

}  // namespace server
