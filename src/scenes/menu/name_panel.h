// The player's name for the world board: a window with the name in a field, typed on the keys
// (a keyboard's, the phone's own, or the window's own keys for a pad and a finger). Asked once,
// the first time the menu opens with a games service; opened again from the settings.
#pragma once

#include <functional>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/ui.h"

namespace scenes {

class FocusNavigator;
class UiKit;

class NamePanel : public platform::Behaviour {
 public:
  static constexpr const char* kRule = "3 to 12 letters, digits or - _ .";

  platform::Handle<platform::Text> field;
  // The suggestion, shown dim while the field is empty.
  platform::Handle<platform::Text> placeholder;
  platform::Handle<platform::Text> hint;
  // The menu's keys' focus: while it walks the window's keys, Enter presses one of them.
  platform::Handle<FocusNavigator> focus;
  // Told of the name kept (the settings' row shows it).
  std::function<void(const std::string&)> onNamed;

  const std::string& text() const { return text_; }

  void onEnable() override;
  void onDisable() override;
  void onTick() override;
  void onLateTick() override;

  // The window's keys.
  void type(const std::string& s);
  void erase();
  // OK: keeps the name when it is one (the suggestion for an empty field); else says what a
  // name is.
  void Ok();
  // The close button and the back key: the name stays as it was (the suggestion when none).
  void Close();

 private:
  void show();
  void done();

  std::string text_;
  std::string suggestion_;
  float blink_ = 0;
  // Whether the keys were walking the window's own keys as this frame began.
  bool walking_ = false;
};

// Opens the panel at the menu's start the first time a games service is set and no name asked.
class AskNameOnce : public platform::Behaviour {
 public:
  platform::Handle<platform::GameObject> panel;
  void onStart() override;
};

// The settings' name row: its button says the name the board shows.
class NameRowLook : public platform::Behaviour {
 public:
  platform::Handle<platform::Text> caption;
  void onTick() override;
};

// The panel over `parent`, hidden; its OK is the keys' first choice there.
NamePanel& buildNamePanel(const UiKit& ui, platform::GameObject& parent, FocusNavigator* focus);

}  // namespace scenes
