/*
 * Shows or hides a banner by asking the preference store on each tick whether it can save. The
 * component sits on the canvas and the banner is a child, so hiding the banner leaves the object
 * that does the checking active.
 */
#include "scenes/hud/save_notice.h"

#include "platform/services/prefs.h"
#include "scenes/ui/kit.h"

namespace scenes {

using platform::TextAlign;
using platform::UiRect;
using platform::Vec2;

void SaveNotice::onTick() {
  const bool show = !engine().services().need<platform::PrefsStore>().canSave();
  // Switched only on a change, so a steady state costs one comparison a tick.
  if (banner && banner->activeSelf() != show) banner->setActive(show);
}

SaveNotice& buildSaveNotice(platform::Engine& engine,
                            std::shared_ptr<const assets::IconSheet> icons) {
  const UiKit ui(engine, std::move(icons));
  auto& canvas = ui.canvas("SaveNotice");
  auto& notice = canvas.addComponent<SaveNotice>();

  // Below the run's top bar, clear of the lanes the player watches.
  const Vec2 size{860, 92};
  auto& banner =
      ui.rounded("SaveNoticeBanner", &canvas,
                 {.anchor = {0.5f, 1}, .offset = {0, -272}, .size = size, .pivot = {0.5f, 1}},
                 shaded(colour::Red, 0.8f), 46);
  auto& mark =
      ui.rounded("SaveNoticeMark", &banner,
                 {.anchor = {0, 0.5f}, .offset = {52, 0}, .size = {64, 64}}, colour::White, 32);
  ui.label("SaveNoticeMarkText", &mark, {.offset = {0, 2}, .size = {64, 64}}, "!",
           {.size = 52, .color = shaded(colour::Red, 0.8f)});
  // With centred pivots the text spans 109 to 839 of the 860 units, clear of the mark, which ends
  // at 84.
  ui.shadowLabel("SaveNoticeText", &banner, {.offset = {44, 0}, .size = {size.x - 130, size.y}},
                 SaveNotice::kText, {.size = 40});
  banner.setActive(false);
  notice.banner = banner;
  return notice;
}

}  // namespace scenes
