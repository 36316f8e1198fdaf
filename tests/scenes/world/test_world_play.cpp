// The world scene's parts working together: the HUD's buttons, the save-me that clears the
// obstacle the runner died at, the magnet volume that brings side coins to the runner's trigger,
// the reveal volume that starts coin spins and hides paid items, the sound list, the music that
// follows the run, and the mammoth.
#include <gtest/gtest.h>

#include "audio/audios_manager.h"
#include "platform/systems/animation.h"
#include "platform/systems/audio.h"
#include "platform/systems/physics.h"
#include "platform/systems/ui.h"
#include "run/anim_pl.h"
#include "run/camera_shake.h"
#include "run/run_input.h"
#include "scenes/world/segment_plan.h"
#include "scenes/world_fixture.h"
#include "social/achievements.h"
#include "track/generation.h"

using scenes_test::WorldRun;

namespace {

platform::GameObject& coinAt(WorldRun& w, platform::Vec3 at) {
  auto& c = w.engine.createObject("Coin");
  c.setTag("Coin");
  c.transform().setPosition(at);
  c.addComponent<platform::Collider>(platform::Vec3(0), platform::Vec3(0.8f, 0.8f, 0.4f), true);
  return c;
}

// A FarmWorld run with `potatoes` in store and no zombie, stopped where the runner hits the
// block in its lane and the save-me panel has had five frames to come up.
void dieAtTheBlock(WorldRun& w, int potatoes) {
  w.store->setInt("Potatos", potatoes);
  w.hud().GetPotato();
  w.rs().zombieFollow = false;
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return w.rs().iDie || w.at().z >= 60; }, 1200,
      "the runner to reach the block"));
  ASSERT_TRUE(w.rs().iDie) << "ran past the block";
  w.run(5);
}

}  // namespace

TEST(WorldPlay, PauseAndContinueButtons) {
  WorldRun w("FarmWorld");
  w.script("20 tap PauseButton\n40 tap ContinueButton\n");
  w.run(25);
  EXPECT_TRUE(w.rs().pause);
  EXPECT_EQ(w.engine.time().timeScale(), 0);
  EXPECT_TRUE(w.engine.find("PausePanel"));
  const float z = w.at().z;
  w.run(10);
  EXPECT_EQ(w.at().z, z);
  w.run(10);
  EXPECT_FALSE(w.rs().pause);
  EXPECT_EQ(w.engine.find("PausePanel"), nullptr);
  w.run(5);
  EXPECT_GT(w.at().z, z);
}

TEST(WorldPlay, SaveMeSpendsAPotatoAndClearsTheObstacleAhead) {
  WorldRun w("FarmWorld", {"BlockMiddle"});
  ASSERT_NO_FATAL_FAILURE(dieAtTheBlock(w, 2));
  ASSERT_NE(w.engine.find("SaveLifePanel"), nullptr);
  w.script(std::to_string(w.engine.frame() + 2) + " tap SaveButton\n");
  w.run(3);
  EXPECT_EQ(w.store->getInt("Potatos"), 1);
  EXPECT_FALSE(w.rs().iDie);
  EXPECT_TRUE(w.rs().SaveMe);
  // The shield phase hides the block it died at; the run goes on past it.
  const float z = w.at().z;
  w.run(120);
  EXPECT_FALSE(w.rs().iDie);
  EXPECT_GT(w.at().z, z + 5);
}

TEST(WorldPlay, SideLaneCoinsComeToTheRunnerOnlyWhileTheMagnetRuns) {
  for (bool magnet : {true, false}) {
    SCOPED_TRACE(magnet ? "with the magnet" : "without the magnet");
    WorldRun w("FarmWorld");
    w.rs().iMagnet = magnet;
    w.rs().magnetTime = 100;
    platform::Handle<platform::GameObject> left = coinAt(w, {-2, 0.9f, 12});
    platform::Handle<platform::GameObject> right = coinAt(w, {2, 0.9f, 14});
    const int before = w.rs().coin;
    ASSERT_TRUE(w.runTo(20));
    // Picked up by the runner's own trigger (and counted), not just pulled.
    EXPECT_EQ(!left, magnet);
    EXPECT_EQ(!right, magnet);
    if (magnet) {
      EXPECT_GE(w.rs().coin, before + 2);
    }
    EXPECT_NEAR(w.at().x, 0, 1e-3f) << "the runner stays in its lane";
  }
}

TEST(WorldPlay, CoinsSpinAndPaidItemsVanishBeforeTheRunnerSeesThemClose) {
  WorldRun w("FarmWorld");
  w.store->setInt("sw", 1);  // the sword mission is paid
  auto& coin = coinAt(w, {0, 0.9f, 40});
  auto& player = coin.addComponent<platform::ClipPlayer>();
  player.addClip(
      std::make_shared<platform::AnimationClip>("CoinSpin", 1.0f, platform::WrapMode::Loop));
  auto& sword = w.engine.createObject("Sword");
  sword.setTag("Sword");
  sword.transform().setPosition({2, 0.9f, 40});
  sword.addComponent<platform::Collider>(platform::Vec3(0), platform::Vec3(0.9f), true);
  auto& bow = w.engine.createObject("Bow");
  bow.setTag("Bow");
  bow.transform().setPosition({-2, 0.9f, 40});
  bow.addComponent<platform::Collider>(platform::Vec3(0), platform::Vec3(0.9f), true);
  ASSERT_TRUE(w.runTo(15));
  EXPECT_TRUE(player.isPlaying("CoinSpin"));
  EXPECT_FALSE(sword.activeSelf());
  EXPECT_TRUE(bow.activeSelf());
}

