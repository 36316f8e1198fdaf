// Ghost races: a run code raced by a scripted player runs its ghost beside them on the same
// track, the gap and the verdict told from the two runs' distances; the ghost changes nothing of
// the player's world; a code that cannot be raced is refused with its own message and changes
// nothing; "RACE YOUR BEST" appears once a best run exists, and a share links the run to race.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/race.h"
#include "app/replay.h"
#include "app/spudrun_process.h"
#include "platform/core/engine.h"
#include "platform/core/sha256.h"
#include "platform/systems/render.h"
#include "platform/systems/ui.h"
#include "record/recorder.h"
#include "record/run_record.h"
#include "run/run_random.h"
#include "run/run_state.h"
#include "scenes/race.h"
#include "scenes/world/world_scene.h"
#include "support/run_until.h"

namespace {

// A run recorded in a world: the bot's (it swipes past what it can), or a player who never
// swipes (the first obstacle ends it), `steps` long at most.
record::RunRecord recorded(const std::string& world, std::uint64_t seed, bool bot,
                           std::uint32_t steps) {
  auto engine = app::replayEngine(seed);
  if (bot) scenes::enableAutoplay(*engine);
  std::optional<record::RunRecord> got;
  record::RunRecorder recorder(*engine, [&](const record::RunRecord& r, const record::Outcome&) {
    if (!got) got = r;
  });
  engine->scenes().load(world);
  for (std::uint32_t i = 0; i < steps && !got; ++i) engine->step();
  recorder.finish();
  return *got;
}

// The run state's distance at the end of each step of a recorded run, as a replay of its own
// gives it: what the ghost's must be.
std::vector<float> distances(const record::RunRecord& r) {
  std::vector<float> out;
  app::replay(r, {.hashEvery = 0, .afterStep = [&out](platform::Engine& e, std::uint32_t) {
                    out.push_back(run::runState(e).Distance);
                  }});
  return out;
}

// A game as a front end sets it up: every run recorded, races read by the program.
struct Game {
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<record::RunRecorder> recorder;

  explicit Game(bool bot = false, std::uint64_t seed = 77) : engine(app::replayEngine(seed)) {
    if (bot) scenes::enableAutoplay(*engine);
    app::enableRaces(*engine, std::nullopt);
    recorder = app::recordRuns(*engine, std::nullopt);
  }
  platform::Engine& e() { return *engine; }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->step();
  }
  const platform::Json* race() {
    dump = engine->dumpState();
    return dump.get("race");
  }
  float field(const char* key) {
    const platform::Json* r = race();
    const platform::Json* v = r ? r->get(key) : nullptr;
    return v ? static_cast<float>(v->number()) : NAN;
  }
  std::string text(const std::string& name) {
    const platform::GameObject* o = engine->find(name);
    const auto* t = o ? o->getComponent<platform::Text>() : nullptr;
    return t ? t->text() : "(no " + name + ")";
  }
  bool shown(const std::string& name) {
    const platform::GameObject* o = engine->find(name);
    return o && o->activeInHierarchy();
  }
  bool click(const std::string& name) {
    auto& ui = engine->system<platform::UiSystem>();
    platform::Button* b = ui.findButton(name, 0);
    if (!b || !b->gameObject().activeInHierarchy()) return false;
    ui.queueClick(*b);
    return true;
  }
  bool over() { return shown("GameOverPanel"); }
  platform::Json dump;
};

// The dump without its race section, hashed: the player's state alone.
std::string playerHash(platform::Engine& e) {
  const platform::Json d = e.dumpState();
  std::string text;
  for (const auto& [key, value] : d.items())
    if (key != "race") text += key + "=" + value.dump() + "\n";
  return platform::sha256Hex(text);
}

std::string metresText(float metres) {
  const long m = std::lround(metres);
  return (m < 0 ? "-" : "+") + std::to_string(std::labs(m)) + " m";
}

}  // namespace

