// The sound manager's fixture: named groups with short tones, a music source and three more
// sources; the progress store in memory. Needs nothing of the run core.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/audios_manager.h"
#include "platform/core/engine.h"
#include "platform/systems/audio.h"
#include "support/basics.h"

namespace fixtures {

// --- The sound manager

// Group names in list order; "Cop" sits fifth, as the scenes place it.
inline std::vector<std::string> soundNames() {
  return {"Swipe", "Hit", "Jump", "Zomb", "Cop", "Coin", "Power", "Item", "Life", "Push"};
}

inline std::shared_ptr<const platform::AudioClip> tone(const std::string& name) {
  return std::make_shared<platform::AudioClip>(name, 1, std::vector<float>(441, 0.25f));
}

struct SoundOptions {
  bool isMainMenu = false;
  std::vector<std::string> groups = soundNames();
};

// A manager whose group clips are named "<sound>.wav", with a music source and three extra
// sources, all playing.
inline audio::AudiosManager& soundManager(platform::Engine& e, SoundOptions o = {}) {
  auto& music = e.createObject("Music");
  auto& bg = music.addComponent<platform::AudioSource>(tone("music.wav"));
  bg.setLoop(true);
  bg.setPlayOnCreation(true);
  auto& m = music.addComponent<audio::AudiosManager>();
  m.isMainMenu = o.isMainMenu;
  m.sourcebg = bg;
  for (const auto& name : o.groups) m.musicClips.push_back({tone(name + ".wav"), name, 0.75f});
  platform::Handle<platform::AudioSource>* extras[] = {&m.rate1, &m.rate2, &m.rate3};
  for (int i = 0; i < 3; ++i) {
    auto& src = e.createObject("Ambient" + std::to_string(i))
                    .addComponent<platform::AudioSource>(tone("ambient.wav"));
    *extras[i] = src;
  }
  return m;
}

}  // namespace fixtures
