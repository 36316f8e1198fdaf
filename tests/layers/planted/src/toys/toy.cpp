// Planted: a folder that the module list does not name.
#include "platform/engine.h"
