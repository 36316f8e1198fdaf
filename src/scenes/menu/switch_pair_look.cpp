/*
 * Compares the audio source's mute flag with the state last drawn on each late tick and repaints
 * both buttons on a difference; the initial -1 matches neither state, so the first comparison
 * paints.
 */
#include "scenes/menu/switch_pair_look.h"

#include "platform/systems/audio.h"
#include "scenes/ui/kit.h"

namespace scenes {

void SwitchPairLook::onLateTick() {
  if (!source || !onButton || !offButton) return;
  const int on = source->mute() ? 0 : 1;
  if (on == shown_) return;
  shown_ = on;
  UiKit::recolour(*onButton, on ? colour::Green : colour::Grey);
  UiKit::recolour(*offButton, on ? colour::Grey : colour::Red);
}

}  // namespace scenes
