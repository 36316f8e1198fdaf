// A small scene that exercises the frame loop: spinning markers and a counting routine.
#pragma once

namespace platform {
class Engine;
}

namespace scenes {
void registerDemo(platform::Engine& engine);
}
