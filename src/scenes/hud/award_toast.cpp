/*
 * Turns newly unlocked achievements into a queue of toasts shown one at a time. onTick compares
 * the serial of the last unlock with the one it has seen, queues the new names and counts the
 * current toast down; next() puts up the following one or hides the banner. A left_ above zero
 * means that a toast is on screen. buildAwardToast makes the widgets and fills the handles that
 * the behaviour reads.
 */
#include "scenes/hud/award_toast.h"

#include "audio/audios_manager.h"
#include "names/icons.h"
#include "names/sounds.h"
#include "scenes/menu/awards_panel.h"
#include "scenes/ui/kit.h"
#include "social/achievements.h"

namespace scenes {

using platform::TextAlign;
using platform::Vec2;

// Only what unlocks from now on: a scene's start does not show the last scene's.
void AwardToast::onStart() { seen_ = social::lastUnlocked(engine()).serial; }

void AwardToast::onTick() {
  const social::LastUnlocked& last = social::lastUnlocked(engine());
  if (last.serial != seen_) {
    seen_ = last.serial;
    // A batch that arrives during a toast waits behind it. Two names on an idle screen: the first
    // shows at once, the second after 3 seconds, and the banner goes after 6.
    for (const std::string& n : last.names) waiting_.push_back(n);
    if (left_ <= 0) next();
  }
  if (left_ <= 0) return;
  // Unscaled: a pause does not hold the toast over the pause panel.
  left_ -= time().unscaledDeltaTime();
  if (left_ <= 0) next();
}

void AwardToast::next() {
  if (waiting_.empty()) {
    if (banner) banner->setActive(false);
    left_ = 0;
    return;
  }
  // Copied before the pop, which destroys the queue's own string.
  const std::string name = waiting_.front();
  waiting_.pop_front();
  const social::AchievementKind* kind = social::findAchievementKind(name);
  // A name with no known kind is shown as it stands.
  if (title) title->setText(kind ? std::string(kind->title) : name);
  if (icon && pictureOf) icon->setPicture(pictureOf(name));
  if (banner) banner->setActive(true);
  left_ = kSeconds;
  if (auto* audio = audio::AudiosManager::instance(engine()))
    audio->PlayingSound(names::sound::Push);
}

AwardToast& buildAwardToast(platform::Engine& engine,
                            std::shared_ptr<const assets::IconSheet> icons) {
  const UiKit ui(engine, icons);
  auto& canvas = ui.canvas("AwardToast");
  canvas.getComponent<platform::UiRect>()->sortOrder = 40;
  auto& toast = canvas.addComponent<AwardToast>();
  const Vec2 size{900, 190};
  auto& banner =
      ui.rounded("AwardToastBanner", &canvas,
                 {.anchor = {0.5f, 1}, .offset = {0, -40}, .size = size, .pivot = {0.5f, 1}},
                 colour::WindowRim, 60);
  ui.roundedFill("AwardToastInner", &banner, size, colour::Window, 52, 10);
  auto& disc =
      ui.rounded("AwardToastDisc", &banner,
                 {.anchor = {0, 0.5f}, .offset = {105, 0}, .size = {150, 150}}, colour::Row, 75);
  toast.icon =
      ui.icon("AwardToastIcon", &disc, {.size = {110, 110}}, ui.picture(names::icon::Star));
  ui.label("AwardToastHead", &banner, {.anchor = {0, 0.5f}, .offset = {530, 40}, .size = {640, 60}},
           "ACHIEVEMENT UNLOCKED!", {.size = 40, .color = colour::Gold});
  toast.title = ui.shadowLabel("AwardToastTitle", &banner,
                               {.anchor = {0, 0.5f}, .offset = {530, -30}, .size = {640, 80}}, "",
                               {.size = 60});
  toast.banner = banner;
  // The lambda holds its own share of the icon sheet, so the pictures stay available after this
  // builder returns.
  toast.pictureOf = [icons](const std::string& name) { return icons->picture(awardIcon(name)); };
  banner.setActive(false);
  return toast;
}

}  // namespace scenes
