/*
 * Packs a RunRecord into a short text code and reads it back. toCode goes through toBytes, which
 * writes header, body and checksum, and then base64url; fromCode trims and measures the text,
 * decodes it and lets fromBytes check the frame before it parses the body. Writer and reader share
 * no description of the layout, so a field added, moved or resized in one needs the same change in
 * the other, and old codes then no longer read the same way. Failures come back as a CodeError
 * with a Refusal, not as exceptions of this code's own.
 */
#include "record/run_record.h"

#include <algorithm>

#include "names/scene_names.h"

namespace record {

namespace {

constexpr std::uint8_t kMagic[2] = {'S', 'R'};
constexpr std::size_t kHeader = 7;  // magic, format, total length (4 bytes)
constexpr std::size_t kChecksum = 4;
constexpr std::size_t kMaxName = 64;
// An event's code: the step since the one before, shifted, and the kind in the low bits.
constexpr int kKindBits = 3;
// The codes below this one are the swipe kinds, stored as their EventKind less one; 5 to 7 fit in
// the three bits but are refused on reading.
constexpr std::uint32_t kClickCode = 4;

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
// Small values, the usual case for step gaps, take one byte.
void putVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// Interleaves the signs so that small negatives stay short as varints: 0, -1, 1, -2 become 0, 1,
// 2, 3. A plain cast would make -1 take ten bytes.
std::uint64_t zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t unzigzag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

void putU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t getU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Reads the record's body; any read past its end or out of its bounds fails.
class Reader {
 public:
  // Borrows the bytes; the buffer has to outlive the reader.
  Reader(const std::uint8_t* p, std::size_t n) : p_(p), end_(p + n) {}
  bool varint(std::uint64_t& v) {
    v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (p_ == end_) return false;
      const std::uint8_t b = *p_++;
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      // The tenth byte lands at shift 63, where one bit of room is left, so a value above 1 there
      // would overflow and fails. A tenth byte that asks for another leaves the loop and fails
      // too.
      if (!(b & 0x80)) return shift < 63 || b <= 1;
    }
    return false;
  }
  // Leaves v as it was on failure, though the bytes read are already consumed.
  bool u32(std::uint32_t& v, std::uint32_t max = UINT32_MAX) {
    std::uint64_t x = 0;
    if (!varint(x) || x > max) return false;
    v = static_cast<std::uint32_t>(x);
    return true;
  }
  bool i32(std::int32_t& v) {
    std::uint64_t x = 0;
    if (!varint(x)) return false;
    const std::int64_t s = unzigzag(x);
    if (s < INT32_MIN || s > INT32_MAX) return false;
    v = static_cast<std::int32_t>(s);
    return true;
  }
  bool byte(std::uint8_t& v) {
    if (p_ == end_) return false;
    v = *p_++;
    return true;
  }
  bool text(std::string& s, std::size_t n) {
    // Compares lengths instead of forming p_ + n, which could point beyond the buffer.
    if (static_cast<std::size_t>(end_ - p_) < n) return false;
    s.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return true;
  }
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
};

CodeError damaged(const std::string& why) {
  return {Refusal::Damaged, "the run code is damaged: " + why};
}

// The index goes into the code in place of the name, so the order of kWorlds is part of the
// format: new worlds belong at its end.
int worldIndex(std::string_view world) {
  const auto& w = names::scene::kWorlds;
  const auto it = std::find(w.begin(), w.end(), world);
  return it == w.end() ? -1 : static_cast<int>(it - w.begin());
}

// Entry i is the remainder of the single byte i after eight shifts with the bit-reversed CRC-32
// polynomial, which lets crc32 take a whole byte per lookup.
constexpr std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}
constexpr auto kCrc = crcTable();

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

}  // namespace

// Keeps each button once, in order of first click, and lets events refer to it by index: clicks on
// A, B, A store 0, 1, 0.
void RunRecord::addClick(std::uint32_t step, const ButtonName& b) {
  auto it = std::find(buttons.begin(), buttons.end(), b);
  if (it == buttons.end()) it = buttons.insert(buttons.end(), b);
  events.push_back({step, EventKind::Click, static_cast<std::uint32_t>(it - buttons.begin())});
}

