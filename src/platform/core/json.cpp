/*
 * Builds a JSON tree and writes it as compact text. A value is one variant: operator[] makes it an
 * object and push makes it an array, discarding a value of another type. dump starts an empty
 * string, and write recurses through arrays and objects, appending to that same string.
 */
#include "platform/core/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "platform/core/float_chars.h"

namespace platform {

// Keys are found by a linear search. The reference points into the object's vector, so adding
// another key may invalidate it.
Json& Json::operator[](const std::string& key) {
  if (!isObject()) v_ = Object{};
  auto& o = std::get<Object>(v_);
  for (auto& [k, v] : o)
    if (k == key) return v;
  o.emplace_back(key, Json());
  return o.back().second;
}

// Unlike operator[], this changes nothing: a missing key or a value that is not an object gives
// null.
const Json* Json::get(const std::string& key) const {
  if (!isObject()) return nullptr;
  for (auto& [k, v] : std::get<Object>(v_))
    if (k == key) return &v;
  return nullptr;
}

void Json::push(Json v) {
  if (!std::holds_alternative<Array>(v_)) v_ = Array{};
  std::get<Array>(v_).push_back(std::move(v));
}

// Integers beyond 2^53 may be rounded. A value that is not a number makes the last std::get throw.
double Json::number() const {
  if (auto* f = std::get_if<Float>(&v_)) return f->f;
  if (auto* i = std::get_if<long long>(&v_)) return static_cast<double>(*i);
  if (auto* u = std::get_if<unsigned long long>(&v_)) return static_cast<double>(*u);
  return std::get<double>(v_);
}

std::string Json::dump() const {
  std::string out;
  write(out);
  return out;
}

namespace {
void writeString(std::string& out, const std::string& s) {
  out += '"';
  // Unsigned, so that UTF-8 bytes from 0x80 up pass through unchanged; as negative chars they
  // would fall below 0x20 and be escaped.
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

template <class T>
void writeNumber(std::string& out, T v) {
  if constexpr (std::is_floating_point_v<T>) {
    // JSON has no spelling for NaN or infinity, so they become null.
    if (!std::isfinite(v)) {
      out += "null";
      return;
    }
  }
  char buf[40];
  auto r = toChars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}
}  // namespace

void Json::write(std::string& out) const {
  struct V {
    std::string& out;
    void operator()(std::nullptr_t) { out += "null"; }
    void operator()(bool b) { out += b ? "true" : "false"; }
    void operator()(long long i) { writeNumber(out, i); }
    void operator()(unsigned long long u) { writeNumber(out, u); }
    void operator()(double d) { writeNumber(out, d); }
    // Kept apart from double so the digits suit a float: 0.1f widened to double would need
    // 0.10000000149011612.
    void operator()(Float f) { writeNumber(out, f.f); }
    void operator()(const std::string& s) { writeString(out, s); }
    void operator()(const Array& a) {
      out += '[';
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (i) out += ',';
        a[i].write(out);
      }
      out += ']';
    }
    void operator()(const Object& o) {
      out += '{';
      for (std::size_t i = 0; i < o.size(); ++i) {
        if (i) out += ',';
        // Keys need the same escaping as string values.
        writeString(out, o[i].first);
        out += ':';
        o[i].second.write(out);
      }
      out += '}';
    }
  };
  std::visit(V{out}, v_);
}

}  // namespace platform
