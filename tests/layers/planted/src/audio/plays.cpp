// Planted: the sound manager reaching up into the run, by a quoted and by an angle include.
#include <run/controller.h>

#include <vector>

#include "audio/audios_manager.h"
#include "platform/engine.h"
#include "run/run_state.h"