// The common CRC-32, inverted at start and end: the text 123456789 gives cbf43926, and no bytes
// give 0.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = 0; i < size; ++i) c = kCrc[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::vector<std::uint8_t> toBytes(const RunRecord& r) {
  std::vector<std::uint8_t> out(kHeader, 0);
  out[0] = kMagic[0];
  out[1] = kMagic[1];
  out[2] = static_cast<std::uint8_t>(kFormatVersion);
  putVarint(out, r.gameVersion);
  putVarint(out, r.seed);
  out.push_back(static_cast<std::uint8_t>(std::max(0, worldIndex(r.world))));
  for (std::int32_t level : r.start.levels) putVarint(out, zigzag(level));
  putVarint(out, zigzag(r.start.potatoes));
  putVarint(out, zigzag(r.start.character));
  // One bit per flag; fromBytes tests the same four masks.
  out.push_back(static_cast<std::uint8_t>((r.start.iRoll ? 1 : 0) | (r.start.iJump ? 2 : 0) |
                                          (r.start.coinIsVisible ? 4 : 0) |
                                          (r.start.loadS ? 8 : 0)));
  putVarint(out, r.steps);
  putVarint(out, r.buttons.size());
  for (const ButtonName& b : r.buttons) {
    // Cut to the length that fromBytes accepts; a longer name would make the whole code
    // unreadable.
    const std::string name = b.name.substr(0, kMaxName);
    putVarint(out, name.size());
    out.insert(out.end(), name.begin(), name.end());
    putVarint(out, b.ordinal);
  }
  putVarint(out, r.events.size());
  std::uint32_t last = 0;
  for (const Event& e : r.events) {
    // Steps are stored as gaps, the first one from 0. The min keeps an event that is out of order
    // from wrapping below zero: it gets a gap of 0 and so reads back at the later step.
    const std::uint64_t delta = e.step - std::min(last, e.step);
    last = std::max(last, e.step);
    const std::uint64_t code =
        e.kind == EventKind::Click ? kClickCode : static_cast<std::uint64_t>(e.kind) - 1;
    // A click four steps after the event before it is 4 << 3 | 4 = 36, followed by its button
    // index.
    putVarint(out, delta << kKindBits | code);
    if (e.kind == EventKind::Click) putVarint(out, e.button);
  }
  // Room for the checksum comes first, so that the length counts it; the length goes in before the
  // checksum is taken, because the checksum covers the header as well.
  out.resize(out.size() + kChecksum);
  putU32(out, 3, static_cast<std::uint32_t>(out.size()));
  putU32(out, out.size() - kChecksum, crc32(out.data(), out.size() - kChecksum));
  return out;
}

std::variant<RunRecord, CodeError> fromBytes(const std::vector<std::uint8_t>& b) {
  if (b.size() < kHeader) return CodeError{Refusal::Truncated, "the run code is truncated"};
  if (b[0] != kMagic[0] || b[1] != kMagic[1]) return damaged("it is not a run code");
  // Tested ahead of length and checksum, since another format may place those differently.
  if (b[2] != kFormatVersion)
    return CodeError{Refusal::OtherFormat, "the run code is of format " + std::to_string(b[2]) +
                                               "; this game reads format " +
                                               std::to_string(kFormatVersion)};
  const std::uint32_t total = getU32(b.data() + 3);
  if (b.size() < total)
    return CodeError{Refusal::Truncated, "the run code is truncated: it holds " +
                                             std::to_string(b.size()) + " of its " +
                                             std::to_string(total) + " bytes"};
  // The lower bound also keeps the subtractions below from wrapping round: under 11 bytes there is
  // no room for header and checksum.
  if (b.size() > total || total < kHeader + kChecksum) return damaged("its length does not match");
  if (crc32(b.data(), total - kChecksum) != getU32(b.data() + total - kChecksum))
    return damaged("its checksum does not match");

  RunRecord r;
  Reader in(b.data() + kHeader, total - kHeader - kChecksum);
  std::uint8_t world = 0, flags = 0;
  std::uint32_t buttons = 0, events = 0;
  // The chain stops at the first read that fails, so no later field is taken from the wrong place.
  bool ok = in.u32(r.gameVersion) && in.varint(r.seed) && in.byte(world);
  for (std::int32_t& level : r.start.levels) ok = ok && in.i32(level);
  ok = ok && in.i32(r.start.potatoes) && in.i32(r.start.character) && in.byte(flags) &&
       in.u32(r.steps) && in.u32(buttons, kMaxName);
  if (!ok) return damaged("its contents do not read");
  if (world >= names::scene::kWorlds.size()) return damaged("it names no world of this game");
  if (r.gameVersion != kGameVersion)
    return CodeError{Refusal::OtherGame, "the run code was played on game version " +
                                             std::to_string(r.gameVersion) + "; this is version " +
                                             std::to_string(kGameVersion) +
                                             ", which may play it differently"};
  r.world = std::string(names::scene::kWorlds[world]);
  r.start.iRoll = flags & 1;
  r.start.iJump = flags & 2;
  r.start.coinIsVisible = flags & 4;
  r.start.loadS = flags & 8;
  for (std::uint32_t i = 0; i < buttons; ++i) {
    ButtonName bn;
    std::uint32_t len = 0;
    if (!in.u32(len, kMaxName) || !in.text(bn.name, len) || !in.u32(bn.ordinal))
      return damaged("its buttons do not read");
    r.buttons.push_back(std::move(bn));
  }
  // Each event takes a byte at least: a count beyond what is left is damage, not a big run.
  if (!in.u32(events) || events > in.left()) return damaged("its events do not read");
  std::uint32_t step = 0;
  for (std::uint32_t i = 0; i < events; ++i) {
    std::uint64_t code = 0;
    if (!in.varint(code)) return damaged("its events do not read");
    // Added in 64 bits, where a huge gap cannot wrap back into range; the test against r.steps
    // then makes the narrowing cast lossless. Code 36 moves on 36 >> 3 = 4 steps and leaves kind
    // 4, a click.
    const std::uint64_t next = step + (code >> kKindBits);
    if (next > r.steps) return damaged("an event falls after the run's end");
    step = static_cast<std::uint32_t>(next);
    const std::uint32_t kind = static_cast<std::uint32_t>(code & ((1u << kKindBits) - 1));
    Event e{step, EventKind::Jump, 0};
    if (kind == kClickCode) {
      e.kind = EventKind::Click;
      if (!in.u32(e.button) || e.button >= r.buttons.size())
        return damaged("a click names no button");
    } else if (kind < kClickCode) {
      // Undoes the writer's minus one.
      e.kind = static_cast<EventKind>(kind + 1);
    } else {
      return damaged("an event is of no known kind");
    }
    r.events.push_back(e);
  }
  // Leftover bytes mean that the counts and the contents disagree, even under a matching checksum.
  if (in.left() != 0) return damaged("it holds more than a run");
  return r;
}