TEST(GhostRace, TheGapAndTheVerdictFollowBothRuns) {
  // The bot runs far, a player who never swipes falls at the first obstacle: raced each way.
  const record::RunRecord far = recorded("SnowWorld", 21, true, 1500);
  const record::RunRecord idle = recorded("SnowWorld", 21, false, 1500);
  ASSERT_EQ(far.steps, 1500u) << "the bot's run should last the whole time";
  ASSERT_LT(idle.steps, 1000u) << "a runner that never swipes should fall early";
  struct Case {
    const char* name;
    const record::RunRecord& ghost;
    bool playerIsBot;
    bool playerWins;
  };
  const Case cases[] = {{"the ghost runs far", far, false, false},
                        {"the player runs far", idle, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<float> ghostAt = distances(c.ghost);
    ASSERT_EQ(ghostAt.size(), c.ghost.steps);
    Game g(c.playerIsBot);
    ASSERT_FALSE(scenes::startRace(g.e(), record::toCode(c.ghost)));
    EXPECT_FALSE(g.race()) << "the race starts with the world, at the next step";
    g.step();
    ASSERT_EQ(g.e().scenes().activeName(), "SnowWorld");
    EXPECT_EQ(run::runRandom(g.e()).seed, c.ghost.seed) << "the code's track";

    // The ghost: in the code's character, see-through, where its run was at each step.
    const platform::GameObject* ghost = g.e().find("Ghost");
    ASSERT_TRUE(ghost);
    const auto* head = ghost->transform().find("Body/Torso/Head");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->gameObject().getComponent<platform::MeshRenderer>()->material()->shader(),
              "translucent");
    EXPECT_EQ(g.field("character"), 1.0f);

    // Side by side until the first to fall, then the other pulls away: the gap at every step
    // is the player's distance less the ghost's at the same step of its run.
    bool sawBehind = false, sawAhead = false;
    for (std::uint32_t step = 1; step <= 1200; ++step) {
      if (step > 1) g.step();
      const float ghostDistance = ghostAt[std::min<std::size_t>(step, ghostAt.size()) - 1];
      ASSERT_EQ(g.field("ghost"), ghostDistance) << "step " << step;
      const float gap = run::runState(g.e()).Distance - ghostDistance;
      ASSERT_EQ(g.field("gap"), gap) << "step " << step;
      // The run's bar, the gap's with it, goes as the runner dies.
      if (!run::runState(g.e()).iDie) {
        ASSERT_EQ(g.text("RaceGapTextFace"), metresText(gap * 10)) << "step " << step;
      }
      sawBehind |= std::lround(gap * 10) < 0;
      sawAhead |= std::lround(gap * 10) > 0;
    }
    EXPECT_EQ(sawBehind, !c.playerWins);
    EXPECT_EQ(sawAhead, c.playerWins);
    EXPECT_LT(g.field("gap") * (c.playerWins ? -1 : 1), -2) << "a clear lead by now";

    // The bot would run on: its run ends here.
    if (c.playerIsBot) run::runState(g.e()).iDie = true;
    ASSERT_TRUE(
        testing_support::runUntil([&] { g.step(); }, [&] { return g.over(); }, 30, "game over"));
    g.step();
    const float player = run::runState(g.e()).Distance;
    const float lead = std::lround(std::abs(player - ghostAt.back()) * 10);
    const std::string verdict = (c.playerWins ? "YOU BEAT THE GHOST BY " : "THE GHOST WON BY ") +
                                std::to_string(static_cast<long>(lead)) + " m";
    EXPECT_GT(lead, 20) << "a clear win";
    EXPECT_TRUE(g.shown("RaceVerdict"));
    EXPECT_EQ(g.text("RaceVerdictTextFace"), verdict);
    EXPECT_EQ(g.race()->get("verdict")->string(), verdict);
    EXPECT_EQ(g.field("ghostEnd"), ghostAt.back());
  }
}

TEST(GhostRace, APauseHoldsTheGhostToo) {
  const record::RunRecord far = recorded("FarmWorld", 5, true, 900);
  Game g(true);
  ASSERT_FALSE(scenes::startRace(g.e(), record::toCode(far)));
  g.step(200);
  ASSERT_TRUE(g.click("PauseButton"));
  g.step(2);
  const float held = g.field("ghost");
  const float gap = g.field("gap");
  g.step(150);
  EXPECT_EQ(g.field("ghost"), held) << "the ghost waits while the game is paused";
  EXPECT_EQ(g.field("gap"), gap);
  ASSERT_TRUE(g.click("ContinueButton"));
  g.step(30);
  EXPECT_GT(g.field("ghost"), held);
  // Both have run the same game time: side by side still, as before the pause.
  EXPECT_EQ(g.field("gap"), 0.0f);
  // 200 steps up to the pause, and 29 from the step after the continue's click on.
  EXPECT_EQ(g.field("steps"), 229.0f) << "steps of game time, the pause left out";
}

