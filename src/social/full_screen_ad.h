// The game's one advertising call, made at some run ends.
#pragma once

namespace platform {
class Engine;
}

namespace social {

// Shows a loaded full-screen ad, or asks for one and shows nothing. Returns at once either way,
// so the caller goes on as if nothing happened.
void showFullScreenAd(platform::Engine& engine);

}  // namespace social
