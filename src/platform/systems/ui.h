// The interface model: elements laid out on a 1080 x 1920 portrait reference canvas scaled to the
// screen, text labels, images with fills, and buttons bound to operations. A panel is a plain
// object shown or hidden with setActive. Nothing draws here; a front end draws drawList().
//
// Positions are screen pixels with the origin at the bottom left, as the input model has them.
// Elements draw in hierarchy order (a parent before its children, siblings in child order), so
// later ones lie on top; pointer input goes to the topmost.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/mathx.h"
#include "platform/systems/render.h"

namespace platform {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  bool operator==(const Rect&) const = default;
};

class UiSystem;

// Where an element sits, relative to its parent element (the nearest ancestor with a UiRect) or
// the canvas. Anchors are fractions of the parent's rectangle; with both anchors equal, `size`
// is the element's size in canvas units, and with anchors apart (stretched) the element spans
// the anchors' rectangle plus `size`. `offset` moves the pivot from its anchored place; the pivot
// is a fraction of the element's own rectangle.
class UiRect : public Component {
 public:
  UiRect() = default;
  UiRect(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 offset, Vec2 size)
      : anchorMin(anchorMin), anchorMax(anchorMax), pivot(pivot), offset(offset), size(size) {}

  Vec2 anchorMin{0.5f};
  Vec2 anchorMax{0.5f};
  Vec2 pivot{0.5f};
  Vec2 offset{0};
  Vec2 size{100};
  // Pointer presses over this element do not reach buttons beneath it (a modal panel's back).
  bool blocksPointer = false;
  // What lies below shows, and takes the pointer, only inside this rectangle (a scrolling list).
  bool clipsChildren = false;
  // On the root object of an interface tree: a higher order draws later, over the other trees,
  // whatever their age; equal orders draw oldest first. A loading screen kept across scenes
  // sets it.
  int sortOrder = 0;

  // The rectangle inside a parent rectangle, in the parent's units.
  Rect layout(const Rect& parent) const;
  // This element on the screen now, in pixels.
  Rect screenRect() const;
  // The parent element, or null when the canvas is the parent.
  UiRect* parentRect() const;

 protected:
  void onAttach() override;
  void onDetach() override;

 private:
  friend class UiSystem;
  std::uint64_t order_ = 0;
};

// A picture: the part of a texture an image shows. The source rectangle is in pixels with its
// origin at the texture's bottom-left; an empty one means the whole texture.
struct Picture {
  TexturePtr texture;
  Rect source{};

  Picture() = default;
  explicit Picture(TexturePtr t, Rect src = {}) : texture(std::move(t)), source(src) {}
  // u0, v0, u1, v1 of the source inside its texture; (0, 0, 1, 1) for the whole of it.
  Vec4 uvRect() const;
  bool operator==(const Picture& o) const { return texture == o.texture && source == o.source; }
};

enum class FillMethod { None, Horizontal, Radial };

// A coloured rectangle showing a picture (or plain colour without one), optionally only a
// fraction of it: horizontal fills grow from the left, radial ones clockwise from the top.
class Image : public Component {
 public:
  Image() = default;
  explicit Image(std::optional<Picture> picture, Color color = {})
      : picture_(std::move(picture)), color_(color) {}

  const std::optional<Picture>& picture() const { return picture_; }
  void setPicture(std::optional<Picture> p) { picture_ = std::move(p); }
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  // Clamped to 0..1 when set; a NaN counts as empty. Only shown with a fill method.
  float fillAmount() const { return fill_; }
  void setFillAmount(float f);
  FillMethod fillMethod() const { return method_; }
  void setFillMethod(FillMethod m) { method_ = m; }

 protected:
  void onAttach() override;

 private:
  std::optional<Picture> picture_;
  Color color_{};
  float fill_ = 1;
  FillMethod method_ = FillMethod::None;
};

enum class TextAlign {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A label: lines split at '\n', placed in its rectangle by the alignment; no wrapping.
class Text : public Component {
 public:
  Text() = default;
  explicit Text(std::string text, float size = 48, Color color = {},
                TextAlign align = TextAlign::MiddleCenter)
      : text_(std::move(text)), color_(color), size_(size), align_(align) {}

  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  // Line height in canvas units (times UiSystem::scale() for pixels).
  float fontSize() const { return size_; }
  void setFontSize(float s) { size_ = s; }
  TextAlign alignment() const { return align_; }
  void setAlignment(TextAlign a) { align_ = a; }

