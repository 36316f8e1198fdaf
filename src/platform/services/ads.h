// The full-screen advertising service.
#pragma once

namespace platform {

class Ads {
 public:
  virtual ~Ads() = default;
  // Returns at once: shows a loaded ad over the game, else asks for one and shows nothing.
  virtual void showFullScreen() = 0;
  // Advances loading and display by real (unscaled) seconds; the engine calls it every frame.
  virtual void update(float dt) = 0;
};

// Desktop stand-in: an ad "loads" a little after each request (the first one at start, the next
// after each close) and shows as a house-ad panel that the player closes, or that closes itself.
// The UI draws the panel from shown() and timeLeft() and calls close().
class HouseAds final : public Ads {
 public:
  static constexpr float kLoadSeconds = 1.0f;
  static constexpr float kShowSeconds = 5.0f;

  HouseAds() { request(); }

  void showFullScreen() override;
  void update(float dt) override;
  void close();

  bool loaded() const { return loaded_; }
  bool loading() const { return loading_; }
  bool shown() const { return shown_; }
  // Seconds until the panel closes itself; 0 while not shown.
  float timeLeft() const { return shown_ ? timeLeft_ : 0.0f; }
  int requests() const { return requests_; }
  int shows() const { return shows_; }

 private:
  void request();

  bool loaded_ = false;
  bool loading_ = false;
  bool shown_ = false;
  float loadLeft_ = 0;
  float timeLeft_ = 0;
  int requests_ = 0;
  int shows_ = 0;
};

// Test double: the test decides whether an ad is loaded.
class FakeAds final : public Ads {
 public:
  void showFullScreen() override;
  void update(float) override {}

  bool loaded = false;
  int shows = 0;
  int requests = 0;
};

}  // namespace platform
