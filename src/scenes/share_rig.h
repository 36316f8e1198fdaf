// The game's Share with its texts, wired to the share sheet of a platform without one of its own;
// and the game-over panel's share button, which shares a picture of the score.
#pragma once

#include "platform/core/engine.h"

namespace flow {
class GameControll;
}
namespace social {
class Share;
}

namespace scenes {

class UiKit;

// A Share on `canvas` with the game's subject, text and link, and the sheet on top of what the
// canvas holds so far.
social::Share& addShare(const UiKit& ui, platform::GameObject& canvas);

// "GameOverShareButton" on the game-over window `box`, sharing the run's score; the share and its
// sheet go on `canvas`.
void addGameOverShare(const UiKit& ui, platform::GameObject& canvas, platform::GameObject& box,
                      const flow::GameControll& gc);

}  // namespace scenes
