/*
 * Loads the text of an input script from disk and turns it into events sorted by frame. The two
 * halves are separate: read checks the file's kind and size, while parse bounds only the length of
 * a line, splits it into words and checks them against its verb. Both return nothing on failure
 * and give the reason through the error argument.
 */
#include "platform/headless/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/core/float_chars.h"

namespace platform {

namespace {
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The whole word must be a number: 12x stops at the x, short of the end, and is refused. So are
// infinities and NaN.
bool parseNumber(const std::string& s, float& out) {
  auto r = fromChars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// The unsigned type refuses a minus sign, and a value beyond 64 bits is an error instead of
// wrapping.
bool parseFrame(const std::string& s, std::uint64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

std::optional<Key> keyFromName(const std::string& raw) {
  std::string n = raw;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
  static constexpr std::pair<const char*, Key> kNames[] = {
      {"escape", Key::Escape}, {"back", Key::Escape},
      {"left", Key::Left},     {"right", Key::Right},
      {"up", Key::Up},         {"down", Key::Down},
      {"w", Key::W},           {"a", Key::A},
      {"s", Key::S},           {"d", Key::D},
      {"space", Key::Space},   {"enter", Key::Enter},
      {"tab", Key::Tab},       {"backspace", Key::Backspace}};
  for (auto& [name, key] : kNames)
    if (n == name) return key;
  return std::nullopt;
}

std::optional<InputScript> InputScript::parse(const std::string& text, ScriptError* error) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  auto fail = [&](std::string msg) -> std::optional<InputScript> {
    if (error) *error = {number, std::move(msg)};
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so an error names the line as an editor
    // numbers it, from 1.
    ++number;
    if (line.size() > kMaxLineBytes)
      return fail("line longer than " + std::to_string(kMaxLineBytes) + " bytes");
    // Cuts at the first # anywhere, so neither a tap's name nor typed text can hold one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    auto w = words(line);
    if (w.empty()) continue;
    ScriptEvent ev;
    if (!parseFrame(w[0], ev.frame)) return fail("frame number expected, got '" + w[0] + "'");
    if (w.size() < 2) return fail("event expected after the frame number");
    const std::string& verb = w[1];
    if (verb == "press" || verb == "move" || verb == "release") {
      if (w.size() != 4) return fail(verb + " takes X and Y");
      if (!parseNumber(w[2], ev.position.x) || !parseNumber(w[3], ev.position.y))
        return fail("X and Y must be numbers");
      ev.kind = verb == "press"  ? ScriptEvent::Kind::Press
                : verb == "move" ? ScriptEvent::Kind::Move
                                 : ScriptEvent::Kind::Release;
    } else if (verb == "key") {
      if (w.size() != 4 || (w[2] != "down" && w[2] != "up")) return fail("key takes down|up NAME");
      auto k = keyFromName(w[3]);
      if (!k) return fail("unknown key '" + w[3] + "'");
      ev.kind = w[2] == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
      ev.key = *k;
    } else if (verb == "tap") {
      if (w.size() != 3) return fail("tap takes one object name");
      ev.kind = ScriptEvent::Kind::Tap;
      ev.object = w[2];
    } else if (verb == "type") {
      if (w.size() != 3) return fail("type takes one word of text");
      ev.kind = ScriptEvent::Kind::Type;
      ev.object = w[2];
    } else {
      return fail("unknown event '" + verb + "'");
    }
    script.events.push_back(std::move(ev));
  }
  // Lines may come in any frame order. The sort must be stable, or a press and a release stamped
  // with the same frame could swap.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}

std::optional<std::string> InputScript::read(const std::filesystem::path& file,
                                             std::string& error) {
  // Without O_NONBLOCK a pipe with no writer would hold the open; a regular file ignores it.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat info {};
  std::string text;
  // Asks the open descriptor, not the path, so the answer is about the very file that will be
  // read. A directory can be opened for reading and is turned away here.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = "not a regular file";
  } else {
    // Files of /proc and the like claim no size: the cap holds whatever fstat says.
    char buf[65536];
    ssize_t n = 0;
    // With <=, a file of exactly kMaxBytes gets one more read, which returns 0 and ends the loop.
    // One byte more passes the cap and stops it, with at most one buffer of excess held.
    while (text.size() <= kMaxBytes && (n = ::read(fd, buf, sizeof buf)) != 0) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = std::strerror(errno);
        break;
      }
      text.append(buf, static_cast<size_t>(n));
    }
    if (error.empty() && text.size() > kMaxBytes)
      error = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
  }
  ::close(fd);
  // An empty error is the sign of success, so the caller must pass it in empty. A read that fails
  // midway drops the partial text.
  if (!error.empty()) return std::nullopt;
  return text;
}

}  // namespace platform
