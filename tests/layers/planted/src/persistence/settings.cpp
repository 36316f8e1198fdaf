// Planted: a climb out of the folder into one above, and a header in no folder. A header beside
// the file and a generated one of its own folder are fine.
#include "settings.h"

#include "../audio/audios_manager.h"
#include "loose.h"
#include "persistence/store_settings.h"
