// RACE on a row of the world board: the row's run fetched from the games service (a test double
// here) and raced, its world loading with the run's ghost; a run the service cannot give, or a
// code that cannot be raced, says so in the window and leaves the menu as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/race.h"
#include "app/replay.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/services/http.h"
#include "platform/systems/ui.h"
#include "record/recorder.h"
#include "record/run_record.h"
#include "social/online.h"
#include "support/run_until.h"

namespace {

const std::string kServer = "http://svc.test";

// A short run of no input in the farm: a ghost to race.
std::string farmCode() {
  // The seed, world and character set here are what the race has to reproduce: the test below
  // looks for FarmWorld and for character 3 in the dump. With no inputs recorded, the ghost just
  // runs its 240 steps.
  record::RunRecord r;
  r.seed = 5;
  r.world = "FarmWorld";
  r.start.character = 3;
  r.steps = 240;
  return record::toCode(r);
}

// Members are built in the order declared and destroyed in reverse, so the engine exists before
// the fake HTTP service is put into it and outlives the recorder that was made from it.
struct Menu {
  std::unique_ptr<platform::Engine> engine = app::replayEngine(9);
  // The cast is sound because the object handed over on the next line is a FakeHttp; the reference
  // lets a test script answers and read back the requests.
  platform::FakeHttp& http = static_cast<platform::FakeHttp&>(
      engine->services().set<platform::Http>(std::make_unique<platform::FakeHttp>()));
  std::unique_ptr<record::RunRecorder> recorder;

  // The status and body given apply only to the run's own address; the board always answers 200
  // with one row whose run is 5. Both answers are in place before the menu loads and takes its
  // first steps.
  explicit Menu(int status, const std::string& runAnswer) {
    app::enableRaces(*engine, std::nullopt);
    recorder = app::recordRuns(*engine, std::nullopt);
    persistence::progress(*engine).setString(persistence::keys::PlayerName, "Bob");
    engine->system<social::OnlineClient>().configure(kServer);
    http.answer(kServer + "/v1/leaders?limit=100", 200,
                R"({"leaders":[{"rank":1,"name":"ALICE","score":900,"world":"FarmWorld",)"
                R"("date":"2027-01-02","run":"5"}]})");
    http.answer(kServer + "/v1/runs/5", status, runAnswer);
    engine->scenes().load("menu");
    step(3);
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine->step();
  }
  // False for a button that is missing or hidden, so a caller's ASSERT_TRUE stops at the step that
  // failed. The click is only queued, and the two steps let the engine act on it.
  bool click(const std::string& name) {
    auto& ui = engine->system<platform::UiSystem>();
    platform::Button* b = ui.findButton(name, 0);
    if (!b || !b->gameObject().activeInHierarchy()) return false;
    ui.queueClick(*b);
    step(2);
    return true;
  }
  std::string status() {
    const platform::GameObject* o = engine->find("WorldStatusFace");
    return o ? o->getComponent<platform::Text>()->text() : std::string();
  }
};

}  // namespace

TEST(WorldBoardRace, RaceFetchesTheRowsRunAndRacesIt) {
  Menu m(200, R"({"code":")" + farmCode() + R"("})");
  ASSERT_TRUE(m.click("LeadersButton"));
  ASSERT_TRUE(m.click("LeadersWorldTab"));
  ASSERT_TRUE(testing_support::runUntil([&] { m.step(); },
                                        [&] { return m.engine->find("WorldRow1") != nullptr; }, 30,
                                        "the board's row"));
  ASSERT_TRUE(m.click("WorldRow1Race"));
  ASSERT_TRUE(testing_support::runUntil(
      [&] { m.step(); }, [&] { return m.engine->scenes().activeName() == "FarmWorld"; }, 60,
      "the row's world"));
  m.step(5);
  // The dump is kept in a local because the race pointer refers into it.
  const platform::Json dump = m.engine->dumpState();
  const platform::Json* race = dump.get("race");
  ASSERT_NE(race, nullptr) << "a race runs";
  EXPECT_EQ(race->get("character")->number(), 3) << "the ghost in the run's own character";
  // The row's run number became the path, and nothing was requested after it.
  EXPECT_EQ(m.http.requested().back(), kServer + "/v1/runs/5");
}

TEST(WorldBoardRace, ARunThatCannotBeHadOrRacedSaysSoAndTheMenuStays) {
  struct Case {
    const char* name;
    int status;
    std::string answer;
    const char* said;
  } cases[] = {
      {"no such run", 404, R"({"error":"no such run"})", "THAT RUN CANNOT BE HAD NOW"},
      {"a damaged code", 200, R"({"code":"AAAA"})", "THAT RUN CANNOT BE RACED"},
  };
  // One case fails at the fetch, the other after a good answer whose code does not decode. Each
  // gets a new Menu, so no message carries over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Menu m(c.status, c.answer);
    ASSERT_TRUE(m.click("LeadersButton"));
    ASSERT_TRUE(m.click("LeadersWorldTab"));
    ASSERT_TRUE(testing_support::runUntil([&] { m.step(); },
                                          [&] { return m.engine->find("WorldRow1") != nullptr; },
                                          30, "the board's row"));
    ASSERT_TRUE(m.click("WorldRow1Race"));
    m.step(5);
    EXPECT_EQ(m.status(), c.said);
    EXPECT_EQ(m.engine->scenes().activeName(), "menu");
    EXPECT_EQ(m.engine->dumpState().get("race"), nullptr);
  }
}
