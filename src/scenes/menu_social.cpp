/*
 * Builds the online part of a menu: the GPS object with the button and panel for leaders, then the
 * share object. Share and rate clicks are hooked onto buttons found by name in `panel`, so those
 * must be in place before the call; a missing one is skipped.
 */
#include "scenes/menu_social.h"

#include "platform/ui.h"
#include "scenes/leaders_panel.h"
#include "scenes/share_rig.h"
#include "scenes/ui_kit.h"
#include "social/gps_manager.h"
#include "social/share.h"

namespace scenes {

namespace {

// The button named `name` anywhere under `root`.
platform::Button* findButton(platform::GameObject& root, const std::string& name) {
  // A name match ends the descent here even without a Button component, though the caller's loop
  // still tries the siblings.
  if (root.name() == name) return root.getComponent<platform::Button>();
  for (platform::Transform* t : root.transform().children())
    if (platform::Button* b = findButton(t->gameObject(), name)) return b;
  return nullptr;
}

}  // namespace

MenuSocial addMenuSocial(const UiKit& ui, platform::GameObject& canvas, platform::GameObject& panel,
                         platform::Vec2 leadersAnchor, platform::Vec2 leadersAt) {
  MenuSocial s;
  s.gps = &ui.engine().createObject("GPS", &canvas).addComponent<social::GPSManager>();
  // The handler captures this pointer by value, because `s` is a local that ends with the
  // function.
  auto* gps = s.gps;
  ui.bigButton(
      "LeadersButton", &panel, leadersAnchor, leadersAt, {190, 180}, colour::Gold, "",
      [gps] { gps->ShowLeaders(); }, ui.picture("Podium"));
  s.leaders = &buildLeadersPanel(ui, canvas, *s.gps);
  s.share = &addShare(ui, canvas);
  auto* share = s.share;
  if (auto* b = findButton(panel, "ShareButton"))
    b->setOnClick([share] { share->SaveAndShareImage(); });
  if (auto* b = findButton(panel, "RateButton")) b->setOnClick([share] { share->OnRate(); });
  return s;
}

}  // namespace scenes