TEST(WorldPlay, SoundListHasTheNamedSoundsWithCopFifth) {
  WorldRun w("FarmWorld");
  auto* m = audio::AudiosManager::instance(w.engine);
  ASSERT_NE(m, nullptr);
  for (const char* name :
       {"Swipe", "Hit", "Jump", "Zomb", "Coin", "Power", "Item", "Life", "Push", "Cop"})
    EXPECT_LT(m->FindSound(name), static_cast<int>(m->musicClips.size())) << name;
  EXPECT_EQ(m->FindSound("Cop"), 4);
  EXPECT_TRUE(m->sourcebg && m->sourcebg->loop());
  EXPECT_TRUE(m->rate1 && m->rate2 && m->rate3);
}

TEST(WorldPlay, WithTheSoundOnACoinPlaysItsClip) {
  WorldRun w("FarmWorld");
  w.store->setInt("Mute", 1);
  // The switch is read at the first frame: start the world again with it stored.
  w.engine.scenes().load("FarmWorld");
  w.run(2);
  // Only this coin: the track's own lines are taken away.
  for (platform::GameObject* c : w.engine.findAllWithTag("Coin")) c->setActive(false);
  coinAt(w, {0, 0.9f, 10});
  auto& sounds = w.engine.system<platform::AudioSystem>();
  const std::size_t before = sounds.startedCount("Coin");
  ASSERT_TRUE(w.runTo(12));
  EXPECT_EQ(sounds.startedCount("Coin"), before + 1);
}

TEST(WorldPlay, TheRunnersDeathMutesTheMusicAndASaveMeBringsItBack) {
  WorldRun w("FarmWorld");
  w.store->setInt("Mute", 1);
  w.engine.scenes().load("FarmWorld");
  w.run(2);
  auto& music = *audio::AudiosManager::instance(w.engine)->sourcebg;
  ASSERT_FALSE(music.mute());
  w.rs().iDie = true;
  w.run(1);
  EXPECT_TRUE(music.mute());
  w.rs().iDie = false;
  w.rs().SaveMe = true;
  w.run(1);
  EXPECT_FALSE(music.mute());
}

TEST(WorldPlay, PassingTheMammothPlaysItsClipAndShakesTheCamera) {
  WorldRun w("FarmWorld");
  auto& g = *w.engine.find("Track")->getComponent<track::Generation>();
  // The building segment that carries the mammoth, placed ahead of the runner.
  const platform::Prefab* withMammoth = nullptr;
  for (const auto& p : g.buildPrefs)
    if (p.name() == "Buildings1") withMammoth = &p;
  ASSERT_NE(withMammoth, nullptr);
  auto& b = w.engine.instantiate(*withMammoth, {0, 0, 20}, platform::Quat(1, 0, 0, 0));
  auto* prop = b.getComponentInChildren<run::AnimPl>();
  ASSERT_NE(prop, nullptr);
  auto* clips = prop->obj->getComponent<platform::ClipPlayer>();
  ASSERT_NE(clips, nullptr);
  EXPECT_EQ(clips->defaultClipName(), "Mamont");
  EXPECT_FALSE(clips->isPlaying("Mamont"));
  w.rs().zombieFollow = false;
  ASSERT_TRUE(w.runTo(prop->transform().position().z + 0.5f));
  EXPECT_TRUE(clips->isPlaying("Mamont"));
  w.run(60);
  EXPECT_LT(run::CameraShake::shared(w.engine).percentComplete, 1.0f);
}

// The achievements a game over counts come from the run itself: a save-me taken unlocks the
// savior at the game over that follows (not at the save-me), once, named for the games service.
TEST(WorldPlay, AGameOverAfterASaveMeUnlocksTheSavior) {
  WorldRun w("FarmWorld", {"BlockMiddle"});
  ASSERT_NO_FATAL_FAILURE(dieAtTheBlock(w, 1));
  w.script(std::to_string(w.engine.frame() + 2) + " tap SaveButton\n");
  w.run(3);
  ASSERT_TRUE(w.rs().SaveMe);
  EXPECT_TRUE(social::lastUnlocked(w.engine).names.empty()) << "not at the save-me itself";
  w.run(120);
  w.rs().iDie = true;
  ASSERT_TRUE(testing_support::runUntil(
      w.runner, [&] { return run::runInput(w.engine).over; }, 60, "the game over"));
  EXPECT_EQ(social::lastUnlocked(w.engine).names, std::vector<std::string>{"savior"});
  EXPECT_EQ(w.store->getString("Achievements"), "savior");
  EXPECT_EQ(w.store->getInt("SaveMes"), 1);
  EXPECT_EQ(w.store->getString("RunsDay").size(), 10u);
  EXPECT_EQ(w.store->getInt("RunsToday"), 1);
}
