// A source in a sub-folder that no target builds (its module's sources are listed without it).
#include "run/run_state.h"
