// Recorded runs replay to the same state, to the bit: at every display rate, for human-like
// input that arrives between frames as on a device and for the bot; and codes that cannot be
// replayed are refused, saying why.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "app/replay.h"
#include "platform/core/engine.h"
#include "platform/systems/ui.h"
#include "record/recorder.h"
#include "record/run_record.h"
#include "scenes/register.h"
#include "scenes/world/world_scene.h"

namespace {

// Plays worlds through a real engine with a recorder attached, then checks that the recording
// replays to the same outcome, and that its text form survives a round trip or is refused.
// humanInput makes a timed finger script, play feeds it between frames and hands back the record
// and outcome in a Live, and the replay test sends that record through a code and app::replay. The
// RunCode tests need no engine: sampleRecord builds a run by hand, and sealed repairs bytes that a
// test has altered.
struct Live {
  record::RunRecord record;
  record::Outcome outcome;
};

// A finger as a person moves it, in seconds of real time: a swipe every second or so, and a
// pause and a continue on the HUD's buttons.
struct Finger {
  double t;
  enum Kind { Press, Move, Release, Tap } kind;
  platform::Vec2 at;
  std::string button;
};

// A small seeded generator drives the script, so one seed gives the same fingers at every frame
// rate. Three numbers are drawn per swipe: the start, the direction and the gap to the next, which
// is 0.6 to 1.599 seconds. A swipe lasts 0.09 seconds, so it is over before the next begins.
std::vector<Finger> humanInput(std::uint32_t seed, double seconds) {
  std::vector<Finger> out;
  std::uint32_t x = seed * 2654435761u + 1;
  // The low bits of such a generator repeat after short cycles, so they are shifted away before
  // the remainders are taken.
  auto next = [&x] { return (x = x * 1664525u + 1013904223u) >> 8; };
  const platform::Vec2 ways[] = {{0, 240}, {0, -240}, {-240, 0}, {240, 0}};
  for (double t = 1.0; t < seconds; t += 0.6 + (next() % 1000) / 1000.0) {
    const platform::Vec2 from{400.0f + static_cast<float>(next() % 300), 900};
    const platform::Vec2 way = ways[next() % 4];
    out.push_back({t, Finger::Press, from, ""});
    out.push_back({t + 0.03, Finger::Move, from + way * 0.4f, ""});
    out.push_back({t + 0.06, Finger::Move, from + way, ""});
    out.push_back({t + 0.09, Finger::Release, from + way, ""});
  }
  // For 40 seconds the pause falls at 16 and the continue at 17.5. Swipes go on in between, so the
  // run also gets input while paused.
  out.push_back({seconds * 0.4, Finger::Tap, {}, "PauseButton"});
  out.push_back({seconds * 0.4 + 1.5, Finger::Tap, {}, "ContinueButton"});
  // play walks the list once and never turns back, so the two taps appended at the end have to be
  // moved to their times. The stable sort keeps the order of events that share a time.
  std::stable_sort(out.begin(), out.end(),
                   [](const Finger& a, const Finger& b) { return a.t < b.t; });
  return out;
}

// Plays a world at `fps` frames a second for `seconds` of real time, the finger's events fed
// between frames as a front end feeds them, the run recorded.
Live play(const std::string& world, std::uint64_t seed, int fps, double seconds,
          const std::vector<Finger>& input, bool bot = false) {
  auto engine = app::replayEngine(seed);
  // Asked for before the world is loaded below, as is the recorder, so both are in place when the
  // run starts.
  if (bot) scenes::enableAutoplay(*engine);
  std::optional<Live> live;
  // Only the first finished run is kept; a later one in the same engine would not overwrite it.
  // The handler refers to live, which is declared earlier and so outlives the recorder.
  record::RunRecorder recorder(*engine, [&](const record::RunRecord& r, const record::Outcome& o) {
    if (!live) live = Live{r, o};
  });
  engine->scenes().load(world);
  std::size_t next = 0;
  const double frame = 1.0 / fps;
  const long frames = std::lround(seconds * fps);
  for (long i = 0; i < frames && !live; ++i) {
    // Multiplied out rather than summed, so rounding errors do not pile up over thousands of
    // frames.
    const double t = static_cast<double>(i) * frame;
    platform::Input& in = engine->input();
    // Everything due by this frame goes in before the engine advances. A swipe starting at 1.0 is
    // spread over frames 20, 21 and 22 at 20 fps, its last move and release arriving together,
    // while at 120 fps its four events reach four different frames.
    for (; next < input.size() && input[next].t <= t; ++next) {
      const Finger& f = input[next];
      switch (f.kind) {
        case Finger::Press:
          in.pressPointer(f.at);
          break;
        case Finger::Move:
          in.movePointer(f.at);
          break;
        case Finger::Release:
          in.releasePointer(f.at);
          break;
        case Finger::Tap:
          // The button is looked up when the tap is due, since its place comes from the live
          // interface. If it is not found, the tap is dropped.
          if (auto at = platform::locateUiElement(*engine, f.button)) {
            in.pressPointer(*at);
            in.releasePointer(*at);
          }
          break;
      }
    }
    engine->advance(frame);
  }
  // A run still going when the time is up has not reached the handler. The next line relies on
  // finish() having filled live.
  recorder.finish();
  return *live;
}

TEST(Replay, RecordedRunsReplayToTheSameHashAtEveryDisplayRate) {
  struct Case {
    const char* world;
    std::uint64_t seed;
  };
  const Case cases[] = {{"FarmWorld", 3}, {"SnowWorld", 11}, {"CityWorld", 5}, {"NightWorld", 8}};
  const int rates[] = {20, 30, 60, 120};
  for (const Case& c : cases) {
    const auto input = humanInput(static_cast<std::uint32_t>(c.seed), 40);
    std::vector<std::string> codes;
    for (int fps : rates) {
      SCOPED_TRACE(std::string(c.world) + " seed " + std::to_string(c.seed) + " at " +
                   std::to_string(fps) + " fps");
      const Live live = play(c.world, c.seed, fps, 40, input);
      // Without a hash on the live side, the comparison below could pass with both sides empty.
      ASSERT_TRUE(live.outcome.hash);
      EXPECT_GT(live.record.events.size(), 3u);
      const std::string code = record::toCode(live.record);
      auto decoded = record::fromCode(code);
      ASSERT_TRUE(std::holds_alternative<record::RunRecord>(decoded));
      // What is replayed is the record read back from its text, so a loss in the code would show
      // here as well as a difference in play.
      const app::ReplayResult r = app::replay(std::get<record::RunRecord>(decoded));
      EXPECT_EQ(r.outcome.hash, live.outcome.hash);
      EXPECT_EQ(r.outcome.steps, live.outcome.steps);
      EXPECT_EQ(r.outcome.distance, live.outcome.distance);
      EXPECT_EQ(r.outcome.coins, live.outcome.coins);
      codes.push_back(code);
    }
    // The bot plays by the step, so its run is the same at every rate, code for code.
    const Live at20 = play(c.world, c.seed, 20, 30, {}, true);
    const Live at60 = play(c.world, c.seed, 60, 30, {}, true);
    EXPECT_EQ(record::toCode(at20.record), record::toCode(at60.record)) << c.world;
    EXPECT_EQ(at20.outcome.hash, at60.outcome.hash) << c.world;
    EXPECT_EQ(app::replay(at20.record).outcome.hash, at20.outcome.hash) << c.world;
  }
}

}  // namespace

