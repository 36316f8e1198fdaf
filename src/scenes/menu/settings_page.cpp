#include "audio/haptics.h"
#include "audio/musicbutton.h"
#include "audio/sound_button.h"
#include "flow/menu.h"
#include "flow/scene_loader.h"
#include "names/icons.h"
#include "platform/systems/audio.h"
#include "scenes/menu/mute_follower.h"
#include "scenes/menu/name_panel.h"
#include "scenes/menu/parts.h"
#include "scenes/menu/switch_pair_look.h"
#include "scenes/ui/layout.h"
#include "scenes/ui/toggle_look.h"

namespace scenes {

using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;

namespace {

constexpr Vec2 kRowSize{820, 180};
constexpr Vec2 kToggleSize{300, 140};

GameObject& row(const MenuParts& p, GameObject& list, const std::string& name,
                const std::string& title) {
  auto& r = p.ui.rounded(name, &list, {.anchor = {0.5f, 1}, .size = kRowSize, .pivot = {0.5f, 1}},
                         colour::Row, 50);
  p.ui.shadowLabel(name + "Title", &r, {.anchor = {0, 0.5f}, .offset = {210, 0}, .size = {360, 80}},
                   title, {.size = 54, .align = TextAlign::MiddleLeft});
  return r;
}

// A toggle with one icon for on and one for off inside its face; returns the button and the
// two icons, which the switch behaviour shows and hides.
struct Toggle {
  GameObject* button;
  GameObject* on;
  GameObject* off;
};

Toggle toggle(const MenuParts& p, GameObject& r, const std::string& name, std::string_view onIcon,
              std::string_view offIcon) {
  auto& b =
      p.ui.bigButton(name, &r, {.anchor = {1, 0.5f}, .offset = {-180, 0}, .size = kToggleSize},
                     {.color = colour::Blue}, [] {});
  auto* face = &b.transform().find(name + "Face")->gameObject();
  const float size = kToggleSize.y * 0.55f;
  auto& on = p.ui.icon(name + "OnIcon", face, {.size = Vec2(size)}, p.ui.picture(onIcon));
  auto& off = p.ui.icon(name + "OffIcon", face, {.size = Vec2(size)}, p.ui.picture(offIcon));
  off.gameObject().setActive(false);
  auto& look = b.addComponent<ToggleLook>();
  look.onIcon = on.gameObject();
  look.onColour = colour::Blue;
  return {&b, &on.gameObject(), &off.gameObject()};
}

}  // namespace

void buildSettingsPage(const MenuParts& p) {
  flow::Menu& m = p.menu;
  auto* menu = &m;
  const Modal w = p.ui.modal("SettingsPage", &p.canvas,
                             {.size = {920, 1440},
                              .title = "SETTINGS",
                              .closeName = "SettingsCloseButton",
                              .onClose = [menu] { menu->settingfuncloes(); }});
  m.settingpage = *w.root;
  auto& list = p.ui.element("SettingsRows", w.body,
                            {.anchor = {0.5f, 1}, .size = {kRowSize.x, 0}, .pivot = {0.5f, 1}});
  list.addComponent<VerticalList>().spacing = 200;

  // The stored sound switch: every sound of the game.
  auto& sound = row(p, list, "SoundRow", "ALL SOUND");
  auto& on = p.ui.bigButton("SoundOnButton", &sound,
                            {.anchor = {1, 0.5f}, .offset = {-290, 0}, .size = {190, 140}},
                            {.color = colour::Green, .icon = p.ui.picture(names::icon::Speaker)},
                            [menu] { menu->uMute(); });
  auto& off = p.ui.bigButton("SoundOffButton", &sound,
                             {.anchor = {1, 0.5f}, .offset = {-95, 0}, .size = {190, 140}},
                             {.color = colour::Red, .icon = p.ui.picture(names::icon::SpeakerOff)},
                             [menu] { menu->Mute(); });
  auto& look = sound.addComponent<SwitchPairLook>();
  look.onButton = on;
  look.offButton = off;
  look.source = m.bAudio;

  // The switches themselves sit outside the page, which is hidden most of the time: their
  // first frame applies the stored state when the menu opens, not when the page first does.
  auto& switches = p.ui.engine().createObject("Switches", &p.canvas);

  // The music of the "music" object.
  const Toggle music = toggle(p, row(p, list, "MusicRow", "MUSIC"), "MusicButton",
                              names::icon::Music, names::icon::MusicOff);
  auto& mb =
      p.ui.engine().createObject("MusicSwitch", &switches).addComponent<audio::Musicbutton>();
  mb.MusicOn = *music.on;
  mb.MusicOff = *music.off;
  music.button->getComponent<platform::Button>()->setOnClick([&mb] { mb.MusicFunButton(); });

  // The menu's own sounds of the countryside, on the switch's object.
  const Toggle nature = toggle(p, row(p, list, "NatureRow", "COUNTRYSIDE"), "SoundToggleButton",
                               names::icon::Leaf, names::icon::LeafOff);
  auto& soundSwitch = p.ui.engine().createObject("SoundSwitch", &switches);
  if (!p.kit->ambience.empty()) {
    auto& src = soundSwitch.addComponent<platform::AudioSource>(p.kit->ambience.front());
    src.setLoop(true);
    src.setVolume(0.3f);
  }
  // The stored sound switch silences these too.
  soundSwitch.addComponent<MuteFollower>().leader = m.bAudio;
  auto& sb = soundSwitch.addComponent<audio::SoundButton>();
  sb.SoundOn = *nature.on;
  sb.SoundOff = *nature.off;
  nature.button->getComponent<platform::Button>()->setOnClick([&sb] { sb.SoundFunButton(); });

  // Short vibrations on a death and a purchase, where the device has them.
  const Toggle buzz = toggle(p, row(p, list, "VibrateRow", "VIBRATION"), "VibrateButton",
                             names::icon::Vibrate, names::icon::VibrateOff);
  auto& vb =
      p.ui.engine().createObject("VibrateSwitch", &switches).addComponent<audio::VibrateButton>();
  vb.VibrateOn = *buzz.on;
  vb.VibrateOff = *buzz.off;
  buzz.button->getComponent<platform::Button>()->setOnClick([&vb] { vb.VibrateFunButton(); });

  // The name the world board shows: the button says it and opens the name window.
  auto& nameRow = row(p, list, "NameRow", "NAME");
  auto& nameButton = p.ui.bigButton(
      "NameButton", &nameRow, {.anchor = {1, 0.5f}, .offset = {-230, 0}, .size = {400, 140}},
      {.color = colour::Orange, .caption = "RUNNER0000", .fontSize = 46},
      // Found when pressed: the window is built after this page, hidden.
      [canvas = &p.canvas] {
        if (auto* panel = canvas->getComponentInChildren<NamePanel>(true))
          panel->gameObject().setActive(true);
      });
  nameRow.addComponent<NameRowLook>().caption = UiKit::caption(nameButton);

  // The story scenes, through the scene loader and its loading screen.
  auto& story = row(p, list, "StoryRow", "THE STORY");
  p.ui.bigButton("StoryButton", &story,
                 {.anchor = {1, 0.5f}, .offset = {-180, 0}, .size = kToggleSize},
                 {.color = colour::Purple, .icon = p.ui.picture(names::icon::Book)}, [menu] {
                   if (auto* loader = flow::SceneLoader::sceneLoader(menu->engine()))
                     loader->LoadScene(flow::SceneLoader::AllScene::intro);
                 });
  w.root->setActive(false);
}

}  // namespace scenes
