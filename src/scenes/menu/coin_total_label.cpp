/*
 * Polls the stored total each tick; shown_ starts below the int range, so the first tick after
 * enabling always counts as a change.
 */
#include "scenes/menu/coin_total_label.h"

#include <string>

#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"

namespace scenes {

void CoinTotalLabel::onTick() {
  const int total = persistence::progress(engine()).getInt(persistence::keys::Coins);
  if (label && total != shown_) label->setText(std::to_string(total));
  shown_ = total;
}

}  // namespace scenes
