// Test translation units: the common set plus GoogleTest and the engine models.
#pragma once

#include <gtest/gtest.h>

#include "pch_common.h"
#include "platform/systems/animation.h"
#include "platform/systems/audio.h"
#include "platform/headless/headless.h"
#include "platform/systems/physics.h"
#include "platform/systems/render.h"
#include "platform/systems/ui.h"
