// A scrolling list: its object is the frame, which clips the rows; `content` holds the rows in a
// VerticalList. A drag that starts on the frame or on one of its rows scrolls it (and is then no
// tap on a row), a flick keeps it going for a moment, the mouse wheel scrolls it on a desktop.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class ScrollList : public platform::Behaviour {
 public:
  explicit ScrollList(platform::GameObject* content) : content(content) {}

  platform::Handle<platform::GameObject> content;
  // Canvas units one wheel notch scrolls.
  float wheelStep = 160;
  // Canvas units a press must travel before it is a drag, not a tap.
  float dragThreshold = 24;

  // How far the rows are scrolled up, in canvas units: 0 shows the first row at the top.
  float scroll() const { return scroll_; }
  void setScroll(float s);
  float maxScroll() const;
  // Scrolls as little as it takes to show row `index` whole.
  void scrollToRow(int index);
  bool dragging() const { return dragging_; }

  void onTick() override;

 private:
  bool pointerIsOurs() const;
  void drag();
  void fling(float dt);
  void wheel();
  void apply();

  float scroll_ = 0;
  float velocity_ = 0;  // canvas units a second, after a flick
  bool tracking_ = false;
  bool dragging_ = false;
  platform::Vec2 pressAt_{0};
  float pressScroll_ = 0;
  float lastScroll_ = 0;
};

}  // namespace scenes
