// The social sections of --dump-state.
#pragma once

namespace platform {
class Engine;
}

namespace social {

// "share": the running scene's screenshot path, the shares handed to the share sheet and what the
// opener took; "leaders": the leaderboard, best first.
void registerStateSections(platform::Engine& engine);

}  // namespace social
