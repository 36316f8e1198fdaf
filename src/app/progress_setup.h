// The progress store over a front end's preference store and device, as every front end sets it.
#pragma once

namespace platform {
class Device;
class Engine;
class PrefsStore;
}  // namespace platform

namespace app {

// The progress store, the service pump and the "progress" section of the state dump.
void installProgress(platform::Engine& engine, platform::PrefsStore& prefs,
                     const platform::Device& device);
// The first-start write the main menu makes ("Mute" = 1, sound on, when missing). Until the game
// opens on its menu, the front end does it, so a player's first run is not silent.
void firstStartWrites(platform::Engine& engine);

}  // namespace app
