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

}  // namespace app
