/*
 * Each late tick shortens the label's own number if need be, then copies the label's state to its
 * shadow.
 */
#include "scenes/ui/shadow.h"

#include "scenes/ui/number_fit.h"

namespace scenes {

void ShadowedText::onLateTick() {
  if (!under || !face) return;
  // The face itself is rewritten: with room for 4, 12345 becomes 12.3K, which later ticks leave
  // alone.
  if (numberRoom > 0) {
    std::string fitted = shortNumber(face->text(), numberRoom);
    if (fitted != face->text()) face->setText(std::move(fitted));
  }
  if (under->text() != face->text()) under->setText(face->text());
  under->setFontSize(face->fontSize());
  under->setAlignment(face->alignment());
  under->setEnabled(face->enabled());
  // A faded label fades its shadow with it.
  platform::Color c = under->color();
  c.a = face->color().a * 0.6f;
  under->setColor(c);
}

}  // namespace scenes
