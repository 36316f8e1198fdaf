#include "scenes/menu/name_panel.h"

#include "names/icons.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"
#include "platform/services/device.h"
#include "scenes/ui/focus.h"
#include "scenes/ui/kit.h"
#include "social/online.h"
#include "social/player_name.h"

namespace scenes {

namespace k = persistence::keys;
using platform::TextAlign;
using platform::Vec2;

namespace {

constexpr Vec2 kWindow{960, 1180};
constexpr Vec2 kKey{80, 100};
constexpr float kKeyPitch = 86;
constexpr float kRowPitch = 114;
constexpr float kCaretBlink = 0.5f;  // seconds shown, then as long hidden

// The window's keys, row by row; a pad or a finger types with them.
constexpr const char* kRows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM-_."};

std::string keyName(char c) {
  switch (c) {
    case '-':
      return "NameKeyDash";
    case '_':
      return "NameKeyLow";
    case '.':
      return "NameKeyDot";
    default:
      return std::string("NameKey") + c;
  }
}

std::string deviceId(platform::Engine& e) {
  const auto* d = e.services().find<platform::Device>();
  return d ? d->uniqueIdentifier() : std::string();
}

}  // namespace

// --- Typing

void NamePanel::onEnable() {
  // A name kept is edited; without one the field starts empty over the suggestion, which OK
  // takes as it is.
  const std::string stored = persistence::progress(engine()).getString(k::PlayerName);
  text_ = social::validName(stored) ? stored : std::string();
  suggestion_ = social::suggestedName(deviceId(engine()));
  if (hint) {
    hint->setText(kRule);
    hint->setColor(colour::White);
  }
  blink_ = 0;
  walking_ = false;
  show();
}

void NamePanel::onDisable() { engine().input().setTextWanted(false); }

void NamePanel::onTick() {
  platform::Input& in = engine().input();
  if (const auto& edited = in.editedText()) text_ = social::typedInto("", *edited);
  if (!in.typedText().empty()) text_ = social::typedInto(text_, in.typedText());
  if (in.keyPressed(platform::Key::Backspace) && !text_.empty()) text_.pop_back();
  // Enter keeps the name, unless the keys are walking the window's own keys (then it presses
  // the one in focus).
  if (in.keyPressed(platform::Key::Enter) && !walking_) {
    Ok();
    return;
  }
  if (in.keyPressed(platform::Key::Escape)) {
    Close();
    return;
  }
  blink_ += time().unscaledDeltaTime();
  if (blink_ >= 2 * kCaretBlink) blink_ = 0;
  show();
}

// After the focus has taken this frame's keys: the next frame's Enter reads what it was before.
void NamePanel::onLateTick() { walking_ = focus && focus->ringShown(); }

void NamePanel::show() {
  const bool caretOn = blink_ < kCaretBlink;
  if (field) field->setText(text_ + (caretOn ? "|" : ""));
  if (placeholder) placeholder->setText(text_.empty() ? suggestion_ : std::string());
  // The phone's own keyboard edits a copy: it starts from the field's text.
  if (gameObject().activeInHierarchy()) engine().input().setTextWanted(true, text_);
}

void NamePanel::type(const std::string& s) {
  text_ = social::typedInto(text_, s);
  show();
}

void NamePanel::erase() {
  if (!text_.empty()) text_.pop_back();
  show();
}

void NamePanel::Ok() {
  if (text_.empty()) text_ = suggestion_;
  if (!social::validName(text_)) {
    if (hint) {
      hint->setText(kRule);
      hint->setColor(colour::Red);
    }
    return;
  }
  persistence::progress(engine()).setString(k::PlayerName, text_);
  if (onNamed) onNamed(text_);
  done();
}

void NamePanel::Close() { done(); }

void NamePanel::done() {
  persistence::progress(engine()).setInt(k::NameAsked, 1);
  gameObject().setActive(false);
}

void AskNameOnce::onStart() {
  const social::OnlineClient* client = social::onlineClient(engine());
  if (!client || !client->online() || !panel) return;
  auto& store = persistence::progress(engine());
  if (store.getInt(k::NameAsked) == 1 || social::validName(store.getString(k::PlayerName))) return;
  panel->setActive(true);
}

void NameRowLook::onTick() {
  if (!caption) return;
  const std::string name = social::nameOrSuggestion(
      persistence::progress(engine()).getString(k::PlayerName), deviceId(engine()));
  if (caption->text() != name) caption->setText(name);
}

// --- Building

NamePanel& buildNamePanel(const UiKit& ui, platform::GameObject& parent, FocusNavigator* focus) {
  const Modal m = ui.modal("NamePanel", &parent,
                           {.size = kWindow, .title = "YOUR NAME", .closeName = "NameCloseButton"});
  auto* panel = &m.root->addComponent<NamePanel>();
  m.close->getComponent<platform::Button>()->setOnClick([panel] { panel->Close(); });
  platform::GameObject& body = *m.body;

  ui.shadowLabel("NamePrompt", &body, {.anchor = {0.5f, 1}, .offset = {0, -40}, .size = {860, 70}},
                 "YOUR NAME ON THE WORLD BOARD", {.size = 44});
  auto& well =
      ui.rounded("NameField", &body, {.anchor = {0.5f, 1}, .offset = {0, -160}, .size = {780, 140}},
                 colour::Ink, 40);
  ui.roundedFill("NameFieldInner", &well, {780, 140}, shaded(colour::Window, 0.6f), 34, 8);
  // Left-aligned, so the caret at the end moves and the name does not.
  panel->placeholder =
      ui.label("NamePlaceholder", &well, {.offset = {0, 0}, .size = {700, 120}}, "",
               {.size = 76, .align = TextAlign::MiddleLeft, .color = {0.6f, 0.56f, 0.78f, 1}});
  panel->field =
      ui.shadowLabel("NameText", &well, {.size = {700, 120}}, "",
                     {.size = 76, .align = TextAlign::MiddleLeft, .color = colour::Gold});
  panel->hint =
      ui.label("NameHint", &body, {.anchor = {0.5f, 1}, .offset = {0, -265}, .size = {860, 56}},
               NamePanel::kRule, {.size = 38});

  float y = -370;
  for (const char* row : kRows) {
    const std::string keys = row;
    const float left = -kKeyPitch * static_cast<float>(keys.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const char c = keys[i];
      ui.bigButton(keyName(c), &body,
                   {.anchor = {0.5f, 1},
                    .offset = {left + kKeyPitch * static_cast<float>(i), y},
                    .size = kKey},
                   {.color = colour::Purple, .caption = std::string(1, c), .fontSize = 50},
                   [panel, c] { panel->type(std::string(1, c)); });
    }
    y -= kRowPitch;
  }
  ui.bigButton(
      "NameEraseButton", &body, {.anchor = {0.5f, 1}, .offset = {-300, y}, .size = {240, 100}},
      {.color = colour::Red, .caption = "DEL", .fontSize = 50}, [panel] { panel->erase(); });
  ui.bigButton(
      "NameSpaceButton", &body, {.anchor = {0.5f, 1}, .offset = {0, y}, .size = {320, 100}},
      {.color = colour::Blue, .caption = "SPACE", .fontSize = 50}, [panel] { panel->type(" "); });
  auto& ok = ui.bigButton("NameOkButton", &body,
                          {.anchor = {0.5f, 1}, .offset = {300, y}, .size = {240, 100}},
                          {.color = colour::Green,
                           .caption = "OK",
                           .icon = ui.picture(names::icon::Check),
                           .fontSize = 56},
                          [panel] { panel->Ok(); });
  if (focus) {
    focus->preferred.emplace_back(ok.getComponent<platform::Button>());
    panel->focus = focus;
  }
  m.root->setActive(false);
  return *panel;
}

}  // namespace scenes
