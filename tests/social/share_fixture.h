// A Share in a scene of its own on a headless engine at 60 frames a second, over files in memory,
// a phone that remembers what it was asked and a screen capture that notes when it was read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/headless/headless.h"
#include "platform/services/capture.h"
#include "platform/services/files.h"
#include "platform/services/phone.h"
#include "social/share.h"

namespace social_test {

// Notes whether the frame has been drawn: set in the render phase, cleared as the next begins.
struct DrawMark : platform::System {
  explicit DrawMark(platform::Engine&) {}
  void afterInput() override { drawn = false; }
  void render() override { drawn = true; }
  bool drawn = false;
};

// A picture of one colour; each read notes its frame and whether that frame was drawn by then.
struct NotingCapture : platform::ScreenCapture {
  struct Read {
    std::uint64_t frame;
    bool afterDrawing;
  };
  explicit NotingCapture(platform::Engine& e) : engine(e) {}
  platform::RgbaImage readScreen() override {
    reads.push_back({engine.frame(), engine.system<DrawMark>().drawn});
    return platform::RgbaImage(width, height, colour);
  }
  platform::Engine& engine;
  int width = 54, height = 96;
  std::array<std::uint8_t, 4> colour{200, 40, 40, 255};
  std::vector<Read> reads;
};

struct ShareWorld {
  platform::Engine engine{{.seed = 1, .logToStderr = false}};
  platform::HeadlessRunner runner{engine, 1.0f / 60.0f, 540, 960};
  platform::Files* files = nullptr;
  platform::FakePhone* phone = nullptr;
  NotingCapture* capture = nullptr;
  social::Share* share = nullptr;
  std::vector<platform::ShareRequest> sheets;

  explicit ShareWorld(
      std::unique_ptr<platform::Files> f = std::make_unique<platform::MemoryFiles>("/data")) {
    engine.system<DrawMark>();
    files = &engine.services().set<platform::Files>(std::move(f));
    auto p = std::make_unique<platform::FakePhone>();
    phone = p.get();
    engine.services().set<platform::Phone>(std::move(p));
    auto c = std::make_unique<NotingCapture>(engine);
    capture = c.get();
    engine.services().set<platform::ScreenCapture>(std::move(c));
    engine.scenes().registerSimple("S", [this](platform::Engine& e) {
      share = &e.createObject("Share").addComponent<social::Share>();
      share->title = "Spud Run";
      share->bodyText = "Join";
      share->urlText = "https://example.org/spudrun";
      share->showSheet = [this](const platform::ShareRequest& r) { sheets.push_back(r); };
    });
    engine.scenes().load("S");
    runner.step();
  }

  void run(int frames) { runner.run(static_cast<std::uint64_t>(frames)); }
  std::uint64_t frame() const { return engine.frame(); }
  std::string screenshotFile() const { return (files->dataDir() / "_screenshot.png").string(); }
  int logged(std::string_view fragment) {
    const auto& lines = engine.log().lines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(fragment) != std::string::npos;
    }));
  }
};

}  // namespace social_test
