// A small JSON value for the state dump and tools: keeps object keys in insertion order.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Json {
 public:
  using Array = std::vector<Json>;
  using Object = std::vector<std::pair<std::string, Json>>;

  Json() : v_(nullptr) {}
  Json(std::nullptr_t) : v_(nullptr) {}
  Json(bool b) : v_(b) {}
  // Integers keep their type, and are written with all their digits ("Coins":100000).
  Json(int i) : v_(static_cast<long long>(i)) {}
  Json(long i) : v_(static_cast<long long>(i)) {}
  Json(long long i) : v_(i) {}
  Json(unsigned i) : v_(static_cast<unsigned long long>(i)) {}
  Json(unsigned long i) : v_(static_cast<unsigned long long>(i)) {}
  Json(unsigned long long i) : v_(i) {}
  Json(float f) : v_(Float{f}) {}
  Json(double d) : v_(d) {}
  Json(const char* s) : v_(std::string(s)) {}
  Json(std::string s) : v_(std::move(s)) {}
  Json(Array a) : v_(std::move(a)) {}

  static Json object() { return Json(Object{}); }
  static Json array() { return Json(Array{}); }

  // Object access: adds the key when missing.
  Json& operator[](const std::string& key);
  const Json* get(const std::string& key) const;
  void push(Json v);

  bool isNull() const { return std::holds_alternative<std::nullptr_t>(v_); }
  bool isObject() const { return std::holds_alternative<Object>(v_); }
  const Object& items() const { return std::get<Object>(v_); }
  const Array& elements() const { return std::get<Array>(v_); }
  double number() const;
  const std::string& string() const { return std::get<std::string>(v_); }
  bool boolean() const { return std::get<bool>(v_); }

  std::string dump() const;

 private:
  // A float is written with the shortest text that reads back to the same float (a double to
  // the same double), in exponent form where that is shorter: 1e+05.
  struct Float {
    float f;
  };
  explicit Json(Object o) : v_(std::move(o)) {}
  void write(std::string& out) const;
  std::variant<std::nullptr_t, bool, long long, unsigned long long, double, Float, std::string,
               Array, Object>
      v_;
};

}  // namespace platform
