// Nothing planted.
#pragma once

#include "persistence/progress.h"
