/*
 * Builds the game's interface out of engine objects. Small builders place a rectangle and add a
 * text, image or button to it; rounded panels are pieced together from the icon sheet's disc, and
 * big buttons, pills, ribbons, windows and modals are stacked from those. The functions that
 * change a finished piece (tint, recolour, showIcon, caption) find its parts again by object name,
 * so the suffixes used while building must match the ones looked up later. Parts are made back to
 * front: shadow before face, lip before face.
 */
#include "scenes/ui/kit.h"

#include <algorithm>

#include "assets/ui_icons.h"
#include "names/icons.h"
#include "scenes/ui/focus.h"
#include "scenes/ui/layout.h"
#include "scenes/ui/press.h"
#include "scenes/ui/safe_area.h"
#include "scenes/ui/scroll.h"
#include "scenes/ui/shadow.h"

namespace scenes {

using platform::GameObject;
using platform::Image;
using platform::Picture;
using platform::Text;
using platform::TextAlign;
using platform::UiRect;
using platform::Vec2;

namespace {

// The names of a rounded piece's parts, which tint() finds again.
constexpr const char* kCorners[4] = {"CornerTL", "CornerTR", "CornerBL", "CornerBR"};
// The order matters: addRoundedParts takes 0 and 2 as the top and bottom bands and 1 as the
// middle.
constexpr const char* kBands[3] = {"BandTop", "BandMiddle", "BandBottom"};
// A big button's lip is its colour this much darker.
constexpr float kLipShade = 0.62f;

// With the anchors at the parent's opposite corners, the size is a difference from the parent's.
// An inset of 12 gives -24, which is 12 off each side with the centred pivot; a negative inset
// reaches outside the parent.
UiRect& stretched(GameObject& o, Vec2 inset = Vec2(0), Vec2 pivot = Vec2(0.5f)) {
  return o.addComponent<UiRect>(Vec2(0), Vec2(1), pivot, Vec2(0), -2.0f * inset);
}

// The parts of the disc cell: a quarter for each corner, and a few texels of its middle, which
// is solid, for the bands between them.
struct DiscParts {
  // In the order of kCorners: top left, top right, bottom left, bottom right.
  Picture corner[4];
  Picture solid;
};

DiscParts discParts(const Picture& disc) {
  const platform::Rect c = disc.source;
  // The margin is in the cell's own pixels; a sheet drawn for a denser screen has more of them.
  const float m = assets::kDiscMargin * c.width / assets::IconSheet::kCell;
  // Each quarter runs from the margin to the cell's centre. In a cell 100 wide with a margin of
  // 10, half is 40, the left quarters cover 10 to 50 and the right ones 50 to 90. The height uses
  // the same figure, so the cell has to be square.
  const float half = c.width * 0.5f - m;
  const float left = c.x + m, right = c.x + c.width * 0.5f;
  const float bottom = c.y + m, top = c.y + c.height * 0.5f;
  DiscParts p;
  // Picture rectangles count from the texture's bottom left.
  p.corner[0] = Picture(disc.texture, {left, top, half, half});
  p.corner[1] = Picture(disc.texture, {right, top, half, half});
  p.corner[2] = Picture(disc.texture, {left, bottom, half, half});
  p.corner[3] = Picture(disc.texture, {right, bottom, half, half});
  // Two texels square, centred on the middle of the disc, well away from its soft edge.
  p.solid = Picture(disc.texture, {right - 1, top - 1, 2, 2});
  return p;
}

}  // namespace

// Alpha is left alone and the channels are clamped, so a factor over 1 brightens up to white at
// most. A channel of 0.5 at factor 0.62 becomes 0.31.
platform::Color shaded(platform::Color c, float factor) {
  auto ch = [factor](float v) { return platform::clamp01(v * factor); };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// The kit shares ownership of the sheet but merely refers to the engine, which has to outlive it.
UiKit::UiKit(platform::Engine& engine, std::shared_ptr<const assets::IconSheet> icons)
    : engine_(engine), icons_(std::move(icons)) {}

// Cut from the disc rather than drawn without a picture, so pieces using it stay on the icon
// sheet's texture.
Picture UiKit::solid() const { return discParts(picture(names::icon::Disc)).solid; }

// --- Plain pieces

GameObject& UiKit::canvas(const std::string& name) const {
  auto& o = engine_.createObject(name);
  stretched(o);
  return o;
}

// Both anchors are the same point, so `place.size` is the real size and does not follow the
// parent's.
GameObject& UiKit::element(const std::string& name, GameObject* parent, const Place& place) const {
  auto& o = engine_.createObject(name, parent);
  o.addComponent<UiRect>(place.anchor, place.anchor, place.pivot, place.offset, place.size);
  return o;
}

GameObject& UiKit::safeArea(const std::string& name, GameObject* parent) const {
  auto& o = engine_.createObject(name, parent);
  stretched(o);
  o.addComponent<SafeArea>();
  return o;
}

// `blocks` sets whether the fill stops the pointer: the shade behind a modal passes true, a page's
// background false.
GameObject& UiKit::fill(const std::string& name, GameObject* parent, Color color,
                        bool blocks) const {
  auto& o = engine_.createObject(name, parent);
  stretched(o).blocksPointer = blocks;
  o.addComponent<Image>(std::nullopt, color);
  return o;
}

Text& UiKit::label(const std::string& name, GameObject* parent, const Place& place,
                   const std::string& text, const TextStyle& style) const {
  auto& o = element(name, parent, place);
  return o.addComponent<Text>(text, style.size, style.color, style.align);
}

// The host object carries the place and two stretched children carry the same text, the shadow and
// the face. The face is what comes back; ShadowedText on the host is handed both.
Text& UiKit::shadowLabel(const std::string& name, GameObject* parent, const Place& place,
                         const std::string& text, const TextStyle& style) const {
  auto& o = element(name, parent, place);
  // Size 180 gives a drop of 10.8, so the shadow lies 5.4 to the right and 10.8 down. Below size
  // 50 the floor of 3 takes over.
  const float drop = std::max(3.0f, style.size * 0.06f);
  auto& under = engine_.createObject(name + "Shadow", &o);
  stretched(under).offset = {drop * 0.5f, -drop};
  under.addComponent<Text>(text, style.size,
                           Color{colour::Ink.r, colour::Ink.g, colour::Ink.b, 0.6f}, style.align);
  auto& over = engine_.createObject(name + "Face", &o);
  stretched(over);
  auto& shown = over.addComponent<Text>(text, style.size, style.color, style.align);
  o.addComponent<ShadowedText>(under.getComponent<Text>(), &shown).numberRoom = style.numberRoom;
  return shown;
}

platform::Image& UiKit::icon(const std::string& name, GameObject* parent, const Place& place,
                             const Picture& pic) const {
  auto& o = element(name, parent, place);
  return o.addComponent<Image>(pic);
}

GameObject& UiKit::button(const std::string& name, GameObject* parent, const Place& place,
                          const ButtonFace& face, Click onClick) const {
  const Vec2 size = place.size;
  auto& o = element(name, parent, place);
  o.addComponent<Image>(std::nullopt, face.color);
  o.addComponent<platform::Button>(std::move(onClick));
  // An icon alone is centred. With a caption on a button 400 wide, the icon moves 120 to the left
  // and the caption 48 to the right.
  const bool captioned = !face.caption.empty();
  if (face.icon) {
    auto& i =
        element(name + "Icon", &o,
                {.offset = {captioned ? -size.x * 0.3f : 0.0f, 0}, .size = Vec2(size.y * 0.7f)});
    i.addComponent<Image>(*face.icon);
  }
  if (captioned)
    label(name + "Text", &o, {.offset = {face.icon ? size.x * 0.12f : 0.0f, 0}, .size = size},
          face.caption, {.size = size.y * 0.42f});
  return o;
}

// --- Rounded pieces

namespace {

// Seven parts cut from the disc: four corners, a band between the top corners, one between the
// bottom corners, and the middle between them. All share the icon sheet's texture, so a panel
// of them is one draw call.
void addRoundedParts(const UiKit& kit, GameObject& host, Vec2 size, platform::Color color,
                     float radius) {
  const DiscParts parts = discParts(kit.picture(names::icon::Disc));
  // A radius over half the shorter side would make the corners overlap. At 200 by 60, a wanted 50
  // becomes 30 and the ends are full half circles.
  const float r = std::max(1.0f, std::min({radius, size.x * 0.5f, size.y * 0.5f}));
  // The same order as kCorners and DiscParts::corner. Each point serves as anchor and pivot alike,
  // so a corner piece lies inside the host's own corner.
  const Vec2 at[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  for (int i = 0; i < 4; ++i) {
    auto& c = kit.engine().createObject(kCorners[i], &host);
    c.addComponent<UiRect>(at[i], at[i], at[i], Vec2(0), Vec2(r));
    c.addComponent<Image>(parts.corner[i], color);
  }
  // When the corners already meet there is nothing to fill between them. This is settled from the
  // size given at build time: a host widened later gains no band.
  if (size.x > 2 * r + 0.5f) {
    for (int i : {0, 2}) {
      const float y = i == 0 ? 1.0f : 0.0f;
      auto& band = kit.engine().createObject(kBands[i], &host);
      // For 200 by 100 with r = 20, each band is 160 by 20 and the middle is 200 by 60, so the
      // parts meet without overlapping, which would show in a translucent colour.
      band.addComponent<UiRect>(Vec2(0, y), Vec2(1, y), Vec2(0.5f, y), Vec2(0), Vec2(-2 * r, r));
      band.addComponent<Image>(parts.solid, color);
    }
  }
  if (size.y > 2 * r + 0.5f) {
    auto& middle = kit.engine().createObject(kBands[1], &host);
    middle.addComponent<UiRect>(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0, -2 * r));
    middle.addComponent<Image>(parts.solid, color);
  }
}

}  // namespace

GameObject& UiKit::rounded(const std::string& name, GameObject* parent, const Place& place,
                           Color color, float radius) const {
  auto& o = element(name, parent, place);
  addRoundedParts(*this, o, place.size, color, radius);
  return o;
}

// The rectangle stretches with its parent and holds only a difference in size, so the caller
// passes the parent's real size for the corners and bands to be worked out from.
GameObject& UiKit::roundedFill(const std::string& name, GameObject* parent, Vec2 parentSize,
                               Color color, float radius, float inset) const {
  auto& o = engine_.createObject(name, parent);
  stretched(o, Vec2(inset));
  addRoundedParts(*this, o, parentSize - Vec2(2 * inset), color, radius);
  return o;
}

// Looks at direct children alone and goes by their names. A shine, icon or text under the same
// object has another name and keeps its colour.
void UiKit::tint(GameObject& rounded, Color color) {
  for (platform::Transform* t : rounded.transform().children()) {
    GameObject& part = t->gameObject();
    const bool isPart = std::any_of(std::begin(kCorners), std::end(kCorners),
                                    [&](const char* n) { return part.name() == n; }) ||
                        std::any_of(std::begin(kBands), std::end(kBands),
                                    [&](const char* n) { return part.name() == n; });
    if (!isPart) continue;
    if (auto* image = part.getComponent<Image>()) image->setColor(color);
  }
}

namespace {

// Where a big button's icon and caption go on a face of `size`.
struct BigButtonLayout {
  // Horizontal positions count from the face's centre, so its left edge is -halfWidth.
  float radius, lip, iconSize, iconX;
  float textLeft(bool withIcon) const {
    return withIcon ? iconX + iconSize * 0.5f + 8 : -halfWidth + pad;
  }
  float textRight() const { return halfWidth - pad * 0.6f; }
  float halfWidth, pad, faceHeight;
};

// For 560 by 200: radius 56, lip 18, face height 182, icon about 113, pad 28 and iconX about -196.
// The caption then runs from about -131 to 263. bigButton and showIcon both use this, so a caption
// laid out again lands where a newly built one would.
BigButtonLayout bigButtonLayout(Vec2 size) {
  BigButtonLayout l{};
  l.radius = std::min(size.x, size.y) * 0.28f;
  l.lip = std::max(8.0f, size.y * 0.09f);
  l.faceHeight = size.y - l.lip;
  l.iconSize = l.faceHeight * 0.62f;
  l.pad = std::max(24.0f, l.radius * 0.5f);
  l.halfWidth = size.x * 0.5f;
  l.iconX = -l.halfWidth + l.pad + l.iconSize * 0.5f;
  return l;
}

}  // namespace

// Stacks a dark rim, a darker lip, the face and a shine, then puts the icon and caption on the
// face so that they move with it. The click belongs to the root. The suffixes "Face", "Lip",
// "Icon" and "Text" are what showIcon, caption and recolour search for.
GameObject& UiKit::bigButton(const std::string& name, GameObject* parent, const Place& place,
                             const ButtonFace& look, Click onClick) const {
  const Vec2 size = place.size;
  const Color color = look.color;
  const std::string& caption = look.caption;
  const std::optional<Picture>& pic = look.icon;
  auto& root = element(name, parent, place);
  root.addComponent<platform::Button>(std::move(onClick));
  const BigButtonLayout l = bigButtonLayout(size);
  const float radius = l.radius;
  const float lip = l.lip;

  // Four units larger on each side and then moved down by 3, so the rim shows 1 unit above the
  // button and 7 below.
  auto& rim = roundedFill(name + "Rim", &root, size, colour::Ink, radius + 4, -4);
  rim.getComponent<UiRect>()->offset = {0, -3};
  // As large as the whole button; the face made after it covers all but the strip at the bottom.
  roundedFill(name + "Lip", &root, size, shaded(color, kLipShade), radius);
  // The face stands on the lip; PressLook lowers it while the button is held.
  auto& face = engine_.createObject(name + "Face", &root);
  auto& faceRect =
      face.addComponent<UiRect>(Vec2(0), Vec2(1), Vec2(0.5f, 1), Vec2(0), Vec2(0, -lip));
  const Vec2 faceSize{size.x, size.y - lip};
  addRoundedParts(*this, face, faceSize, color, radius);
  rounded(name + "Shine", &face,
          {.anchor = {0.5f, 1},
           .offset = {0, -faceSize.y * 0.08f},
           .size = {faceSize.x - radius, faceSize.y * 0.38f},
           .pivot = {0.5f, 1}},
          Color{1, 1, 1, 0.22f}, radius * 0.7f);

  // The icon at the left end, the caption centred in the room to its right.
  const float textSize = look.fontSize > 0 ? look.fontSize : faceSize.y * 0.4f;
  if (pic) {
    auto& i = element(name + "Icon", &face,
                      {.offset = {caption.empty() ? 0.0f : l.iconX, 0}, .size = Vec2(l.iconSize)});
    i.addComponent<Image>(*pic);
  }
  if (!caption.empty()) {
    const float left = l.textLeft(pic.has_value()), right = l.textRight();
    shadowLabel(name + "Text", &face,
                {.offset = {(left + right) * 0.5f, 0}, .size = {right - left, faceSize.y}}, caption,
                {.size = textSize});
  }
  // Three quarters of the lip: 13.5 of 18 on a button 200 high, which leaves some lip in view
  // while it is held.
  root.addComponent<PressLook>(&faceRect, lip * 0.75f);
  return root;
}

// Works on a bigButton that was built with an icon; otherwise it returns with nothing changed.
// Besides hiding the icon it lays the caption out again, as the room for it changes.
void UiKit::showIcon(GameObject& bigButton, bool shown) {
  const std::string& n = bigButton.name();
  platform::Transform* icon = bigButton.transform().find(n + "Face/" + n + "Icon");
  platform::Transform* text = bigButton.transform().find(n + "Face/" + n + "Text");
  const auto* rect = bigButton.getComponent<UiRect>();
  if (!icon || !rect) return;
  if (icon->gameObject().activeSelf() != shown) icon->gameObject().setActive(shown);
  if (!text) return;
  // On a 560 by 200 button, hiding the icon moves the caption's left end from about -131 to -252,
  // so its width grows from about 394 to 515 and its centre shifts to 5.6.
  const BigButtonLayout l = bigButtonLayout(rect->size);
  const float left = l.textLeft(shown), right = l.textRight();
  if (auto* t = text->gameObject().getComponent<UiRect>()) {
    t->offset = {(left + right) * 0.5f, 0};
    t->size = {right - left, l.faceHeight};
  }
}

// shadowLabel adds "Face" to the name it is given, hence the "TextFace" at the end of the path.
// Null for a button built without a caption.
Text* UiKit::caption(GameObject& bigButton) {
  const std::string& n = bigButton.name();
  platform::Transform* t = bigButton.transform().find(n + "Face/" + n + "Text/" + n + "TextFace");
  return t ? t->gameObject().getComponent<Text>() : nullptr;
}

// The lip is shaded by the same factor as when built, so it keeps matching the face; the rim and
// shine stay as they were.
void UiKit::recolour(GameObject& bigButton, Color color) {
  const std::string& n = bigButton.name();
  if (auto* face = bigButton.transform().find(n + "Face")) tint(face->gameObject(), color);
  if (auto* lip = bigButton.transform().find(n + "Lip"))
    tint(lip->gameObject(), shaded(color, kLipShade));
}

Pill UiKit::pill(const std::string& name, GameObject* parent, const Place& place,
                 const Picture& pic, const std::string& text, const PillLook& look) const {
  const Vec2 size = place.size;
  auto& root = rounded(name, parent, place, Color{0.05f, 0.04f, 0.12f, 0.62f}, size.y * 0.5f);
  // The icon stands on a dark disc a little taller than the pill, rimmed so it reads on any sky.
  const float badge = size.y * 1.18f;
  // Shared by the badge, its dark disc and the icon, which keeps the three concentric.
  const Place badgePlace{.anchor = {0, 0.5f}, .offset = {badge * 0.32f, 0}, .size = Vec2(badge)};
  rounded(name + "Badge", &root, badgePlace, Color{0.98f, 0.86f, 0.4f, 1}, badge * 0.5f);
  rounded(name + "BadgeDisc", &root,
          {.anchor = badgePlace.anchor, .offset = badgePlace.offset, .size = Vec2(badge - 10)},
          colour::Ink, (badge - 10) * 0.5f);
  icon(look.iconName.empty() ? name + "Icon" : look.iconName, &root,
       {.anchor = badgePlace.anchor, .offset = badgePlace.offset, .size = Vec2(badge * 0.78f)},
       pic);
  Pill p;
  p.root = &root;
  // The text fills the room between the badge and the rounded right end. On a pill of 300 by 100
  // the badge is 118, so the text runs from 96.76 to 265 and is centred at 180.88.
  const float textLeft = badge * 0.82f;
  const float textRight = size.x - size.y * 0.35f;
  p.text = &shadowLabel(
      look.textName.empty() ? name + "Text" : look.textName, &root,
      {.anchor = {0, 0.5f},
       .offset = {(textLeft + textRight) * 0.5f, 0},
       .size = {textRight - textLeft, size.y}},
      text, {.size = size.y * 0.62f, .color = look.textColor, .numberRoom = look.numberRoom});
  return p;
}

GameObject& UiKit::ribbon(const std::string& name, GameObject* parent, const Place& place,
                          Color color, const std::string& title,
                          const std::string& titleName) const {
  const Vec2 size = place.size;
  auto& ribbon = element(name, parent, place);
  // The same size as the face but 10 lower, so a darker strip shows along the bottom edge.
  roundedFill(name + "Lip", &ribbon, size, shaded(color, 0.7f), 50).getComponent<UiRect>()->offset =
      {0, -10};
  roundedFill(name + "Face", &ribbon, size, color, 50);
  rounded(name + "Shine", &ribbon,
          {.anchor = {0.5f, 1},
           .offset = {0, -12},
           .size = {size.x - 60, size.y * 0.33f},
           .pivot = {0.5f, 1}},
          Color{1, 1, 1, 0.2f}, 25);
  // An empty `titleName` falls back to the ribbon's own name plus "Title"; framed passes one so
  // that the title is named after the window's parts instead.
  shadowLabel(titleName.empty() ? name + "Title" : titleName, &ribbon,
              {.size = {size.x - 20, size.y - 10}}, title, {.size = size.y * 0.5f});
  return ribbon;
}

// The window takes `def.name`, while the pieces inside it take `def.parts` as their prefix.
Framed UiKit::framed(const FrameDef& def, GameObject* parent) const {
  const Vec2 size = def.place.size;
  const std::string& n = def.parts;
  auto& window = rounded(def.name, parent, def.place, colour::WindowRim, 70);
  // An inset of 12 leaves that much of the window's rim colour showing all round.
  roundedFill(n + "Inner", &window, size, colour::Window, 60, 12);

  // The title on a ribbon across the window's top edge.
  ribbon(
      n + "Ribbon", &window,
      {.anchor = {0.5f, 1}, .offset = {0, 60}, .size = {size.x * 0.72f, 150}, .pivot = {0.5f, 1}},
      def.ribbon, def.title, n + "Title");

  auto& body = engine_.createObject(n + "Body", &window);
  // Sized against the window and standing on its lower edge: 40 free at each side and below, 210
  // above for the ribbon. A window of 1000 by 1400 gets a body of 920 by 1150.
  body.addComponent<UiRect>(Vec2(0), Vec2(1), Vec2(0.5f, 0), Vec2(0, 40), Vec2(-80, -250));
  return {&window, &body};
}

// The window is a child of the shade, so switching the root on or off takes the whole modal with
// it. The close button is built only when `closeName` is given; without it `onClose` is not used.
Modal UiKit::modal(const std::string& name, GameObject* parent, const ModalDef& def) const {
  Modal m;
  m.root = &fill(name, parent, Color{0.02f, 0.01f, 0.08f, 0.66f}, true);
  const Framed f = framed({.name = name + "Window",
                           .parts = name,
                           .place = {.offset = {0, -60}, .size = def.size},
                           .title = def.title},
                          m.root);
  m.window = f.window;
  m.body = f.body;
  if (!def.closeName.empty())
    m.close = &bigButton(def.closeName, m.window,
                         {.anchor = {1, 1}, .offset = {-40, -40}, .size = {140, 140}},
                         {.color = colour::Red, .icon = picture(names::icon::Close)}, def.onClose);
  return m;
}

Scroll UiKit::scrollList(const std::string& name, GameObject* parent, const Place& place,
                         float rowPitch) const {
  Scroll s;
  auto& frame = element(name, parent, place);
  frame.getComponent<UiRect>()->clipsChildren = true;
  // Presses on the frame between rows land on it, which tells the list they are its own.
  frame.addComponent<platform::Button>([] {});
  auto& content = engine_.createObject(name + "Content", &frame);
  // Hangs from the frame's top edge at full width, with no height of its own to begin with. Rows
  // belong under this object, not under the frame.
  content.addComponent<UiRect>(Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0), Vec2(0));
  content.addComponent<VerticalList>().spacing = rowPitch;
  // On the same object as the frame's empty Button, which is how FocusNavigator::canReach knows to
  // pass that button over.
  auto& list = frame.addComponent<ScrollList>(&content);
  s.frame = &frame;
  s.content = &content;
  s.list = &list;
  return s;
}

// The ring has no parent and sits at anchor and pivot zero because the navigator places it in
// canvas units from the focused button's screen rectangle. The size of 100 lasts until it is first
// shown.
FocusNavigator& UiKit::focusNavigator(const std::string& name) const {
  auto& ring =
      element(name + "Ring", nullptr, {.anchor = Vec2(0), .size = Vec2(100), .pivot = Vec2(0)});
  // Over the panels, under a loading screen.
  ring.getComponent<UiRect>()->sortOrder = 50;
  // A gold band between two dark edges: it reads on the pale road as on the night sky.
  struct Band {
    const char* suffix;
    float inset, thickness;
    Color color;
  };
  // The gold is 10 thick and starts 7 in, so 7 of the 24 dark units stay visible on either side of
  // it. The dark bars come first so that the gold lies over them.
  const Band bands[] = {{"Edge", 0, 24, Color{colour::Ink.r, colour::Ink.g, colour::Ink.b, 0.85f}},
                        {"Gold", 7, 10, colour::Gold}};
  struct Side {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot;
    bool across;  // along the top or bottom edge
  };
  const Side sides[4] = {{"Top", {0, 1}, {1, 1}, {0.5f, 1}, true},
                         {"Bottom", {0, 0}, {1, 0}, {0.5f, 0}, true},
                         {"Left", {0, 0}, {0, 1}, {0, 0.5f}, false},
                         {"Right", {1, 0}, {1, 1}, {1, 0.5f}, false}};
  std::vector<platform::Handle<Image>> glow;
  for (const Band& band : bands)
    for (const Side& side : sides) {
      auto& bar = engine_.createObject(name + "Ring" + side.name + band.suffix, &ring);
      // Inset from the ring's edge, and as long as the ring is inside that inset.
      const Vec2 inward{side.pivot.x == 0   ? 1.0f
                        : side.pivot.x == 1 ? -1.0f
                                            : 0.0f,
                        side.pivot.y == 0   ? 1.0f
                        : side.pivot.y == 1 ? -1.0f
                                            : 0.0f};
      // The long side is a difference from the ring's and the short side a real thickness. The
      // gold top bar is 14 shorter than the ring, 10 thick and 7 below its edge.
      const Vec2 size = side.across ? Vec2(-2 * band.inset, band.thickness)
                                    : Vec2(band.thickness, -2 * band.inset);
      bar.addComponent<UiRect>(side.anchorMin, side.anchorMax, side.pivot, inward * band.inset,
                               size);
      auto& image = bar.addComponent<Image>(solid(), band.color);
      // The navigator recolours what is in this list as it pulses, so the dark bars are kept out.
      if (std::string_view(band.suffix) == "Gold") glow.emplace_back(image);
    }
  ring.setActive(false);
  // On an object of its own, not on the ring: the ring is switched off here, and the navigator has
  // to go on ticking to switch it on.
  auto& nav = engine_.createObject(name).addComponent<FocusNavigator>();
  nav.ring = ring;
  nav.ringGlow = std::move(glow);
  return nav;
}

}  // namespace scenes
