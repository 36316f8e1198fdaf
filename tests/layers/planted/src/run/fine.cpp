// Nothing planted: its own folder, the folders it lists and theirs.
#include <glm/glm.hpp>

#include "audio/audios_manager.h"
#include "names/tags.h"
#include "platform/engine.h"
#include "run/run_state.h"
