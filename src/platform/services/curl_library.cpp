/*
 * Opens libcurl at run time and fills a table of function pointers from it. open() yields either
 * an object with the whole table bound or null with a reason in `error`, so callers need not check
 * single entries. The object holds the loader's handle and gives it back when destroyed.
 */
#include "platform/services/curl_library.h"

#include <curl/curl.h>
#include <dlfcn.h>

namespace platform {

namespace {

// Fills `slot` with the library's `curl_<name>`; false when it has none.
template <typename Fn>
bool bind(void* handle, Fn& slot, const char* name) {
  // "easy_init" looks up curl_easy_init, and "url" looks up curl_url.
  const std::string symbol = std::string("curl_") + name;
  slot = reinterpret_cast<Fn>(dlsym(handle, symbol.c_str()));
  return slot != nullptr;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::open(std::string& error, const char* soname) {
  // RTLD_NOW resolves the library's functions here, so an unresolved one fails the open and not a
  // later call. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* why = dlerror();
    error = std::string("cannot load ") + soname + " (" + (why ? why : "not found") + ")";
    return nullptr;
  }
  // From here the object owns the handle, so the early return below closes it too.
  std::unique_ptr<CurlLibrary> lib(new CurlLibrary(handle));
  CurlApi& a = lib->api_;
  const bool complete =
      bind(handle, a.global_init, "global_init") &&
      bind(handle, a.global_cleanup, "global_cleanup") &&
      bind(handle, a.multi_init, "multi_init") && bind(handle, a.multi_cleanup, "multi_cleanup") &&
      bind(handle, a.multi_add_handle, "multi_add_handle") &&
      bind(handle, a.multi_remove_handle, "multi_remove_handle") &&
      bind(handle, a.multi_perform, "multi_perform") &&
      bind(handle, a.multi_info_read, "multi_info_read") &&
      bind(handle, a.multi_poll, "multi_poll") && bind(handle, a.easy_init, "easy_init") &&
      bind(handle, a.easy_cleanup, "easy_cleanup") && bind(handle, a.easy_setopt, "easy_setopt") &&
      bind(handle, a.easy_getinfo, "easy_getinfo") &&
      bind(handle, a.easy_strerror, "easy_strerror") && bind(handle, a.url, "url") &&
      bind(handle, a.url_cleanup, "url_cleanup") && bind(handle, a.url_set, "url_set") &&
      bind(handle, a.url_get, "url_get") && bind(handle, a.free, "free") &&
      bind(handle, a.slist_append, "slist_append") &&
      bind(handle, a.slist_free_all, "slist_free_all");
  if (!complete) {
    error = std::string(soname) + " is too old: it lacks calls the game makes";
    return nullptr;
  }
  return lib;
}

// Drops this object's reference; RTLD_NODELETE keeps the code mapped.
CurlLibrary::~CurlLibrary() { dlclose(handle_); }

}  // namespace platform
