// A daily gift on bare objects (gift text, gift panel), a fixed clock, the progress store in
// memory and a sound manager that logs requests. Each visit loads the scene anew.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "audio/audios_manager.h"
#include "audio/sound_requests.h"
#include "flow/daily_gift.h"
#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/clock.h"
#include "platform/services/service_pump.h"
#include "platform/systems/ui.h"
#include "support/basics.h"

namespace fixtures {

struct GiftScene {
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::HeadlessRunner runner{engine, 1.0f / 60.0f};
  persistence::ProgressStore& store = installProgress(engine);
  platform::FixedClock& clock;
  platform::Handle<flow::DailyGift> gift;
  // Set before a visit: the gift's switches, and more objects built before it.
  bool online = false;
  std::string url;
  std::function<void(platform::Engine&)> before;

  explicit GiftScene(const std::string& locale = "en_US")
      : clock(static_cast<platform::FixedClock&>(engine.services().set<platform::Clock>(
            std::make_unique<platform::FixedClock>(platform::DateTime{}, locale)))) {
    engine.system<platform::ServicePump>();  // polls the HTTP service every frame
    engine.scenes().registerSimple("Gift", [this](platform::Engine& e) {
      e.createObject("Sound").addComponent<audio::AudiosManager>();
      if (before) before(e);
      auto& o = e.createObject("Gift");
      auto& panel = e.createObject("GiftPanel", &o);
      auto& text = e.createObject("GiftText", &panel).addComponent<platform::Text>("-");
      // Objects wake once the scene is built, so the switches are set before the creation hook.
      auto& g = o.addComponent<flow::DailyGift>();
      g.UseOnlineTime = online;
      if (!url.empty()) g.OnlineTimeUrl = url;
      g.giftText = text;
      g.giftProgress = panel;
      gift = g;
    });
  }

  // Opens the scene at that local time and runs its first frame.
  void visit(const platform::DateTime& at) {
    clock.set(at);
    engine.scenes().load("Gift");
    runner.step();
  }
  void seconds(double s) { runner.run(static_cast<std::uint64_t>(s * 60 + 0.5)); }
  bool panelShown() const { return gift->giftProgress->activeSelf(); }
  std::string text() const { return gift->giftText->text(); }
  int pushes() {
    int n = 0;
    for (auto& s : audio::soundRequests(engine).entries) n += s.name == "Push" ? 1 : 0;
    return n;
  }
};

}  // namespace fixtures
