#include "scenes/ui/shadow.h"

namespace scenes {

void ShadowedText::onLateTick() {
  if (!under || !face) return;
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