 protected:
  void onAttach() override;

 private:
  std::string text_;
  Color color_{};
  float size_ = 48;
  TextAlign align_ = TextAlign::MiddleCenter;
};

// Calls its operation when clicked: pressed and released over the same button, with no other
// button or blocking element on top of it at either moment.
class Button : public Component {
 public:
  Button() = default;
  explicit Button(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

  void setOnClick(std::function<void()> fn) { onClick_ = std::move(fn); }
  bool interactable() const { return interactable_; }
  void setInteractable(bool on) { interactable_ = on; }
  // The pointer went down on this button and has not been released yet (for a pressed look).
  bool held() const;
  // Calls the operation now, as a click does.
  void click();

 protected:
  void onAttach() override;

 private:
  std::function<void()> onClick_;
  bool interactable_ = true;
};

enum class CanvasMatch { Expand, Width, Height };

// One element to draw, in order. An element with an image and a text draws the image first.
struct UiDrawItem {
  Rect rect;  // screen pixels
  // Set under a clipping element: only the part inside shows (screen pixels).
  std::optional<Rect> clip;
  const UiRect* element = nullptr;
  const Image* image = nullptr;
  const Text* text = nullptr;
};

// engine.system<UiSystem>(): lays out the canvas, orders the elements and turns pointer input
// into clicks (in afterInput, so operations run before the frame's ticks).
class UiSystem : public System {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  explicit UiSystem(Engine& engine) : engine_(engine) {}

  // Expand (the default) keeps the whole reference canvas on screen; Width and Height fit one
  // side exactly.
  void setMatch(CanvasMatch m) { match_ = m; }
  // Screen pixels per canvas unit.
  float scale() const;
  // The canvas in screen pixels: the whole screen.
  Rect canvasRect() const;

  // Live elements in draw order.
  std::vector<UiRect*> elements();
  std::vector<UiDrawItem> drawList();
  // The topmost live, interactable button under a screen point; null when none, or when a
  // blocking element lies on top of it there. Where no button is under the point, the nearest
  // one whose touch target (below) holds it.
  Button* buttonAt(Vec2 screenPoint);
  // A button drawn smaller than this many screen pixels a side still takes a press within a
  // target of that size around its middle (a phone's front end asks for a finger's 44 CSS px);
  // 0, the default, keeps presses to the drawn rectangle.
  void setMinTouchTarget(float pixels) { minTouchTarget_ = pixels; }
  // Each live, interactable button's touch target, in draw order.
  struct TouchTarget {
    const Button* button;
    Rect rect;
  };
  std::vector<TouchTarget> touchTargets();
  // The screen centre of the first live element (draw order) whose object has that name.
  std::optional<Vec2> locate(const std::string& name);
  const Button* heldButton() const { return pressed_.get(); }
  // The press under way no longer ends in a click (a list took it for a drag).
  void cancelPress() { pressed_.reset(); }

  // Clicks from the player's input all land here, in the input phase of a step: a pointer's
  // release over its button, and a click asked for by a key (queued from a tick, made in the
  // next step's input phase). An observer hears each one first (a run's recorder).
  void queueClick(Button& b) { queued_.emplace_back(&b); }
  void setClickObserver(std::function<void(Button&)> fn) { clickObserver_ = std::move(fn); }
  // A button by its object's name and its place among the live buttons of that name (draw
  // order), and the reverse: how a recorded click finds its button again.
  Button* findButton(const std::string& name, int ordinal);
  int ordinalOf(const Button& b);

  void afterInput() override;

 private:
  // Elements join and leave as they are attached and detached.
  friend class UiRect;
  void add(UiRect& r);
  void remove(UiRect& r);
  struct Placed {
    UiRect* element;
    Rect rect;
    std::optional<Rect> clip;
  };
  // Live elements in draw order with their screen rectangles and clips.
  std::vector<Placed> placed();

  Engine& engine_;
  Rect touchTarget(const Rect& drawn) const;

  CanvasMatch match_ = CanvasMatch::Expand;
  float minTouchTarget_ = 0;
  std::vector<Handle<UiRect>> rects_;
  std::uint64_t nextOrder_ = 1;
  Handle<Button> pressed_;
  std::vector<Handle<Button>> queued_;
  std::function<void(Button&)> clickObserver_;
  void inputClick(Button& b);
};

// For HeadlessRunner::setLocator: the screen centre of the live UI element named `name`.
std::optional<Vec2> locateUiElement(Engine& engine, const std::string& name);

}  // namespace platform
