// Planted: a front end listed ahead of its sources knows no game either.
#include "pickups/item_table.h"
#include "platform/gl/renderer.h"
