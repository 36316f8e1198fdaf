// HTTP requests whose result the game polls: started now, finished in some later frame. GET and
// POST, with the caller's headers and body.
#pragma once

#include <cstddef>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class CurlLibrary;
class Log;

// The file libcurl is opened from at run time (it is not linked).
inline constexpr const char* kCurlLibrary = "libcurl.so.4";

// One request as the caller sees it. Services fill it in through finish() or fail().
class HttpRequest {
 public:
  explicit HttpRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool done() const { return done_; }
  // Empty on success; a failed transfer, a refused URL or an HTTP status of 400 and up.
  const std::string& error() const { return error_; }
  // The response body, also for an error status.
  const std::string& text() const { return text_; }
  // The HTTP status, 0 when no response arrived.
  int status() const { return status_; }

  void finish(int status, std::string body);
  void fail(std::string error);

 private:
  std::string url_;
  bool done_ = false;
  std::string error_;
  std::string text_;
  int status_ = 0;
};

using HttpHandle = std::shared_ptr<const HttpRequest>;

struct HttpLimits {
  long timeoutMs = 10000;
  std::size_t maxBytes = 1u << 20;
};

// What to send: the method ("GET" or "POST"), the URL, the headers and the body.
struct HttpCall {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
};

// Why a call is not sent (a method other than GET and POST, a header name or value that would
// end its line); empty when it is. The URL is checked by refusal().
std::string callRefusal(const HttpCall& call);

class Http {
 public:
  virtual ~Http() = default;
  // Returns at once; the handle is done in a later frame. Only http and https URLs without control
  // characters are fetched, and an https request follows no redirect to plain http (nor is a POST
  // redirected at all); others fail on the next poll.
  virtual HttpHandle send(const HttpCall& call, const HttpLimits& limits = {}) = 0;
  HttpHandle get(std::string_view url, const HttpLimits& limits = {}) {
    return send({.method = "GET", .url = std::string(url), .headers = {}, .body = {}}, limits);
  }
  // Moves transfers along without waiting; the engine calls it once per frame.
  virtual void poll() = 0;
};

// Whether the URL's scheme is http or https (in any case).
bool isWebUrl(std::string_view url);
// Why a URL is not fetched (not http or https, or holding control characters); empty when it is.
std::string refusal(std::string_view url);
// The URL as the log may show it: scheme, host and path, without credentials, port, query or
// fragment, which may carry secrets.
std::string loggableUrl(std::string_view url);

// Over libcurl, which a worker opens when the first request comes, so that the start never
// waits for it to load nor a frame for the first request.
class CurlHttp final : public Http {
 public:
  // `library` names libcurl's file; a name that does not load leaves every request failing.
  explicit CurlHttp(Log& log, const char* library = kCurlLibrary);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  HttpHandle send(const HttpCall& call, const HttpLimits& limits = {}) override;
  void poll() override;

  // Requests started and not yet finished.
  bool busy() const { return !transfers_.empty() || !waiting_.empty() || !refused_.empty(); }
  // For tools and tests, never the frame loop: waits up to `ms` for network activity.
  void wait(int ms);
  std::size_t active() const { return transfers_.size(); }

 private:
  struct Transfer;
  struct Loaded {
    std::unique_ptr<CurlLibrary> library;
    void* multi = nullptr;
    std::string error;  // why there is no library, or no multi handle
  };
  struct Waiting {
    std::shared_ptr<HttpRequest> request;
    HttpCall call;
    HttpLimits limits;
  };
  static Loaded load(const std::string& library);
  // Takes the worker's result once it is there (or, with `wait`, once it comes) and starts the
  // requests that waited for it; false while it is still loading.
  bool loaded(bool wait);
  void start(const std::shared_ptr<HttpRequest>& request, const HttpCall& call,
             const HttpLimits& limits);
  void complete(void* easy, int code);

  Log& log_;
  std::string libraryName_;
  std::future<Loaded> loading_;
  std::unique_ptr<CurlLibrary> library_;
  std::string unavailable_;
  void* multi_ = nullptr;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<Waiting> waiting_;
  // Refused at once, reported on the next poll so that send() never completes a request itself.
  struct Refused {
    std::shared_ptr<HttpRequest> request;
    std::string method;
    std::string why;
  };
  std::vector<Refused> refused_;
};

// Test double: answers from a table of URL -> (status, body) on the first poll after a call,
// whatever the method; it keeps every call it was given.
class FakeHttp final : public Http {
 public:
  void answer(std::string url, int status, std::string body) {
    answers_[std::move(url)] = {status, std::move(body), {}};
  }
  // The request fails without a response, as when the network is down.
  void failWith(std::string url, std::string error) {
    answers_[std::move(url)] = {0, {}, std::move(error)};
  }
  HttpHandle send(const HttpCall& call, const HttpLimits& limits = {}) override;
  void poll() override;

  // The URLs asked for, and the calls whole, in order.
  const std::vector<std::string>& requested() const { return requested_; }
  const std::vector<HttpCall>& calls() const { return calls_; }
  // While held, requests stay pending.
  void hold(bool on) { held_ = on; }

 private:
  struct Answer {
    int status;
    std::string body;
    std::string error;
  };
  std::map<std::string, Answer, std::less<>> answers_;
  std::vector<std::shared_ptr<HttpRequest>> pending_;
  std::vector<std::string> requested_;
  std::vector<HttpCall> calls_;
  bool held_ = false;
};

}  // namespace platform
