// Planted: a front end that knows the game and reaches sideways into another front end.
#include "platform/sdl/window.h"

#include "platform/headless/headless.h"
#include "scenes/register.h"
