// The menu scene in an engine of its own, for the window benchmarks: the progress store in
// memory with a player's coins and levels, stepped at 60 frames a second, its panels opened the
// way a player opens them (taps on the buttons, the back key). Whether a frame is drawn is the
// caller's: it attaches a renderer to the engine's render hook or leaves it unattached.
#pragma once

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"

namespace bench {

struct MenuScreen {
  // The menu's panels a benchmark can open; Main is the menu as it starts.
  enum class Panel { Main, Store, Settings, Quit, Runners, Missions, Gift, Loading };
  static constexpr Panel kPanels[] = {Panel::Main, Panel::Store,   Panel::Settings,
                                      Panel::Quit, Panel::Runners, Panel::Missions,
                                      Panel::Gift, Panel::Loading};
  static const char* name(Panel p);

  platform::Engine engine;
  platform::HeadlessRunner runner;

  // The menu loaded at a phone screen of `width` x `height`; its frames are not drawn unless a
  // renderer is attached.
  MenuScreen(int width, int height);

  // Opens `panel` from the menu as it starts and lets the daily gift's panel come and go first
  // (it shows from the third second to the seventh), except for the gift itself. False with the
  // reason when a button is missing or the panel does not show.
  bool open(Panel panel, std::string& error);
};

}  // namespace bench