std::string base64url(const std::vector<std::uint8_t>& b) {
  std::string out;
  out.reserve((b.size() * 4 + 2) / 3);
  for (std::size_t i = 0; i < b.size(); i += 3) {
    const std::uint32_t n = static_cast<std::uint32_t>(b[i]) << 16 |
                            (i + 1 < b.size() ? static_cast<std::uint32_t>(b[i + 1]) << 8 : 0) |
                            (i + 2 < b.size() ? b[i + 2] : 0);
    // A group of 1, 2 or 3 bytes gives 2, 3 or 4 characters, with no padding: the single byte FF
    // becomes "_w".
    const std::size_t chars = std::min<std::size_t>(4, (b.size() - i) * 4 / 3 + 1);
    for (std::size_t k = 0; k < chars; ++k) out.push_back(kAlphabet[(n >> (18 - 6 * k)) & 63]);
  }
  return out;
}

// Padding and inner spaces count as bad characters. On false, out still holds the bytes decoded up
// to that point.
bool fromBase64url(std::string_view text, std::vector<std::uint8_t>& out) {
  out.clear();
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : text) {
    int v = -1;
    if (c >= 'A' && c <= 'Z')
      v = c - 'A';
    else if (c >= 'a' && c <= 'z')
      v = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      v = c - '0' + 52;
    else if (c == '-')
      v = 62;
    else if (c == '_')
      v = 63;
    if (v < 0) return false;
    // Old bits fall off the top of acc harmlessly, as only the lowest few are still pending. Fewer
    // than eight left at the end are dropped: "_w" gives FF and four spare bits.
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
    }
  }
  return true;
}

std::string toCode(const RunRecord& r) { return base64url(toBytes(r)); }

std::variant<RunRecord, CodeError> fromCode(std::string_view code) {
  // Pasted text often brings spaces or line ends along; they are trimmed before the length is
  // measured, so they do not count against the limit.
  while (!code.empty() && (code.back() == '\n' || code.back() == '\r' || code.back() == ' '))
    code.remove_suffix(1);
  while (!code.empty() && (code.front() == ' ' || code.front() == '\n')) code.remove_prefix(1);
  // Refused before decoding, so an overlong text costs no buffer.
  if (code.size() > kMaxCodeLength)
    return CodeError{Refusal::Oversized,
                     "the run code is too long: " + std::to_string(code.size()) +
                         " characters, at most " + std::to_string(kMaxCodeLength)};
  if (code.empty()) return CodeError{Refusal::Truncated, "the run code is empty"};
  std::vector<std::uint8_t> bytes;
  if (!fromBase64url(code, bytes)) return damaged("it holds characters outside base64url");
  return fromBytes(bytes);
}

}  // namespace record
