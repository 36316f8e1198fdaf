#include "scenes/hud/save_notice.h"

#include "platform/services/prefs.h"
#include "scenes/ui/kit.h"

namespace scenes {

using platform::TextAlign;
using platform::UiRect;
using platform::Vec2;

void SaveNotice::onTick() {
  const auto* prefs = engine().services().find<platform::PrefsStore>();
  const bool show = prefs && !prefs->canSave();
  if (banner && banner->activeSelf() != show) banner->setActive(show);
}

SaveNotice& buildSaveNotice(platform::Engine& engine,
                            std::shared_ptr<const assets::IconSheet> icons) {
  const UiKit ui(engine, std::move(icons));
  auto& canvas = engine.createObject("SaveNotice");
  canvas.addComponent<UiRect>(Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
  auto& notice = canvas.addComponent<SaveNotice>();

  // Below the run's top bar, clear of the lanes the player watches.
  const Vec2 size{860, 92};
  auto& banner = ui.rounded("SaveNoticeBanner", &canvas, {0.5f, 1}, {0, -272}, size,
                            shaded(colour::Red, 0.8f), 46, {0.5f, 1});
  auto& mark =
      ui.rounded("SaveNoticeMark", &banner, {0, 0.5f}, {52, 0}, {64, 64}, colour::White, 32);
  ui.label("SaveNoticeMarkText", &mark, {0.5f, 0.5f}, {0, 2}, {64, 64}, "!", 52,
           TextAlign::MiddleCenter, shaded(colour::Red, 0.8f));
  ui.shadowLabel("SaveNoticeText", &banner, {0.5f, 0.5f}, {44, 0}, {size.x - 130, size.y},
                 SaveNotice::kText, 40);
  banner.setActive(false);
  notice.banner = banner;
  return notice;
}

}  // namespace scenes
