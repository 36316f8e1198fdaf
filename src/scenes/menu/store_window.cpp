/*
 * Builds the store as a modal with four upgrade rows and an extra life row, and leaves it hidden.
 * The bars, price labels and owned count are handed to fields of flow::Menu, and the buttons call
 * its purchase methods. A StoreLook on the window's root holds one offer per buy button; it asks
 * for prices through callbacks and answers the presses. The upgrade rows come from a table of
 * member pointers, so one loop wires them all.
 */
#include <functional>
#include <optional>

#include "flow/menu.h"
#include "names/icons.h"
#include "scenes/menu/parts.h"
#include "scenes/menu/store_look.h"
#include "scenes/ui/bar_follow.h"
#include "scenes/ui/layout.h"

namespace scenes {

using platform::TextAlign;
using platform::Vec2;

namespace {

constexpr Vec2 kRowSize{900, 216};
// Kept above the row height: 234 against 216 leaves 18 between rows. Raise both together, or the
// rows run into each other.
constexpr float kRowPitch = 234;
constexpr Vec2 kBarSize{360, 56};

// Builds what upgrade and extra life rows have in common; the caller adds the bar or count and the
// button. The badge and icon share one centre, and the title starts 230 from the left edge (430
// less half of 400), where the level bar and the "YOU HAVE" caption start too.
platform::GameObject& row(const MenuParts& p, platform::GameObject& list, const std::string& name,
                          std::string_view iconName, const std::string& title) {
  const UiKit& ui = p.ui;
  auto& r = ui.rounded(name, &list, {.anchor = {0.5f, 1}, .size = kRowSize, .pivot = {0.5f, 1}},
                       colour::Row, 50);
  ui.rounded(name + "Badge", &r, {.anchor = {0, 0.5f}, .offset = {120, 0}, .size = {180, 180}},
             shaded(colour::Window, 0.8f), 90);
  ui.icon(name + "Icon", &r, {.anchor = {0, 0.5f}, .offset = {120, 0}, .size = {150, 150}},
          ui.picture(iconName));
  ui.shadowLabel(name + "Name", &r, {.anchor = {0, 0.5f}, .offset = {430, 45}, .size = {400, 70}},
                 title, {.size = 48, .align = TextAlign::MiddleLeft});
  return r;
}

// Five segments: the fill grows from the left by the fill fraction, and four dividers cut it at
// each fifth, so 0.2 shows one segment whole. The menu sets the level's fill on an image kept out
// of sight; the one shown grows to it.
platform::Image& levelBar(const MenuParts& p, platform::GameObject& r, const std::string& name) {
  const UiKit& ui = p.ui;
  auto& frame = ui.rounded(name, &r, {.anchor = {0, 0.5f}, .offset = {410, -45}, .size = kBarSize},
                           colour::Ink, 20);
  // The 14 taken off each dimension leaves 7 of the dark frame showing on every side; the visible
  // fill below must use the same inset.
  auto& level = ui.element(name + "Level", &frame, {.size = kBarSize - Vec2(14)});
  auto& image = level.addComponent<platform::Image>(ui.solid(), colour::Clear);
  image.setFillMethod(platform::FillMethod::Horizontal);
  image.setFillAmount(0);
  auto& fill = ui.element(name + "Fill", &frame, {.size = kBarSize - Vec2(14)});
  auto& shown = fill.addComponent<platform::Image>(ui.solid(), colour::Gold);
  shown.setFillMethod(platform::FillMethod::Horizontal);
  shown.setFillAmount(0);
  auto& follow = fill.addComponent<BarFollow>();
  // BarFollow links the two images: the clear one holds the level as set, the gold one is what the
  // player sees.
  follow.target = image;
  follow.shown = shown;
  for (int i = 1; i < 5; ++i) {
    // Offsets count from the frame's centre, over the fill's inner width of 346: the first divider
    // lands at 346 * (0.2 - 0.5) = -103.8 and the fourth at +103.8.
    const float x = (kBarSize.x - 14) * (static_cast<float>(i) / 5 - 0.5f);
    auto& cut = ui.element(name + "Cut" + std::to_string(i), &frame,
                           {.offset = {x, 0}, .size = {8, kBarSize.y}});
    cut.addComponent<platform::Image>(ui.solid(), colour::Ink);
  }
  // The hidden image goes back to the caller, so the menu writes the level there and never touches
  // the visible fill.
  return image;
}

// A buy button, its press answered by the store's look, with the tag that tells what a refused
// press is missing.
platform::GameObject& buyButton(const MenuParts& p, StoreLook& look, platform::GameObject& r,
                                const std::string& name, int price,
                                std::function<std::optional<int>()> nextPrice,
                                std::function<void()> buy) {
  // The index this offer will get from the push_back below. The press handler holds an index
  // because the vector may move its offers as it grows. Offers may only be appended: inserting or
  // removing one would make later buttons answer for the wrong offer.
  const std::size_t index = look.offers.size();
  auto* lookp = &look;
  auto& b = p.ui.bigButton(name, &r, {.anchor = {1, 0.5f}, .offset = {-150, 0}, .size = {260, 160}},
                           {.color = colour::Green,
                            .caption = std::to_string(price),
                            .icon = p.ui.picture(names::icon::Coin),
                            .fontSize = 46},
                           [lookp, index, buy = std::move(buy)] { lookp->press(index, buy); });
  auto& note =
      p.ui.rounded(name + "Note", &r, {.anchor = {1, 1}, .offset = {-150, 8}, .size = {330, 64}},
                   colour::Red, 32);
  auto& text = p.ui.shadowLabel(name + "NoteText", &note, {.size = {320, 64}}, "", {.size = 34});
  // Hidden until a refused press sets the note's timer; the text stays empty until then, as the
  // shortage is known only at the press.
  note.setActive(false);
  StoreLook::Offer offer;
  offer.button = b;
  offer.price = std::move(nextPrice);
  offer.note = note;
  offer.noteText = text;
  look.offers.push_back(std::move(offer));
  return b;
}

}  // namespace

// The window's root and its StoreLook must exist before the rows, since each buy button registers
// an offer with that look as it is built.
void buildStoreWindow(const MenuParts& p) {
  flow::Menu& m = p.menu;
  auto* menu = &m;
  const Modal w = p.ui.modal(
      "StoreWindow", &p.canvas,
      {.size = {1000, 1440}, .title = "STORE", .closeName = "StoreCloseButton", .onClose = [menu] {
         menu->storeWindow->setActive(false);
       }});
  m.storeWindow = *w.root;
  auto& look = w.root->addComponent<StoreLook>();
  auto& list = p.ui.element("StoreRows", w.body,
                            {.anchor = {0.5f, 1}, .size = {kRowSize.x, 0}, .pivot = {0.5f, 1}});
  list.addComponent<VerticalList>().spacing = kRowPitch;

  // One upgrade track as pointers to members of flow::Menu: where its bar and price label are
  // stored, which method buys it and which field holds its level. A new track needs one more line
  // in the table, with all of these taken from the same track.
  struct Upgrade {
    const char* name;
    std::string_view icon;
    const char* title;
    flow::Menu::Bar flow::Menu::*bar;
    flow::Menu::Label flow::Menu::*price;
    void (flow::Menu::*buy)();
    const char* button;
    int flow::Menu::*level;
  };
  const Upgrade upgrades[] = {
      {"MagnetRow", names::icon::Magnet, "MAGNET", &flow::Menu::magnetP, &flow::Menu::tMagnit,
       &flow::Menu::MagnetUp, "MagnetUpButton", &flow::Menu::magLevel},
      {"BootsRow", names::icon::Bots, "JUMP BOOTS", &flow::Menu::ShouseP, &flow::Menu::tShouses,
       &flow::Menu::ShousUp, "ShousUpButton", &flow::Menu::botLevel},
      {"CarpetRow", names::icon::Fly, "MAGIC CARPET", &flow::Menu::KoverP, &flow::Menu::tKover,
       &flow::Menu::KoverUp, "KoverUpButton", &flow::Menu::koverLevel},
      {"DoubleRow", names::icon::Star, "DOUBLE COINS", &flow::Menu::dcP, &flow::Menu::tdoublecoin,
       &flow::Menu::DoubleUp, "DoubleUpButton", &flow::Menu::dcLevel},
  };
  for (const Upgrade& u : upgrades) {
    auto& r = row(p, list, u.name, u.icon, u.title);
    m.*u.bar = levelBar(p, r, std::string(u.name) + "Bar");
    // A level stored as 0 (or outside the steps) leaves the label as built: the first price.
    auto& b = buyButton(
        p, look, r, u.button, flow::Menu::kLevelPrices[0],
        [menu, level = u.level]() -> std::optional<int> {
          // The level is read from the menu at each call, so the price follows a purchase without
          // rebuilding the row. Level 0 gives the first price; at kMaxLevel there is no price and
          // the button shows as full. The price table needs an entry for each level below
          // kMaxLevel.
          const int l = menu->*level;
          if (l < 0 || l >= flow::Menu::kMaxLevel) return std::nullopt;
          return flow::Menu::kLevelPrices[static_cast<std::size_t>(l)];
        },
        [menu, buy = u.buy] { (menu->*buy)(); });
    // The button's own caption doubles as the menu's price label, so the menu can rewrite the
    // price on the button's face.
    m.*u.price = UiKit::caption(b);
  }

  auto& potato = row(p, list, "PotatoRow", names::icon::Potato, "EXTRA LIFE");
  p.ui.label("PotatoOwnedCaption", &potato,
             {.anchor = {0, 0.5f}, .offset = {380, -45}, .size = {300, 60}}, "YOU HAVE",
             {.size = 44, .align = TextAlign::MiddleLeft});
  m.potatoCount = p.ui.shadowLabel(
      "PotatoOwned", &potato, {.anchor = {0, 0.5f}, .offset = {560, -45}, .size = {160, 60}}, "0",
      {.size = 54, .align = TextAlign::MiddleLeft, .color = colour::Gold, .numberRoom = 5});
  // The price is a constant and never none, so this button switches between affordable and short
  // but never reads as full.
  buyButton(
      p, look, potato, "LifesBuyButton", flow::Menu::kPotatoPrice,
      [] { return std::optional<int>(flow::Menu::kPotatoPrice); }, [menu] { menu->LifesBuy(); });
  w.root->setActive(false);
}

}  // namespace scenes
