/*
 * Runs HTTP requests over libcurl's multi interface on the caller's thread and returns shared
 * handles that a later poll() completes. send() checks a call and puts it in one of three queues:
 * refused_, waiting_ while a worker loads the library, or transfers_ once start() has given it to
 * the multi handle. poll() takes the worker's result, fails the refused requests, lets curl
 * advance the transfers and passes the ended ones to complete(), which settles and frees them. The
 * URL check also serves a fake that answers from a table in its own poll().
 */
#include "platform/services/http.h"

#ifndef __EMSCRIPTEN__  // the browser build fetches through the browser (web/browser_http)
#include <curl/curl.h>

#include "platform/services/curl_library.h"
#endif

#include <algorithm>
#include <cctype>
#include <chrono>

#include "platform/core/log.h"

namespace platform {

// An error status still keeps its body: 404 sets error() to "HTTP 404" and leaves the page in
// text(). Below 400 the error stays empty, which callers read as success.
void HttpRequest::finish(int status, std::string body) {
  done_ = true;
  status_ = status;
  text_ = std::move(body);
  if (status >= 400) error_ = "HTTP " + std::to_string(status);
}

// An empty reason is replaced, since an empty error() would make the failed request look
// successful.
void HttpRequest::fail(std::string error) {
  done_ = true;
  error_ = error.empty() ? "request failed" : std::move(error);
}

bool isWebUrl(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

std::string refusal(std::string_view url) {
  if (!isWebUrl(url)) return "only http and https URLs are fetched";
  // A line break or the like would end up in the request line or the log.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return "the URL holds control characters";
  return {};
}

// The method is compared exactly, so "get" in lower case is refused.
std::string callRefusal(const HttpCall& call) {
  if (call.method != "GET" && call.method != "POST") return "only GET and POST are sent";
  for (const auto& [name, value] : call.headers) {
    if (name.empty()) return "a header without a name";
    for (char c : name)
      if (static_cast<unsigned char>(c) <= 0x20 || c == ':' || c == 0x7f)
        return "a header name that is no token";
    // Tabs and other bytes may stay in a value. A zero byte may not, because the header goes to
    // curl as a C string and would be cut there.
    for (char c : value)
      if (c == '\r' || c == '\n' || c == '\0') return "a header value that would end its line";
  }
  return {};
}

#ifndef __EMSCRIPTEN__
// Opens the library under its default name, whatever name a CurlHttp was given. The fallback text
// stays in place unless the parse and all three reads succeed.
std::string loggableUrl(std::string_view url) {
  std::string out = "(a URL that does not parse)";
  std::string unused;
  const auto library = CurlLibrary::open(unused, kCurlLibrary);
  if (!library) return out;
  const CurlApi& curl = library->api();
  CURLU* parsed = curl.url();
  const std::string text(url);
  char* scheme = nullptr;
  char* host = nullptr;
  char* path = nullptr;
  if (curl.url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
      curl.url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl.url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl.url_get(parsed, CURLUPART_PATH, &path, 0) == CURLUE_OK)
    out = std::string(scheme) + "://" + host + path;
  // These strings were allocated by curl and go back through its own free. They start as null, so
  // a chain that stopped early can still pass through here.
  curl.free(scheme);
  curl.free(host);
  curl.free(path);
  curl.url_cleanup(parsed);
  return out;
}

// ---- libcurl ----------------------------------------------------------------------------------

struct CurlHttp::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<HttpRequest> request;
  std::string body;
  std::string sent;  // the request's body, which libcurl reads from here while it sends
  curl_slist* headers = nullptr;
  std::string method;
  HttpLimits limits;
  bool oversize = false;
  // Curl writes here during the transfer, so a Transfer must not move in memory; transfers_
  // therefore holds pointers. The text stays empty when curl has no detail to give.
  char errorText[CURL_ERROR_SIZE] = {};

  static size_t onData(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    // A body of exactly maxBytes is accepted: with a limit of 1048576 and 1048000 bytes held, a
    // chunk of 576 fits and one of 577 aborts. The flag lets complete() tell this abort from other
    // write errors.
    if (t->body.size() + n > t->limits.maxBytes) {
      t->oversize = true;
      return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
  }
};

CurlHttp::CurlHttp(Log& log, const char* library) : log_(log), libraryName_(library) {}

// Runs on the worker thread. It is static and touches no members, so the result crosses to the
// caller's thread only through the future.
CurlHttp::Loaded CurlHttp::load(const std::string& library) {
  Loaded loaded;
  loaded.library = CurlLibrary::open(loaded.error, library.c_str());
  if (!loaded.library) return loaded;
  const CurlApi& curl = loaded.library->api();
  curl.global_init(CURL_GLOBAL_DEFAULT);
  loaded.multi = curl.multi_init();
  if (!loaded.multi) loaded.error = "libcurl cannot start";
  return loaded;
}

// Also true when no load was ever launched. get() leaves the future invalid, so the result is
// taken once and later calls return at once.
bool CurlHttp::loaded(bool wait) {
  if (!loading_.valid()) return true;
  if (!wait && loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  Loaded done = loading_.get();
  library_ = std::move(done.library);
  multi_ = done.multi;
  unavailable_ = std::move(done.error);
  if (!multi_) log_.write("http: no requests can be made: " + unavailable_);
  // Waiting requests start in the order they were sent. Without a multi handle start() moves them
  // to refused_, and they fail on a poll like any other.
  for (Waiting& w : waiting_) start(w.request, w.call, w.limits);
  waiting_.clear();
  return true;
}

// Waits for a load still under way, because the worker's library and handles must be taken over
// before they can be released. Each easy handle leaves the multi handle before its own cleanup,
// and the global cleanup comes last, while library_ is still open.
CurlHttp::~CurlHttp() {
  loaded(true);
  for (auto& r : refused_) r.request->fail("cancelled");
  if (!library_) return;
  const CurlApi& curl = library_->api();
  for (auto& t : transfers_) {
    curl.multi_remove_handle(multi_, t->easy);
    curl.easy_cleanup(t->easy);
    curl.slist_free_all(t->headers);
    t->request->fail("cancelled");
  }
  if (multi_) curl.multi_cleanup(multi_);
  curl.global_cleanup();
}

HttpHandle CurlHttp::send(const HttpCall& call, const HttpLimits& limits) {
  auto request = std::make_shared<HttpRequest>(call.url);
  if (!refusal(call.url).empty() || !callRefusal(call).empty()) {
    // Only the call's reason is stored; poll() works out the URL's reason again and lets it win.
    refused_.push_back({request, call.method, callRefusal(call)});
    return request;
  }
  // The first request sets the library loading; requests wait for it without blocking a frame.
  if (!library_ && unavailable_.empty() && !loading_.valid())
    loading_ = std::async(std::launch::async, &load, libraryName_);
  // If the worker has just finished, this starts the older waiting requests before the new one, so
  // the sending order holds.
  if (!loaded(false)) {
    waiting_.push_back({request, call, limits});
    return request;
  }
  start(request, call, limits);
  return request;
}

void CurlHttp::start(const std::shared_ptr<HttpRequest>& request, const HttpCall& call,
                     const HttpLimits& limits) {
  if (!multi_) {
    refused_.push_back({request, call.method, {}});
    return;
  }
  const CurlApi& curl = library_->api();
  auto t = std::make_unique<Transfer>();
  t->easy = curl.easy_init();
  t->request = request;
  t->limits = limits;
  t->method = call.method;
  CURL* e = t->easy;
  const std::string& url = request->url();
  curl.easy_setopt(e, CURLOPT_URL, url.c_str());
  curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
  curl.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl.easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // No signals: the frame loop's thread must not be interrupted by the resolver's alarms.
  curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
  curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Once encrypted, always encrypted: a redirect must not send the request on in the clear. The
  // scheme is http or https here, so its fifth letter tells them apart.
  const bool secure = std::tolower(static_cast<unsigned char>(url[4])) == 's';
  curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  if (call.method == "POST") {
    // Sent once, where it was addressed: a redirect would turn it into a GET or send it on.
    t->sent = call.body;
    curl.easy_setopt(e, CURLOPT_POST, 1L);
    // Curl does not copy this buffer, so it must live in the Transfer. The explicit size lets a
    // body contain zero bytes.
    curl.easy_setopt(e, CURLOPT_POSTFIELDS, t->sent.data());
    curl.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->sent.size()));
  } else {
    curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  }
  for (const auto& [name, value] : call.headers)
    t->headers = curl.slist_append(t->headers, (name + ": " + value).c_str());
  if (t->headers) curl.easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  // Stops a response whose announced length is too large before its body arrives; onData() catches
  // one that announces no length.
  curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl.easy_setopt(e, CURLOPT_USERAGENT, "spudrun");
  // On failure the transfer never reaches transfers_, so nothing else would free its handle and
  // header list.
  if (curl.multi_add_handle(multi_, e) != CURLM_OK) {
    curl.easy_cleanup(e);
    curl.slist_free_all(t->headers);
    refused_.push_back({request, call.method, {}});
    return;
  }
  transfers_.push_back(std::move(t));
}

void CurlHttp::poll() {
  loaded(false);
  for (Refused& r : refused_) {
    std::string why = refusal(r.request->url());
    if (why.empty()) why = r.why;
    r.request->fail(!why.empty()            ? why
                    : !unavailable_.empty() ? unavailable_
                                            : "cannot start the request");
    log_.write("http: " + r.method + " " + loggableUrl(r.request->url()) +
               " failed: " + r.request->error());
  }
  refused_.clear();
  // Past this line the library and multi handle exist, since start() adds transfers only when it
  // has both.
  if (transfers_.empty()) return;

  const CurlApi& curl = library_->api();
  int running = 0;
  curl.multi_perform(multi_, &running);
  int left = 0;
  // complete() cleans up the easy handle, which invalidates the message. Its fields are therefore
  // passed as arguments and not read afterwards.
  while (CURLMsg* msg = curl.multi_info_read(multi_, &left))
    if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
}

void CurlHttp::complete(void* easy, int code) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&](const auto& t) { return t->easy == easy; });
  if (it == transfers_.end()) return;
  const CurlApi& curl = library_->api();
  Transfer& t = **it;
  const auto result = static_cast<CURLcode>(code);
  // CURLE_OK means a response arrived, whatever its status: a 404 or 500 comes through here, and
  // finish() turns it into an error.
  if (result == CURLE_OK) {
    long status = 0;
    curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.request->finish(static_cast<int>(status), std::move(t.body));
  } else if (t.oversize || result == CURLE_FILESIZE_EXCEEDED) {
    t.request->fail("response larger than " + std::to_string(t.limits.maxBytes) + " bytes");
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    t.request->fail("timed out after " + std::to_string(t.limits.timeoutMs) + " ms");
  } else {
    t.request->fail(t.errorText[0] ? t.errorText : curl.easy_strerror(result));
  }
  if (!t.request->error().empty())
    log_.write("http: " + t.method + " " + loggableUrl(t.request->url()) +
               " failed: " + t.request->error());
  // The reference t points into the element being erased, so the log line and the cleanup must
  // come before erase().
  curl.multi_remove_handle(multi_, t.easy);
  curl.easy_cleanup(t.easy);
  curl.slist_free_all(t.headers);
  transfers_.erase(it);
}

