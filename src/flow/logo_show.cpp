/*
 * Starts one routine at the first frame, which logs the engine time before and after its wait,
 * then loads the menu.
 */
#include "flow/logo_show.h"

#include "names/scene_names.h"
#include "platform/core/engine.h"
#include "platform/core/text.h"

namespace flow {

void LogoShow::onStart() { startRoutine(Example()); }

platform::Routine LogoShow::Example() {
  auto& e = engine();
  e.log().write(platform::formatFloat(static_cast<float>(e.time().time())));
  // Counted in scaled seconds: at a time scale of 0 the menu would never load.
  co_await platform::waitSeconds(kShowSeconds);
  e.log().write(platform::formatFloat(static_cast<float>(e.time().time())));
  e.scenes().load(std::string(names::scene::Menu));
}

}  // namespace flow
