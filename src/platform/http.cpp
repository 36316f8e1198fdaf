/*
 * Fetches web URLs without blocking the caller: get returns a shared request at once, and repeated
 * calls to poll move the transfers on and fill the requests in. Requests that cannot start are
 * queued too, so their failure also arrives through poll and not from get. The libcurl client is
 * left out of browser builds; the URL checks, the request's state and a test double that answers
 * from a table are built everywhere.
 */
#include "platform/http.h"

#ifndef __EMSCRIPTEN__  // the browser build fetches through the browser (web/browser_http)
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace platform {

// A status of 400 or more sets an error but keeps the body, so a caller can still read what the
// server said.
void HttpRequest::finish(int status, std::string body) {
  done_ = true;
  status_ = status;
  text_ = std::move(body);
  if (status >= 400) error_ = "HTTP " + std::to_string(status);
}

// The error text is never left empty here, because complete tests it to decide whether to log a
// failure.
void HttpRequest::fail(std::string error) {
  done_ = true;
  error_ = error.empty() ? "request failed" : std::move(error);
}

bool isWebUrl(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    // The prefix is already lower case, so only the URL's side is folded. The cast is needed
    // because tolower is undefined for negative char values.
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

// An empty result means the URL is accepted. The cast in the loop keeps bytes of 0x80 and up from
// turning negative and being taken for control characters.
std::string refusal(std::string_view url) {
  if (!isWebUrl(url)) return "only http and https URLs are fetched";
  // A line break or the like would end up in the request line or the log.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
      return "the URL holds control characters";
  return {};
}

#ifndef __EMSCRIPTEN__
// Rebuilds the URL from scheme, host and path alone, so a user name, password or query string
// stays out of the log. The port is dropped as well.
std::string loggableUrl(std::string_view url) {
  CURLU* parsed = curl_url();
  const std::string text(url);
  std::string out = "(a URL that does not parse)";
  char* scheme = nullptr;
  char* host = nullptr;
  char* path = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_PATH, &path, 0) == CURLUE_OK)
    out = std::string(scheme) + "://" + host + path;
  // libcurl allocates each part it returns. Those a failed step never reached are still null,
  // which curl_free accepts.
  curl_free(scheme);
  curl_free(host);
  curl_free(path);
  curl_url_cleanup(parsed);
  return out;
}

// ---- libcurl ----------------------------------------------------------------------------------

struct CurlHttp::Transfer {
  CURL* easy = nullptr;
  std::shared_ptr<HttpRequest> request;
  std::string body;
  HttpLimits limits;
  bool oversize = false;
  char errorText[CURL_ERROR_SIZE] = {};

  static size_t onData(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t n = size * count;
    // Counts what really arrives, since a response need not announce its length. A body of exactly
    // maxBytes passes. The flag tells complete why the transfer broke off, as libcurl itself
    // reports only a write error.
    if (t->body.size() + n > t->limits.maxBytes) {
      t->oversize = true;
      return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
  }
};

CurlHttp::CurlHttp(Log& log) : log_(log) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
  // Each easy handle must leave the multi handle before either is cleaned up. Callers may still
  // hold the requests, so they are marked failed instead of being left pending for good.
  for (auto& t : transfers_) {
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
    t->request->fail("cancelled");
  }
  for (auto& r : refused_) r->fail("cancelled");
  curl_multi_cleanup(multi_);
  curl_global_cleanup();
}

HttpHandle CurlHttp::get(std::string_view url, const HttpLimits& limits) {
  auto request = std::make_shared<HttpRequest>(std::string(url));
  if (!refusal(url).empty() || !multi_) {
    refused_.push_back(request);
    return request;
  }
  // libcurl keeps raw pointers to this object and its error buffer, so it lives on the heap: its
  // address stays the same when the list of transfers grows or shrinks.
  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  t->request = request;
  t->limits = limits;
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request->url().c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  // No signals: the frame loop's thread must not be interrupted by the resolver's alarms.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits.timeoutMs);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // Once encrypted, always encrypted: a redirect must not send the request on in the clear. The
  // scheme is http or https here, so its fifth letter tells them apart.
  const bool secure = std::tolower(static_cast<unsigned char>(url[4])) == 's';
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // Lets libcurl refuse a response whose announced length is over the limit before its body is
  // read; onData covers the rest.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "spudrun");
  // The easy handle never joined the multi handle, so cleaning it up is enough. The URL itself
  // passed refusal, so poll will report that the request cannot start.
  if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
    curl_easy_cleanup(e);
    refused_.push_back(request);
    return request;
  }
  transfers_.push_back(std::move(t));
  return request;
}

void CurlHttp::poll() {
  for (auto& r : refused_) {
    const std::string why = refusal(r->url());
    r->fail(why.empty() ? "cannot start the request" : why);
    log_.write("http: GET " + loggableUrl(r->url()) + " failed: " + r->error());
  }
  refused_.clear();
  if (transfers_.empty()) return;

  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  // A finished transfer shows up here once, as a message. Its fields are passed by value because
  // complete removes the handle, after which the message may no longer be read.
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
    if (msg->msg == CURLMSG_DONE) complete(msg->easy_handle, msg->data.result);
}

void CurlHttp::complete(void* easy, int code) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&](const auto& t) { return t->easy == easy; });
  if (it == transfers_.end()) return;
  Transfer& t = **it;
  const auto result = static_cast<CURLcode>(code);
  // This means only that the exchange worked: a 404 also lands here, finish turns it into the
  // error HTTP 404, and the check further down logs it.
  if (result == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.request->finish(static_cast<int>(status), std::move(t.body));
  } else if (t.oversize || result == CURLE_FILESIZE_EXCEEDED) {
    t.request->fail("response larger than " + std::to_string(t.limits.maxBytes) + " bytes");
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    t.request->fail("timed out after " + std::to_string(t.limits.timeoutMs) + " ms");
  } else {
    t.request->fail(t.errorText[0] ? t.errorText : curl_easy_strerror(result));
  }
  if (!t.request->error().empty())
    log_.write("http: GET " + loggableUrl(t.request->url()) + " failed: " + t.request->error());
  // These come last: erasing the entry destroys the transfer, with the error text and limits used
  // above.
  curl_multi_remove_handle(multi_, t.easy);
  curl_easy_cleanup(t.easy);
  transfers_.erase(it);
}

// Sleeps until a transfer has activity or the time is up, and only waits: poll must still be
// called to handle the data. With no transfer running it returns at once.
void CurlHttp::wait(int ms) {
  if (multi_ && !transfers_.empty()) curl_multi_poll(multi_, nullptr, 0, ms, nullptr);
}

#endif  // __EMSCRIPTEN__

// ---- test double ------------------------------------------------------------------------------

HttpHandle FakeHttp::get(std::string_view url, const HttpLimits&) {
  auto request = std::make_shared<HttpRequest>(std::string(url));
  requested_.emplace_back(url);
  pending_.push_back(request);
  return request;
}

void FakeHttp::poll() {
  // While held, requests stay pending and are answered by a later poll.
  if (held_) return;
  for (auto& r : pending_) {
    auto it = answers_.find(r->url());
    // The refusal comes before the table of answers, so a bad URL fails with the same words as in
    // the real client even if a test has set an answer for it.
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
