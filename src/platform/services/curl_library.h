// libcurl opened when first wanted instead of linked: with its TLS, Kerberos, LDAP and SSH
// libraries it is ~30 shared objects, ~8 ms of every start before main() when linked.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

namespace platform {

// The libcurl calls the game makes, by the library's own names.
struct CurlApi {
  CURLcode (*global_init)(long flags);
  void (*global_cleanup)();
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int* running);
  CURLMsg* (*multi_info_read)(CURLM*, int* left);
  CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned int count, int ms, int* fds);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  CURLU* (*url)();
  void (*url_cleanup)(CURLU*);
  CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
  CURLUcode (*url_get)(const CURLU*, CURLUPart, char**, unsigned int);
  void (*free)(void*);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
};

class CurlLibrary {
 public:
  // Null with the loader's reason when the library or one of its calls is missing. It stays
  // mapped once opened (TLS libraries register exit handlers), so a second open is cheap.
  static std::unique_ptr<CurlLibrary> open(std::string& error, const char* soname);
  ~CurlLibrary();
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

  const CurlApi& api() const { return api_; }

 private:
  explicit CurlLibrary(void* handle) : handle_(handle) {}
  void* handle_;
  CurlApi api_{};
};

}  // namespace platform
