// The other clips: the zombie's run and attack, the coin spin and the props' clips.
#pragma once

#include <memory>

#include "platform/systems/animation.h"

namespace assets {

using ClipPtr = std::shared_ptr<const platform::AnimationClip>;

// "ZombieRun" and "ZombieAttack", on the zombie's character pivots under its "Model" object.
inline constexpr const char* kZombieModel = "Model";
ClipPtr makeZombieRun();
ClipPtr makeZombieAttack();

// "CoinSpin": the coin turns about its own vertical axis, once a second.
ClipPtr makeCoinSpin();

// "Mamont": the mammoth rears up and stamps down 0.85 s in, when the camera shakes. Animates
// "Front" (the forequarters pivot), "Front/Head" and "Front/Head/Trunk" below the prop.
ClipPtr makeMamont();
inline constexpr float kMamontStamp = 0.85f;

// "Wave": a scarecrow's arms swinging ("Arms" below the prop); a prop clip that does not shake.
ClipPtr makeScarecrowWave();

}  // namespace assets