namespace {

record::RunRecord sampleRecord() {
  record::RunRecord r;
  r.seed = 0x1234567890abcdefULL;
  r.world = "SnowWorld";
  r.start.levels = {1, 0, 5, 2};
  r.start.potatoes = 3;
  r.start.character = 7;
  r.start.coinIsVisible = true;
  r.steps = 10800;
  // Steps go 30, 100, 170 and so on to 10740. As 70 leaves 2 when divided by 4, the kinds
  // alternate between 3 and 1.
  for (std::uint32_t s = 30; s < 10800; s += 70)
    r.addSwipe(s, static_cast<record::EventKind>(1 + s % 4));
  r.addClick(4000, {"PauseButton", 0});
  r.addClick(4100, {"ContinueButton", 0});
  r.addClick(4200, {"PauseButton", 0});
  // The clicks were added after all the swipes; sorting puts the one at 4000 between the swipes at
  // 3950 and 4020.
  std::stable_sort(r.events.begin(), r.events.end(),
                   [](const record::Event& a, const record::Event& b) { return a.step < b.step; });
  return r;
}

// A code made from bytes, with the length and checksum put right, so a test reaches the
// checks behind them.
std::string sealed(std::vector<std::uint8_t> b) {
  // The bytes must already have room for both fields: the length in bytes 3 to 6, lowest byte
  // first, and the checksum in the last four. A length of 300 is written as 44, 1, 0, 0.
  const auto total = static_cast<std::uint32_t>(b.size());
  for (int i = 0; i < 4; ++i)
    b[3 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(total >> (8 * i));
  // The checksum covers the length, so it can only be worked out after that is written.
  const std::uint32_t crc = record::crc32(b.data(), b.size() - 4);
  for (int i = 0; i < 4; ++i)
    b[b.size() - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (8 * i));
  return record::base64url(b);
}

}  // namespace

TEST(RunCode, ReadsBackWhatItWasMadeFrom) {
  const record::RunRecord r = sampleRecord();
  const std::string code = record::toCode(r);
  EXPECT_EQ(
      code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
      std::string::npos);
  // A trailing newline, as a text file would have, must not spoil the code.
  auto back = record::fromCode(code + "\n");
  ASSERT_TRUE(std::holds_alternative<record::RunRecord>(back));
  const auto& got = std::get<record::RunRecord>(back);
  EXPECT_EQ(got.seed, r.seed);
  EXPECT_EQ(got.world, r.world);
  EXPECT_EQ(got.start, r.start);
  EXPECT_EQ(got.steps, r.steps);
  EXPECT_EQ(got.buttons, r.buttons);
  ASSERT_EQ(got.events.size(), r.events.size());
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    EXPECT_EQ(got.events[i].step, r.events[i].step);
    EXPECT_EQ(got.events[i].kind, r.events[i].kind);
    EXPECT_EQ(got.events[i].button, r.events[i].button);
  }
}

