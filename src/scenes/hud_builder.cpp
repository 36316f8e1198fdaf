/*
 * Builds the HUD of a run under one canvas and connects it to the GameControll component on that
 * canvas. The controller is created first, because the later steps store labels and panels in its
 * fields and the buttons call its methods. Pause, save, game over and the info window are built
 * complete and then set inactive, so showing one is a matter of activating it. The parts the
 * controller is not given go back to the caller in HudRefs, with a template for power-up entries.
 * VerticalList stacks the children of its object on each late tick.
 */
#include "scenes/hud_builder.h"

#include "flow/game_controll.h"

namespace scenes {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Text;
using platform::TextAlign;
using platform::UiRect;
using platform::Vec2;

namespace {

const Color kPanel{0.08f, 0.1f, 0.18f, 0.82f};
// Black at 55 %, so the world stays visible behind the pause, save and game over panels.
const Color kShade{0, 0, 0, 0.55f};
const Color kButton{0.98f, 0.72f, 0.12f, 1};
const Color kButtonAlt{0.25f, 0.6f, 0.95f, 1};
const Color kWhite{1, 1, 1, 1};
const Color kGold{1, 0.85f, 0.25f, 1};

// Both anchors are the same point, so the size is in fixed units and does not follow the parent.
// The offset runs from that point to the pivot: anchor and pivot {0.5, 1} with offset {0, -20} put
// the top edge 20 below the parent's top, centred.
GameObject& element(platform::Engine& e, const std::string& name, GameObject* parent, Vec2 anchor,
                    Vec2 offset, Vec2 size, Vec2 pivot = Vec2(0.5f)) {
  auto& o = e.createObject(name, parent);
  o.addComponent<UiRect>(anchor, anchor, pivot, offset, size);
  return o;
}

// A rectangle stretched over its parent.
GameObject& fill(platform::Engine& e, const std::string& name, GameObject* parent, Color color,
                 bool blocks) {
  auto& o = e.createObject(name, parent);
  // Anchors at opposite corners with no offset or extra size make the rectangle take the parent's
  // size, whatever it is.
  auto& r = o.addComponent<UiRect>(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  // The shades behind the popups pass true; the transparent run panel passes false, as it covers
  // the whole screen during play.
  r.blocksPointer = blocks;
  o.addComponent<Image>(std::nullopt, color);
  return o;
}

// The alignment works inside a box centred on the offset, so left-aligned text starts half a width
// to the left of it.
Text& label(platform::Engine& e, const std::string& name, GameObject* parent, Vec2 anchor,
            Vec2 offset, Vec2 size, const std::string& text, float fontSize,
            TextAlign align = TextAlign::MiddleCenter, Color color = kWhite) {
  auto& o = element(e, name, parent, anchor, offset, size);
  return o.addComponent<Text>(text, fontSize, color, align);
}

Image& icon(platform::Engine& e, const std::string& name, GameObject* parent, Vec2 anchor,
            Vec2 offset, float size, const platform::Picture& pic) {
  auto& o = element(e, name, parent, anchor, offset, {size, size});
  return o.addComponent<Image>(pic);
}

GameObject& button(platform::Engine& e, const std::string& name, GameObject* parent, Vec2 anchor,
                   Vec2 offset, Vec2 size, Color color, const std::string& caption,
                   std::function<void()> onClick,
                   std::optional<platform::Picture> pic = std::nullopt) {
  auto& o = element(e, name, parent, anchor, offset, size);
  o.addComponent<Image>(std::nullopt, color);
  o.addComponent<platform::Button>(std::move(onClick));
  // With a caption the picture moves left and the text right to share the button; without one the
  // picture is centred. A 600 by 130 button gets a 91-unit picture at -180 and its caption at +72
  // in size 54.6.
  if (pic) {
    auto& i = element(e, name + "Icon", &o, {0.5f, 0.5f},
                      {caption.empty() ? 0.0f : -size.x * 0.3f, 0}, {size.y * 0.7f, size.y * 0.7f});
    i.addComponent<Image>(*pic);
  }
  if (!caption.empty())
    label(e, name + "Text", &o, {0.5f, 0.5f}, {pic ? size.x * 0.12f : 0.0f, 0}, size, caption,
          size.y * 0.42f);
  return o;
}

// The lambda runs each time an entry is made, which can be long after buildHud has returned, so it
// holds its own shared pointer to the kit. The root has no parent here; whoever makes the entry
// places it.
platform::Prefab entryTemplate(const WorldKitPtr& kit) {
  return platform::Prefab("PowerEntry", [kit](platform::Engine& e) -> GameObject& {
    auto& root = element(e, "PowerEntry", nullptr, {0.5f, 0.5f}, Vec2(0), {130, 130});
    root.addComponent<Image>(kit->icons->picture("Glow"), Color{0.1f, 0.1f, 0.2f, 0.6f});
    auto& emblem = element(e, "Icon2", &root, {0.5f, 0.5f}, Vec2(0), {84, 84});
    // No picture is set: the template is the same for each entry made from it.
    emblem.addComponent<Image>();
    auto& ring = element(e, "Icon", &root, {0.5f, 0.5f}, Vec2(0), {128, 128});
    auto& img = ring.addComponent<Image>(std::nullopt, Color{0.4f, 1, 0.5f, 1});
    img.setFillMethod(platform::FillMethod::Radial);
    return root;
  });
}

}  // namespace

// Places the active children one below the other from the top centre. It runs every late tick, so
// an entry that is added, removed or hidden closes up the list without a call, and an offset set
// on a child elsewhere is overwritten.
void VerticalList::onLateTick() {
  int i = 0;
  for (platform::Transform* t : transform().children()) {
    GameObject& o = t->gameObject();
    auto* r = o.getComponent<UiRect>();
    // The index advances only for children that are placed, so a hidden one leaves no gap: with
    // the second of three inactive, the others stand at 0 and -spacing.
    if (!r || !o.activeSelf()) continue;
    r->anchorMin = r->anchorMax = {0.5f, 1};
    r->pivot = {0.5f, 1};
    r->offset = {0, -spacing * static_cast<float>(i++)};
  }
}

// Call it once per scene, since each call makes a new canvas and controller. Sibling order matters
// throughout: panels created later draw over those before them, so game over comes last.
HudRefs buildHud(platform::Engine& e, const WorldKitPtr& kit) {
  const auto& icons = *kit->icons;
  auto& canvas = e.createObject("HUD");
  canvas.addComponent<UiRect>(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  auto& gc = canvas.addComponent<flow::GameControll>();

  // --- Running: top bar
  auto& run = fill(e, "RunPanel", &canvas, Color{0, 0, 0, 0}, false);
  // The field takes the panel of the run under way, whatever its name suggests.
  gc.MainMenuPanel = run;
  auto& bar = element(e, "TopBar", &run, {0.5f, 1}, {0, -20}, {1040, 230}, {0.5f, 1});
  bar.addComponent<Image>(std::nullopt, Color{0, 0, 0, 0.28f});
  icon(e, "CoinIcon", &bar, {0, 1}, {70, -60}, 80, icons.picture("Coin"));
  // The box is 260 wide around 250, so the text begins at 120, just past the coin picture, which
  // ends at 110.
  gc.coine = label(e, "CoinText", &bar, {0, 1}, {250, -60}, {260, 90}, "0", 72,
                   TextAlign::MiddleLeft, kGold);
  icon(e, "PotatoIcon", &bar, {0, 1}, {70, -165}, 76, icons.picture("Potato"));
  gc.potatoCount =
      label(e, "PotatoText", &bar, {0, 1}, {250, -165}, {260, 90}, "0", 64, TextAlign::MiddleLeft);
  gc.distance = label(e, "DistanceText", &bar, {0.5f, 1}, {130, -75}, {520, 110}, "00000000", 88);
  // Its click is set once the pause panel exists: the panel comes later, to draw over the bar.
  auto& pauseButton = button(
      e, "PauseButton", &bar, {1, 1}, {-85, -95}, {130, 130}, Color{0.15f, 0.2f, 0.35f, 0.9f}, "",
      [] {}, icons.picture("Pause"));

  // --- Power-ups running
  auto& power = element(e, "PowerPanel", &canvas, {0, 0.5f}, {110, 200}, {160, 700});
  // A child of the canvas and not of the run panel, so hiding one does not hide the other.
  gc.powerPanel = power;
  auto& list = element(e, "PowerList", &power, {0.5f, 1}, {0, 0}, {150, 700}, {0.5f, 1});
  list.addComponent<VerticalList>();

  // --- Info window: a completed mission or the gold bag
  auto& info = element(e, "InfoWindow", &canvas, {0.5f, 1}, {0, -330}, {900, 260}, {0.5f, 1});
  info.addComponent<Image>(std::nullopt, kPanel);
  // The picture and the empty text are only starting values; the caller gets both through HudRefs
  // to fill in.
  auto& infoImage = icon(e, "InfoImage", &info, {0, 0.5f}, {140, 0}, 180, icons.own("GoldPack"));
  auto& infoText = label(e, "InfoText", &info, {0.5f, 0.5f}, {110, 0}, {640, 220}, "", 54);
  info.setActive(false);

  // --- Pause
  auto& pause = fill(e, "PausePanel", &canvas, kShade, true);
  auto& pauseBox = element(e, "PauseBox", &pause, {0.5f, 0.5f}, {0, 0}, {820, 900});
  pauseBox.addComponent<Image>(std::nullopt, kPanel);
  label(e, "PauseTitle", &pauseBox, {0.5f, 1}, {0, -110}, {700, 120}, "PAUSED", 96,
        TextAlign::MiddleCenter, kGold);
  label(e, "BestCaption", &pauseBox, {0.5f, 1}, {-150, -250}, {300, 80}, "BEST", 56);
  gc.goNewBScore = label(e, "BestAtStart", &pauseBox, {0.5f, 1}, {150, -250}, {300, 80}, "0", 56);
  label(e, "BankCaption", &pauseBox, {0.5f, 1}, {-150, -340}, {300, 80}, "COINS", 56);
  gc.goNewcoins = label(e, "CoinsAtStart", &pauseBox, {0.5f, 1}, {150, -340}, {300, 80}, "0", 56);
  // The click handlers below keep raw pointers to the controller and the pause panel, so both must
  // live as long as the buttons. All of them sit on or under the same canvas.
  auto* gcp = &gc;
  auto* pausePanel = &pause;
  // The controller is never given the pause panel, so this handler and the pause button's have to
  // show and hide it themselves, next to the controller's own call.
  button(
      e, "ContinueButton", &pauseBox, {0.5f, 0}, {0, 470}, {600, 130}, kButton, "CONTINUE",
      [gcp, pausePanel] {
        gcp->isContinue();
        pausePanel->setActive(false);
      },
      icons.picture("Play"));
  button(
      e, "RestartButton", &pauseBox, {0.5f, 0}, {0, 310}, {600, 130}, kButtonAlt, "RESTART",
      [gcp] { gcp->isRestart(); }, icons.picture("Restart"));
  button(
      e, "MenuButton", &pauseBox, {0.5f, 0}, {0, 150}, {600, 130}, kButtonAlt, "MENU",
      [gcp] { gcp->isMainMenu(); }, icons.picture("Home"));
  pause.setActive(false);
  if (auto* b = pauseButton.getComponent<platform::Button>())
    b->setOnClick([gcp, pausePanel] {
      gcp->isPause();
      pausePanel->setActive(true);
    });

  // --- Save me: a potato for another go, while the ring drains
  auto& save = fill(e, "SaveLifePanel", &canvas, kShade, true);
  label(e, "SaveTitle", &save, {0.5f, 0.5f}, {0, 330}, {900, 140}, "SAVE ME?", 110,
        TextAlign::MiddleCenter, kGold);
  auto& saveButton = element(e, "SaveButton", &save, {0.5f, 0.5f}, {0, 0}, {380, 380});
  // The ring picture and the button share one object, so saveButton alone gives the controller
  // both the tap target and the radial fill.
  auto& ring = saveButton.addComponent<Image>(icons.picture("Ring"), Color{0.4f, 1, 0.5f, 1});
  ring.setFillMethod(platform::FillMethod::Radial);
  saveButton.addComponent<platform::Button>([gcp] { gcp->SaveLife(); });
  icon(e, "SavePotato", &saveButton, {0.5f, 0.5f}, {0, 0}, 220, icons.picture("Potato"));
  label(e, "SaveHint", &save, {0.5f, 0.5f}, {0, -290}, {900, 90}, "TAP TO USE A POTATO", 54);
  gc.SaveLifePanel = save;
  gc.saveButton = saveButton;
  save.setActive(false);

  // --- Game over
  auto& over = fill(e, "GameOverPanel", &canvas, kShade, true);
  auto& box = element(e, "GameOverBox", &over, {0.5f, 0.5f}, {0, 0}, {900, 1250});
  box.addComponent<Image>(std::nullopt, kPanel);
  label(e, "GameOverTitle", &box, {0.5f, 1}, {0, -110}, {800, 130}, "GAME OVER", 100,
        TextAlign::MiddleCenter, kGold);
  // Three slots at x = -230, 0 and 230, the middle one 30 higher. Each earned star has the same
  // place and size as its empty slot and is made after it, so it covers the slot once activated.
  // starsRate holds them from left to right.
  for (int i = 0; i < 3; ++i) {
    const float x = -230.0f + 230.0f * static_cast<float>(i);
    const float y = i == 1 ? -300.0f : -330.0f;
    icon(e, "StarSlot" + std::to_string(i), &box, {0.5f, 1}, {x, y}, 190, icons.picture("StarOff"));
    auto& star =
        icon(e, "Star" + std::to_string(i), &box, {0.5f, 1}, {x, y}, 190, icons.picture("StarOn"));
    gc.starsRate[static_cast<std::size_t>(i)] = star.gameObject();
    star.gameObject().setActive(false);
  }
  label(e, "ScoreCaption", &box, {0.5f, 1}, {-180, -510}, {360, 90}, "SCORE", 60);
  gc.goScore = label(e, "ScoreText", &box, {0.5f, 1}, {180, -510}, {360, 90}, "0", 68,
                     TextAlign::MiddleCenter, kWhite);
  label(e, "BestScoreCaption", &box, {0.5f, 1}, {-180, -610}, {360, 90}, "BEST", 60);
  gc.goBScore = label(e, "BestScoreText", &box, {0.5f, 1}, {180, -610}, {360, 90}, "0", 68,
                      TextAlign::MiddleCenter, kGold);
  icon(e, "GameOverCoinIcon", &box, {0.5f, 1}, {-180, -720}, 90, icons.picture("Coin"));
  gc.goCoin = label(e, "GameOverCoins", &box, {0.5f, 1}, {180, -720}, {360, 90}, "0", 68,
                    TextAlign::MiddleCenter, kGold);
  button(
      e, "GameOverRestart", &box, {0.5f, 0}, {0, 290}, {640, 140}, kButton, "PLAY AGAIN",
      [gcp] { gcp->isRestart(); }, icons.picture("Restart"));
  button(
      e, "GameOverMenu", &box, {0.5f, 0}, {0, 120}, {640, 140}, kButtonAlt, "MENU",
      [gcp] { gcp->isMainMenu(); }, icons.picture("Home"));
  gc.GameOverPanel = over;
  over.setActive(false);

  // Gathers what the caller needs to add power-up entries and to fill the info window.
  HudRefs refs;
  refs.pwList = list;
  refs.infoWindow = info;
  refs.infoImage = infoImage;
  refs.infoText = infoText;
  refs.pwEntry = entryTemplate(kit);
  return refs;
}

}  // namespace scenes
