// Planted: the engine including its front end by a path from its own folder.
#include "platform/engine.h"

#include "headless/headless.h"
