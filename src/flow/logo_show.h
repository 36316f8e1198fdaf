// The logo scene's behaviour: shows the logo for 1.2 seconds, then loads the menu.
#pragma once

#include "platform/core/behaviour.h"

namespace flow {

class LogoShow : public platform::Behaviour {
 public:
  static constexpr double kShowSeconds = 1.2;

  void onStart() override;

 private:
  platform::Routine Example();
};

}  // namespace flow
