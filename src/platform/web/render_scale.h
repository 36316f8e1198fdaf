// How densely the world is drawn in a browser: device pixels per CSS pixel, at most two by
// default (a phone's third pixel costs half again the work for little that shows in motion),
// lowered a step when frames run long and raised again when they have room, never below one.
// The interface is drawn at the device's full density whatever this says.
#pragma once

namespace platform::web {

class RenderScale {
 public:
  struct Settings {
    double most = 2;  // device pixels per CSS pixel
    double least = 1;
    double step = 0.25;
    double slowMs = 20;      // an average frame past this is long (below 50 a second)
    double roomMs = 17.5;    // one under it has room (the display's own pace, near 60)
    double windowMs = 500;   // frames averaged for each decision
    double holdMs = 8000;    // after a step down, how long the density that was too much waits
    double longestMs = 100;  // one frame counts at most this (a scene's load is no trend)
  };

  explicit RenderScale(double devicePixelRatio) : RenderScale(devicePixelRatio, Settings{}) {}
  RenderScale(double devicePixelRatio, Settings settings);

  // One frame's interval; true when the density changed.
  bool frame(double intervalMs);
  void setDevicePixelRatio(double ratio);

  double density() const { return density_; }
  // The world's pixels per drawable pixel, for the renderer.
  float scale() const;

 private:
  double most() const;
  double least() const;

  Settings s_;
  double ratio_ = 1;
  double density_ = 1;
  double windowSum_ = 0;
  int windowFrames_ = 0;
  double clockMs_ = 0;
  double tooMuch_ = 0;  // the density that last ran long
  double heldUntilMs_ = 0;
};

}  // namespace platform::web
