// The "switches" section of the state dump: the music and sound buttons' states and whether the
// music plays.
#pragma once

namespace platform {
class Engine;
}

namespace audio {

void registerSwitchSections(platform::Engine& engine);

}  // namespace audio
