// The widgets every panel is built from (the HUD, the menus, store and shop rows, mission rows,
// the gift panel, the share sheet), so every screen shares one look and one button behaviour.
// Anchors and pivots are fractions of the parent element; offsets and sizes are canvas units of
// the 1080 x 1920 portrait reference.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "assets/pictures.h"
#include "platform/core/engine.h"
#include "platform/systems/ui.h"

namespace scenes {

class FocusNavigator;
class ScrollList;

namespace colour {
inline constexpr platform::Color Clear{0, 0, 0, 0};
inline constexpr platform::Color White{1, 1, 1, 1};
inline constexpr platform::Color Gold{1, 0.85f, 0.25f, 1};
inline constexpr platform::Color Ink{0.1f, 0.07f, 0.16f, 1};  // text shadows, outlines
// The run's panels and buttons.
inline constexpr platform::Color Panel{0.08f, 0.1f, 0.18f, 0.82f};
inline constexpr platform::Color Shade{0, 0, 0, 0.55f};
inline constexpr platform::Color Button{0.98f, 0.72f, 0.12f, 1};
inline constexpr platform::Color ButtonAlt{0.25f, 0.6f, 0.95f, 1};
// The menus' windows and big buttons.
inline constexpr platform::Color Window{0.2f, 0.16f, 0.42f, 1};
inline constexpr platform::Color WindowRim{0.98f, 0.78f, 0.2f, 1};
inline constexpr platform::Color Row{0.3f, 0.25f, 0.56f, 1};
inline constexpr platform::Color Green{0.3f, 0.8f, 0.25f, 1};
inline constexpr platform::Color Blue{0.2f, 0.58f, 0.98f, 1};
inline constexpr platform::Color Orange{1, 0.56f, 0.12f, 1};
inline constexpr platform::Color Red{0.93f, 0.25f, 0.3f, 1};
inline constexpr platform::Color Purple{0.62f, 0.36f, 0.9f, 1};
inline constexpr platform::Color Grey{0.55f, 0.55f, 0.62f, 1};
}  // namespace colour

// A colour made darker (factor below 1) or lighter, alpha kept.
platform::Color shaded(platform::Color c, float factor);

// A pill: a rounded label with an icon at its left end (the coin total).
struct Pill {
  platform::GameObject* root = nullptr;
  platform::Text* text = nullptr;
};

// A modal window over a shade that keeps the pointer from what lies beneath.
struct Modal {
  platform::GameObject* root = nullptr;    // the shade; shown and hidden as the panel
  platform::GameObject* window = nullptr;  // the framed window
  platform::GameObject* body = nullptr;    // below the title: the caller's content goes here
  platform::GameObject* close = nullptr;   // the round close button at the top right, if any
};

// A scrolling column of rows: add rows under `content`; the frame clips them.
struct Scroll {
  platform::GameObject* frame = nullptr;
  platform::GameObject* content = nullptr;
  ScrollList* list = nullptr;
};

class UiKit {
 public:
  using Color = platform::Color;
  using GameObject = platform::GameObject;
  using Vec2 = platform::Vec2;
  using Click = std::function<void()>;

  UiKit(platform::Engine& engine, std::shared_ptr<const assets::IconSheet> icons);

  platform::Engine& engine() const { return engine_; }
  const assets::IconSheet& icons() const { return *icons_; }
  platform::Picture picture(std::string_view name) const { return icons_->picture(name); }
  // Plain white from the icon sheet: a flat rectangle that shares the rounded pieces' draw call.
  platform::Picture solid() const;

  // --- Plain pieces
  GameObject& element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                      Vec2 size, Vec2 pivot = Vec2(0.5f)) const;
  // A rectangle stretched over its parent; `blocks` keeps the pointer from what lies beneath.
  GameObject& fill(const std::string& name, GameObject* parent, Color color, bool blocks) const;
  platform::Text& label(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                        Vec2 size, const std::string& text, float fontSize,
                        platform::TextAlign align = platform::TextAlign::MiddleCenter,
                        Color color = colour::White) const;
  // A label over a dark copy of itself a little lower: readable on any background.
  platform::Text& shadowLabel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                              Vec2 size, const std::string& text, float fontSize,
                              platform::TextAlign align = platform::TextAlign::MiddleCenter,
                              Color color = colour::White) const;
  platform::Image& icon(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                        float size, const platform::Picture& pic) const;
  // A flat button: a coloured rectangle with an optional icon and caption (the run's buttons).
  GameObject& button(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                     Vec2 size, Color color, const std::string& caption, Click onClick,
                     std::optional<platform::Picture> pic = std::nullopt) const;

  // --- Rounded pieces
  // A rectangle with rounded corners of `radius` (cut down to half the shorter side).
  GameObject& rounded(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                      Vec2 size, Color color, float radius, Vec2 pivot = Vec2(0.5f)) const;
  // The same, stretched over its parent, inset by `inset` on every side.
  GameObject& roundedFill(const std::string& name, GameObject* parent, Vec2 parentSize, Color color,
                          float radius, float inset = 0) const;
  // Sets the colour of a rounded piece made above.
  static void tint(GameObject& rounded, Color color);

  // A big game button: a rounded face on a darker lip, a glossy top, an icon and a caption;
  // pressed, the face sinks onto the lip. With no caption the icon is centred.
  GameObject& bigButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                        Vec2 size, Color color, const std::string& caption, Click onClick,
                        std::optional<platform::Picture> pic = std::nullopt,
                        float fontSize = 0) const;
  // The caption label of a big button made above, for buttons whose text changes.
  static platform::Text* caption(GameObject& bigButton);
  // Gives a big button made above another colour (a switch showing its state).
  static void recolour(GameObject& bigButton, Color color);

  Pill pill(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset, Vec2 size,
            const platform::Picture& pic, const std::string& text) const;

  // A window of `size` in the middle of the screen, titled, over a shade that blocks the
  // pointer. The close button is named `closeName` and calls `onClose`; with no name, none.
  Modal modal(const std::string& name, GameObject* parent, Vec2 size, const std::string& title,
              const std::string& closeName, Click onClose) const;

  // A list `size` big whose rows, `rowPitch` apart, scroll by dragging and by the wheel.
  Scroll scrollList(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 offset,
                    Vec2 size, float rowPitch) const;

  // Keyboard and gamepad focus for a screen, with its ring drawn over every panel.
  FocusNavigator& focusNavigator(const std::string& name) const;

 private:
  platform::Engine& engine_;
  std::shared_ptr<const assets::IconSheet> icons_;
};

}  // namespace scenes
