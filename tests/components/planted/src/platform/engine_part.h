// The engine's own behaviours need no row.
#pragma once

namespace platform {

class Behaviour {};
class EnginePart : public Behaviour {};

}  // namespace platform