// At most one of the two waits runs, because multi_ stays null until poll() or send() has taken
// the worker's result.
void CurlHttp::wait(int ms) {
  if (loading_.valid()) loading_.wait_for(std::chrono::milliseconds(ms));
  if (multi_ && !transfers_.empty()) library_->api().multi_poll(multi_, nullptr, 0, ms, nullptr);
}

#endif  // __EMSCRIPTEN__

// ---- test double ------------------------------------------------------------------------------

HttpHandle FakeHttp::send(const HttpCall& call, const HttpLimits&) {
  auto request = std::make_shared<HttpRequest>(call.url);
  requested_.push_back(call.url);
  calls_.push_back(call);
  pending_.push_back(request);
  return request;
}

// A refused URL fails even if the table has an answer for it. The method and headers are not
// checked here, unlike in CurlHttp.
void FakeHttp::poll() {
  if (held_) return;
  for (auto& r : pending_) {
    auto it = answers_.find(r->url());
    if (const std::string why = refusal(r->url()); !why.empty())
      r->fail(why);
    else if (it == answers_.end())
      r->fail("could not resolve host");
    else if (!it->second.error.empty())
      r->fail(it->second.error);
    else
      r->finish(it->second.status, it->second.body);
  }
  pending_.clear();
}

}  // namespace platform
