// Nothing planted.
#pragma once

#include "platform/engine.h"
