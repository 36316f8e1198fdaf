// Work handed to a thread of its own. The result, or the exception, comes back through the
// future; the thread is joined when the last copy of the future goes (std::async's contract),
// so nothing outlives its owner. Where no thread can be had (a browser build without threads,
// or none left), the work runs when first waited for.
#pragma once

#include <future>
#include <system_error>
#include <type_traits>
#include <utility>

namespace scenes {

template <class Fn>
std::shared_future<std::invoke_result_t<Fn>> inBackground(Fn fn) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // No threads, and a failed start would abort rather than throw.
  return std::async(std::launch::deferred, std::move(fn)).share();
#else
  try {
    return std::async(std::launch::async, fn).share();
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, std::move(fn)).share();
  }
#endif
}

}  // namespace scenes
