// The missions list's section of --dump-state.
#pragma once

namespace platform {
class Engine;
}

namespace pickups {

// Adds the "missions" section: {label, text} for each row of the list, in table order.
void registerStateSections(platform::Engine& engine);

}  // namespace pickups
