// Keeps the UI children of its object in a column, top down, `spacing` canvas units apart (the
// power-up list, the rows of a scrolling list). Hidden children take no place.
#pragma once

#include "platform/core/behaviour.h"

namespace scenes {

class VerticalList : public platform::Behaviour {
 public:
  float spacing = 150;
  void onLateTick() override;
  // Children that take a place now.
  int shownCount() const;
};

}  // namespace scenes