TEST(RunCode, DamagedCodesAreRefusedSayingWhich) {
  using record::Refusal;
  const std::string good = record::toCode(sampleRecord());
  std::vector<std::uint8_t> bytes = record::toBytes(sampleRecord());
  // After the header (7 bytes), the game version (1) and the seed (9: its 61 bits in 7s).
  constexpr std::size_t kWorldByte = 17;
  auto with = [&](std::size_t at, std::uint8_t v) {
    auto b = bytes;
    b[at] = v;
    return b;
  };
  std::string flipped = good;
  // Puts in a B where an A already stands, so the character really changes.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  std::vector<std::uint8_t> stepPast = record::toBytes([] {
    auto r = sampleRecord();
    r.steps = 100;  // its events run on past this
    return r;
  }());
  struct Case {
    const char* what;
    std::string code;
    Refusal why;
    const char* says;
  };
  // Altered bytes go through sealed() where a later check is meant to refuse them; otherwise the
  // checksum would object first. The flipped character is left unsealed for that very reason.
  const Case cases[] = {
      {"empty", "", Refusal::Truncated, "empty"},
      {"cut short", good.substr(0, good.size() - 9), Refusal::Truncated, "truncated"},
      {"only a start", good.substr(0, 5), Refusal::Truncated, "truncated"},
      {"one character changed", flipped, Refusal::Damaged, "checksum"},
      {"not base64url", good.substr(0, 10) + "+/" + good.substr(12), Refusal::Damaged, "base64url"},
      {"a space inside", good.substr(0, 10) + " " + good.substr(10), Refusal::Damaged, "base64url"},
      {"longer than any run", std::string(record::kMaxCodeLength + 1, 'A'), Refusal::Oversized,
       "too long"},
      {"something else", record::base64url({'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0}), Refusal::Damaged,
       "not a run code"},
      {"a later format", sealed(with(2, 2)), Refusal::OtherFormat, "format 2"},
      {"another game version", sealed(with(7, 9)), Refusal::OtherGame, "game version 9"},
      {"a world that is not", sealed(with(kWorldByte, 40)), Refusal::Damaged, "world"},
      {"an event after the end", sealed(stepPast), Refusal::Damaged, "after the run's end"},
      {"bytes after the run",
       [&] {
         // The extra byte goes in front of the checksum, and sealing counts it in the length, so
         // only the check for leftovers can notice it.
         auto b = bytes;
         b.insert(b.end() - 4, 0);
         return sealed(b);
       }(),
       Refusal::Damaged, "more than a run"},
  };
  for (const Case& c : cases) {
    auto got = record::fromCode(c.code);
    ASSERT_TRUE(std::holds_alternative<record::CodeError>(got)) << c.what;
    const auto& err = std::get<record::CodeError>(got);
    EXPECT_EQ(err.why, c.why) << c.what << ": " << err.message;
    EXPECT_NE(err.message.find(c.says), std::string::npos) << c.what << ": " << err.message;
  }
}
