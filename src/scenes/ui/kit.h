// The widgets every panel is built from (the HUD, the menus, store and shop rows, mission rows,
// the gift panel, the share sheet), so every screen shares one look and one button behaviour.
// Anchors and pivots are fractions of the parent element; offsets and sizes are canvas units of
// the 1080 x 1920 portrait reference. A widget's place and looks are named at the call:
//   ui.label("CoinText", &bar, {.anchor = {0, 1}, .offset = {250, -60}, .size = {260, 90}}, "0",
//            {.size = 72, .align = TextAlign::MiddleLeft, .color = colour::Gold});
#pragma once

#include <cstddef>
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

// Where an element sits: `anchor` is the point of the parent it hangs from and `pivot` the point
// of the element put there (fractions of each, from the bottom left), moved by `offset`.
struct Place {
  platform::Vec2 anchor{0.5f};
  platform::Vec2 offset{0};
  platform::Vec2 size{0};
  platform::Vec2 pivot{0.5f};
};

// How a label's text reads: its size in canvas units, its alignment in the box, its colour.
struct TextStyle {
  float size = 0;
  platform::TextAlign align = platform::TextAlign::MiddleCenter;
  platform::Color color = colour::White;
  // A shadowed label's numbers: one longer than this many characters shows short (12.3K); 0,
  // as written.
  std::size_t numberRoom = 0;
};

// A button's face: its colour, caption and icon (with no caption the icon is centred), and for a
// big button the caption's size (0: fitted to the face).
struct ButtonFace {
  platform::Color color = colour::Button;
  std::string caption{};
  std::optional<platform::Picture> icon{};
  float fontSize = 0;
};

// A modal window: its size and title, and its round close button's name and click (with no name,
// no button).
struct ModalDef {
  platform::Vec2 size{0};
  std::string title{};
  std::string closeName{};
  std::function<void()> onClose{};
};

// A pill's extras: the names of its icon and label when they are the system's own (else the
// pill's name with "Icon" and "Text"), its text colour, and the room its number has (TextStyle).
struct PillLook {
  std::string iconName{};
  std::string textName{};
  platform::Color textColor = colour::Gold;
  std::size_t numberRoom = 0;
};

// A pill: a rounded label with an icon on a dark badge at its left end (the coin total), so the
// icon reads over a white sky as over the night.
struct Pill {
  platform::GameObject* root = nullptr;
  platform::Text* text = nullptr;
};

// A framed window with its title on a ribbon across the top edge. The window is named `name`; its
// parts are `parts` followed by "Inner", "Ribbon", "Title" and "Body".
struct FrameDef {
  std::string name{};
  std::string parts{};
  Place place{};
  std::string title{};
  platform::Color ribbon = colour::Orange;
};

struct Framed {
  platform::GameObject* window = nullptr;
  platform::GameObject* body = nullptr;  // below the ribbon: the caller's content goes here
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
  // The root of a scene's interface: an element stretched over the whole screen.
  GameObject& canvas(const std::string& name) const;
  GameObject& element(const std::string& name, GameObject* parent, const Place& place) const;
  // An element over its parent, clear of the screen's safe insets: a screen's bars and corner
  // pills go in it.
  GameObject& safeArea(const std::string& name, GameObject* parent) const;
  // A rectangle stretched over its parent; `blocks` keeps the pointer from what lies beneath.
  GameObject& fill(const std::string& name, GameObject* parent, Color color, bool blocks) const;
  platform::Text& label(const std::string& name, GameObject* parent, const Place& place,
                        const std::string& text, const TextStyle& style) const;
  // A label over a dark copy of itself a little lower: readable on any background.
  platform::Text& shadowLabel(const std::string& name, GameObject* parent, const Place& place,
                              const std::string& text, const TextStyle& style) const;
  platform::Image& icon(const std::string& name, GameObject* parent, const Place& place,
                        const platform::Picture& pic) const;
  // A flat button: a coloured rectangle with an optional icon and caption (the run's buttons).
  GameObject& button(const std::string& name, GameObject* parent, const Place& place,
                     const ButtonFace& face, Click onClick) const;

  // --- Rounded pieces
  // A rectangle with rounded corners of `radius` (cut down to half the shorter side).
  GameObject& rounded(const std::string& name, GameObject* parent, const Place& place, Color color,
                      float radius) const;
  // The same, stretched over its parent, inset by `inset` on every side.
  GameObject& roundedFill(const std::string& name, GameObject* parent, Vec2 parentSize, Color color,
                          float radius, float inset = 0) const;
  // Sets the colour of a rounded piece made above.
  static void tint(GameObject& rounded, Color color);

  // A big game button: a rounded face on a darker lip, a glossy top, an icon and a caption;
  // pressed, the face sinks onto the lip.
  GameObject& bigButton(const std::string& name, GameObject* parent, const Place& place,
                        const ButtonFace& face, Click onClick) const;
  // The caption label of a big button made above, for buttons whose text changes.
  static platform::Text* caption(GameObject& bigButton);
  // Gives a big button made above another colour (a switch showing its state).
  static void recolour(GameObject& bigButton, Color color);
  // Shows or hides a big button's icon, the caption taking the room it leaves.
  static void showIcon(GameObject& bigButton, bool shown);

  Pill pill(const std::string& name, GameObject* parent, const Place& place,
            const platform::Picture& pic, const std::string& text, const PillLook& look = {}) const;

  // A title on a ribbon: a face on a darker lip with a glossy top, as the big buttons have. The
  // title label is `titleName`, or the ribbon's name with "Title".
  GameObject& ribbon(const std::string& name, GameObject* parent, const Place& place, Color color,
                     const std::string& title, const std::string& titleName = {}) const;
  // A window framed in gold with a ribbon title (the modals', the game over's, the pause's).
  Framed framed(const FrameDef& def, GameObject* parent) const;

  // A window in the middle of the screen, titled, over a shade that blocks the pointer.
  Modal modal(const std::string& name, GameObject* parent, const ModalDef& def) const;

  // A list whose rows, `rowPitch` apart, scroll by dragging and by the wheel.
  Scroll scrollList(const std::string& name, GameObject* parent, const Place& place,
                    float rowPitch) const;

  // Keyboard and gamepad focus for a screen, with its ring drawn over every panel.
  FocusNavigator& focusNavigator(const std::string& name) const;

 private:
  platform::Engine& engine_;
  std::shared_ptr<const assets::IconSheet> icons_;
};

}  // namespace scenes
