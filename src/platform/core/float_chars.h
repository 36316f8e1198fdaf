// std::to_chars and std::from_chars for every number type the game writes and reads. Some
// standard libraries (the browser toolchain's libc++) have them for integers only; there the
// floating-point forms are built here on the C library with the standard's exact results: the
// shortest text that reads back to the same value, fixed or scientific whichever is shorter
// (fixed on a tie), "." as the separator. SPUDRUN_OWN_FLOAT_CHARS takes these everywhere (their
// tests hold them to the standard library's).
#pragma once

#include <charconv>
#include <type_traits>
#include <version>

namespace platform {

#if defined(__cpp_lib_to_chars) && !defined(SPUDRUN_OWN_FLOAT_CHARS)

template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
  return std::to_chars(first, last, value);
}

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  return std::from_chars(first, last, value);
}

#else

std::to_chars_result floatToChars(char* first, char* last, double value, int maxDigits);
// Leave `value` as it was unless the text reads (as from_chars does).
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);

// A namespace of their own, so a program whose parts differ in the choice still links each to
// its own.
inline namespace own {

template <class T>
std::to_chars_result toChars(char* first, char* last, T value) {
  if constexpr (std::is_floating_point_v<T>)
    return floatToChars(first, last, static_cast<double>(value), std::is_same_v<T, float> ? 9 : 17);
  else
    return std::to_chars(first, last, value);
}

template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    return floatFromChars(first, last, value);
  } else {
    return std::from_chars(first, last, value);
  }
}

}  // namespace own

#endif

}  // namespace platform
