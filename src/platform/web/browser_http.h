// HTTP GET and POST through the browser's fetch (emscripten_fetch): the page's own rules apply (the
// same origin, or a server that allows it). Answers arrive between frames and are handed over in
// poll(), so a request is never done inside get() and changes only at a frame's start.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/http.h"

namespace platform::web {

class BrowserHttp final : public Http {
 public:
  explicit BrowserHttp(Log& log);
  ~BrowserHttp() override;
  BrowserHttp(const BrowserHttp&) = delete;
  BrowserHttp& operator=(const BrowserHttp&) = delete;

  HttpHandle send(const HttpCall& call, const HttpLimits& limits = {}) override;
  void poll() override;

  struct Transfer;

 private:
  Log& log_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform::web