TEST(GhostRace, ThePlayersWorldIsTheSameWithAndWithoutTheGhost) {
  const record::RunRecord ghostRun = recorded("CityWorld", 9, true, 1200);
  // The same player (the bot, which reacts to everything it meets) on the same track, once
  // with the ghost beside it and once alone.
  Game raced(true), alone(true);
  ASSERT_FALSE(scenes::startRace(raced.e(), record::toCode(ghostRun)));
  run::runRandom(alone.e()).nextSeed = ghostRun.seed;
  alone.e().scenes().load(ghostRun.world);
  for (int round = 0; round < 6; ++round) {
    raced.step(200);
    alone.step(200);
    ASSERT_TRUE(raced.race()) << "racing";
    ASSERT_FALSE(alone.race()) << "no race section without a race";
    ASSERT_EQ(playerHash(raced.e()), playerHash(alone.e())) << "after " << (round + 1) * 200;
  }
}

TEST(GhostRace, ACodeThatCannotBeRacedIsRefusedWithItsMessageAndNothingChanges) {
  const std::string good = record::toCode(recorded("SnowWorld", 3, true, 300));
  std::string flipped = good;
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  std::vector<std::uint8_t> bytes = record::toBytes(recorded("SnowWorld", 3, true, 300));
  bytes[2] = 9;  // another format version
  struct Case {
    const char* name;
    std::string code;
    const char* says;
  };
  const Case cases[] = {
      {"empty", "", "empty"},
      {"truncated", good.substr(0, good.size() / 2), "truncated"},
      {"damaged", flipped, "checksum"},
      {"not base64url", good.substr(0, 10) + "!" + good.substr(11), "base64url"},
      {"another format", record::base64url(bytes), "format 9"},
      {"oversized", std::string(record::kMaxCodeLength + 1, 'A'), "too long"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g, twin;
    g.e().scenes().load("menu");
    twin.e().scenes().load("menu");
    g.step(5);
    twin.step(5);
    const std::optional<std::string> refused = scenes::startRace(g.e(), c.code);
    ASSERT_TRUE(refused);
    const auto err = std::get<record::CodeError>(record::fromCode(c.code));
    EXPECT_EQ(*refused, err.message) << "the code's own message";
    EXPECT_NE(refused->find(c.says), std::string::npos) << *refused;
    EXPECT_FALSE(run::runRandom(g.e()).nextSeed);
    EXPECT_FALSE(scenes::races(g.e()).next);
    g.step(30);
    twin.step(30);
    EXPECT_EQ(g.e().scenes().activeName(), "menu");
    EXPECT_EQ(playerHash(g.e()), playerHash(twin.e()));
  }
  // An engine no program set up for races says so rather than start half a race.
  auto bare = app::replayEngine(1);
  EXPECT_EQ(scenes::startRace(*bare, good),
            std::optional<std::string>("this program cannot run races"));
}

TEST(GhostRace, RaceYourBestOnceABestRunExistsAndTheShareLinksTheRun) {
  Game g;
  g.e().scenes().load("menu");
  g.step(3);
  EXPECT_FALSE(g.shown("RaceBestButton")) << "no best run yet";
  // A run that falls at its first obstacle: the game over offers its race, and its share
  // carries the link to race it.
  g.e().scenes().load("SnowWorld");
  ASSERT_TRUE(
      testing_support::runUntil([&] { g.step(); }, [&] { return g.over(); }, 2000, "game over"));
  g.step(2);
  const scenes::Races& races = scenes::races(g.e());
  ASSERT_FALSE(races.lastCode.empty());
  EXPECT_EQ(races.bestCode, races.lastCode) << "the session's first run is its best";
  EXPECT_TRUE(g.shown("GameOverRaceBest"));
  EXPECT_EQ(g.text("GameOverRaceBestTextFace"), "RACE YOUR BEST");

  ASSERT_TRUE(g.click("GameOverShareButton"));
  const platform::Json* shares = nullptr;
  ASSERT_TRUE(testing_support::runUntil([&] { g.step(); },
                                        [&] {
                                          g.dump = g.e().dumpState();
                                          shares = g.dump.get("share")->get("shares");
                                          return !shares->elements().empty();
                                        },
                                        300, "the share sheet"));
  const std::string text = shares->elements().front().get("text")->string();
  EXPECT_NE(text.find(" Race my run: http://127.0.0.1:8080/#race=" + races.lastCode),
            std::string::npos)
      << text;
  EXPECT_EQ(shares->elements().front().get("link")->string(),
            "http://127.0.0.1:8080/#race=" + races.lastCode)
      << "a share sheet sends the race's link";

  // Back in the menu the best is on offer, and its button races it.
  const std::string best = races.bestCode;
  ASSERT_TRUE(g.click("GameOverMenu"));
  g.step(3);
  ASSERT_EQ(g.e().scenes().activeName(), "menu");
  EXPECT_TRUE(g.shown("RaceBestButton"));
  EXPECT_EQ(g.text("RaceBestCaptionFace"), "RACE YOUR BEST");
  ASSERT_TRUE(g.click("RaceBestButton"));
  g.step(2);
  EXPECT_EQ(g.e().scenes().activeName(), "SnowWorld");
  ASSERT_TRUE(g.race());
  const auto decoded = std::get<record::RunRecord>(record::fromCode(best));
  EXPECT_EQ(run::runRandom(g.e()).seed, decoded.seed);
}

TEST(RaceCli, RacesACodeFileAndRefusesADamagedOne) {
  if (!std::getenv("SPUDRUN_BINARY_DIR")) GTEST_SKIP() << "run through ctest";
  testing_support::ScratchDir home;
  const auto code = home / "bot.code";
  ASSERT_EQ(testing_support::spudrun(home,
                                     "--headless --scene SnowWorld --seed 21 --autoplay "
                                     "--frames 1200 --record '" +
                                         code.string() + "'"),
            0);
  std::string dump;
  // At 20 frames a second: three steps a frame, the same race.
  ASSERT_EQ(
      testing_support::spudrun(
          home, "--headless --race '" + code.string() + "' --frames 200 --dt 0.05 --dump-state",
          &dump),
      0);
  EXPECT_EQ(testing_support::dumpField(dump, "scene"), "\"SnowWorld\"");
  const auto race = dump.find("\"race\":{");
  ASSERT_NE(race, std::string::npos) << dump.substr(0, 400);
  EXPECT_EQ(testing_support::dumpField(dump, "steps", race), "600");
  EXPECT_NE(testing_support::dumpField(dump, "gap", race), "(no gap)");

  testing_support::writeText(home / "damaged.code", "U1IBNAAAAAHAmZqrrvvq5rAB\n");
  std::string out;
  EXPECT_EQ(testing_support::spudrun(
                home, "--headless --race '" + (home / "damaged.code").string() + "'", &out, true),
            2);
  EXPECT_NE(out.find("the run code is truncated"), std::string::npos) << out;
  EXPECT_EQ(out.find("\"scene\""), std::string::npos) << "nothing ran";
}

TEST(RaceText, GapsAndVerdictsInWholeMetres) {
  struct Gap {
    float metres;
    const char* text;
  };
  for (const Gap& c :
       {Gap{12, "+12 m"}, Gap{-5, "-5 m"}, Gap{0, "+0 m"}, Gap{0.4f, "+0 m"}, Gap{-0.4f, "+0 m"},
        Gap{-0.5f, "-1 m"}, Gap{2.5f, "+3 m"}, Gap{-1234.6f, "-1235 m"}})
    EXPECT_EQ(scenes::gapText(c.metres), c.text) << c.metres;
  struct Verdict {
    float player, ghost;
    const char* text;
  };
  for (const Verdict& c :
       {Verdict{520, 400, "YOU BEAT THE GHOST BY 120 m"}, Verdict{130, 135, "THE GHOST WON BY 5 m"},
        Verdict{300, 300.3f, "A DEAD HEAT!"}, Verdict{300.6f, 300, "YOU BEAT THE GHOST BY 1 m"}})
    EXPECT_EQ(scenes::verdictText(c.player, c.ghost), c.text) << c.player << " " << c.ghost;
  EXPECT_EQ(scenes::raceLink("http://127.0.0.1:8080/", "U1IB"), "http://127.0.0.1:8080/#race=U1IB");
  EXPECT_EQ(scenes::raceLink("https://spud.run/play#old", "AB-_"),
            "https://spud.run/play#race=AB-_");
}
