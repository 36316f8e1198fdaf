/*
 * Runs HTTP calls through emscripten_fetch and holds each in a Transfer until its result can be
 * handed over. send() starts the fetch, onDone() copies the answer or error into the Transfer when
 * the browser calls back, and poll() passes that to the shared request and drops the Transfer.
 */
#include "platform/web/browser_http.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

// clang-format off
EM_JS(char*, spudrun_loggable_url, (const char* url), {
  let text = "(a URL that does not parse)";
  try {
    const u = new URL(UTF8ToString(url));
    // hostname leaves out the port, and a query, fragment or user name is not copied, so none of
    // them reaches the text.
    text = u.protocol + "//" + u.hostname + u.pathname;
  } catch (e) {
  }
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
// clang-format on

}  // namespace

// The browser's URL parser in place of libcurl's: scheme, host and path only.
std::string loggableUrl(std::string_view url) {
  std::unique_ptr<char, decltype(&std::free)> text(spudrun_loggable_url(std::string(url).c_str()),
                                                   &std::free);
  return text ? std::string(text.get()) : std::string();
}

}  // namespace platform

namespace platform::web {

// Held by unique_ptr because the fetch keeps its raw address in userData, which must stay valid
// while transfers_ grows.
struct BrowserHttp::Transfer {
  std::shared_ptr<HttpRequest> request;
  HttpLimits limits;
  std::string method;
  // fetch reads these until the request is done: the body, and the headers as a list of
  // name, value, ..., null.
  std::string body;
  std::vector<std::string> headerText;
  std::vector<const char*> headers;
  emscripten_fetch_t* fetch = nullptr;
  bool finished = false;
  int status = 0;
  std::string answer;
  std::string error;

  // Serves success and failure alike: a 404 comes in through onerror but keeps its status and
  // body, and poll() finishes it as an answer. Status 0 means that no HTTP answer came, so it
  // becomes an error.
  static void onDone(emscripten_fetch_t* f) {
    auto* t = static_cast<Transfer*>(f->userData);
    t->finished = true;
    t->status = f->status;
    // The browser reads the whole answer; one over the limit is refused as the desktop does.
    if (f->numBytes > t->limits.maxBytes)
      t->error = "the answer is larger than " + std::to_string(t->limits.maxBytes) + " bytes";
    else if (f->data)
      t->answer.assign(f->data, static_cast<std::size_t>(f->numBytes));
    if (t->status == 0 && t->error.empty())
      t->error = std::string("no answer: ") + (f->statusText[0] ? f->statusText : "network error");
    // Closing frees f and its data, so the answer is copied first; the null then keeps the
    // destructor from closing it again.
    emscripten_fetch_close(f);
    t->fetch = nullptr;
  }
};

BrowserHttp::BrowserHttp(Log& log) : log_(log) {}

BrowserHttp::~BrowserHttp() {
  for (auto& t : transfers_)
    if (t->fetch) emscripten_fetch_close(t->fetch);
}

HttpHandle BrowserHttp::send(const HttpCall& call, const HttpLimits& limits) {
  auto t = std::make_unique<Transfer>();
  t->request = std::make_shared<HttpRequest>(call.url);
  t->limits = limits;
  t->method = call.method;
  std::string why = refusal(call.url);
  if (why.empty()) why = callRefusal(call);
  // A refused call starts no fetch but is marked finished, so the caller learns of the failure
  // from the next poll(), as with a network error.
  if (!why.empty()) {
    t->finished = true;
    t->error = std::move(why);
  } else {
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, call.method.c_str());
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    if (call.method == "POST") {
      t->body = call.body;
      attr.requestData = t->body.data();
      attr.requestDataSize = t->body.size();
    }
    for (const auto& [name, value] : call.headers) {
      t->headerText.push_back(name);
      t->headerText.push_back(value);
    }
    // Pointers are taken only once headerText is full, since growing it could move the strings.
    // Two headers give four pointers and the closing null.
    for (const std::string& h : t->headerText) t->headers.push_back(h.c_str());
    t->headers.push_back(nullptr);
    if (!call.headers.empty()) attr.requestHeaders = t->headers.data();
    // A negative limit becomes 0, which sets no timeout.
    attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, limits.timeoutMs));
    attr.userData = t.get();
    attr.onsuccess = &Transfer::onDone;
    attr.onerror = &Transfer::onDone;
    t->fetch = emscripten_fetch(&attr, t->request->url().c_str());
  }
  HttpHandle handle = t->request;
  transfers_.push_back(std::move(t));
  return handle;
}

void BrowserHttp::poll() {
  for (auto& t : transfers_) {
    if (!t->finished) continue;
    if (!t->error.empty()) {
      t->request->fail(t->error);
      log_.write("http: " + t->method + " " + loggableUrl(t->request->url()) +
                 " failed: " + t->error);
    } else {
      t->request->finish(t->status, std::move(t->answer));
    }
  }
  // The caller's handle shares ownership of the request, so the request outlives its Transfer.
  std::erase_if(transfers_, [](const auto& t) { return t->finished; });
}

}  // namespace platform::web
