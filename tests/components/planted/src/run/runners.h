// One behaviour with its row, one without, and one class that is no behaviour.
#pragma once

#include "platform/core/behaviour.h"

namespace run {

class Listed : public platform::Behaviour {};

class Unlisted final : public platform::Behaviour {};

class Plain {};

}  // namespace run
