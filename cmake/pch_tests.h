// Test translation units: the common set plus GoogleTest and the engine models.
#pragma once

#include <gtest/gtest.h>

#include "pch_common.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/headless/headless.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
