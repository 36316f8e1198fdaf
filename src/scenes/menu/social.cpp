#include "scenes/menu/social.h"

#include "names/icons.h"
#include "platform/systems/ui.h"
#include "scenes/menu/leaders_panel.h"
#include "scenes/share_rig.h"
#include "scenes/ui/kit.h"
#include "social/gps_manager.h"
#include "social/share.h"

namespace scenes {

namespace {

// The button named `name` anywhere under `root`.
platform::Button* findButton(platform::GameObject& root, const std::string& name) {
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
  auto* gps = s.gps;
  // A round button with its caption underneath, as the menu's side buttons are.
  auto& button = ui.bigButton("LeadersButton", &panel,
                              {.anchor = leadersAnchor, .offset = leadersAt, .size = {170, 160}},
                              {.color = colour::Gold, .icon = ui.picture(names::icon::Podium)},
                              [gps] { gps->ShowLeaders(); });
  // A dark podium reads better on gold than a white one.
  if (auto* t = button.transform().find("LeadersButtonFace/LeadersButtonIcon"))
    if (auto* icon = t->gameObject().getComponent<platform::Image>())
      icon->setColor(shaded(colour::Orange, 0.55f));
  ui.shadowLabel(
      "LeadersButtonCaption", &panel,
      {.anchor = leadersAnchor, .offset = leadersAt + platform::Vec2(0, -116), .size = {240, 56}},
      "BEST RUNS", {.size = 40});
  s.leaders = &buildLeadersPanel(ui, canvas, *s.gps);
  s.share = &addShare(ui, canvas);
  auto* share = s.share;
  if (auto* b = findButton(panel, "ShareButton"))
    b->setOnClick([share, gps, plain = share->bodyText] {
      // With a best score to boast of, the text names it.
      share->bodyText = gps->_score > 0 ? "My best in Spud Run is " + std::to_string(gps->_score) +
                                              "! Can you beat it?"
                                        : plain;
      share->SaveAndShareImage();
    });
  if (auto* b = findButton(panel, "RateButton")) b->setOnClick([share] { share->OnRate(); });
  return s;
}

}  // namespace scenes
