// The scene loader: one instance, kept across scene loads, that loads a scene in the background
// behind a full-screen loading screen, and can walk the four worlds in a shuffled order.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace platform {
class AsyncOperation;
class Image;
}  // namespace platform

namespace flow {

class SceneLoader : public platform::Behaviour {
 public:
  enum class AllScene {
    intro = 0,
    title = 1,
    playerSelection = 2,
    farm = 3,
    city = 4,
    snow = 5,
    night = 6
  };

  platform::Handle<platform::GameObject> loadingScreen;
  // The loading screen's bar: the load's progress ÷ 0.9, as the log shows it.
  platform::Handle<platform::Image> loadingFill;
  // The shuffled world order: AllScene values 3 to 6.
  std::array<int, 4> tiles{};
  // Position in `tiles` of the world last started; -1 before the first.
  int indexsh = -1;
  // The name last chosen by LoadScene; a scene may preset it.
  std::string sceneName;
  // The loading screen has been shown by the current load.
  bool isShow = false;

  // The one live loader, or null.
  static SceneLoader* sceneLoader(platform::Engine& engine);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onStart() override;

  // Operations for buttons and events.
  void LoadScene(AllScene sceneIndex);
  void LoadScene(int sceneIndex);
  void LoadCurrentScene();
  void SelectAndStartTheRandomScene();
  void SelectRandomNumber();

  // The name LoadScene gives a choice; "Intro1" for `intro` and anything outside the list.
  static std::string_view sceneNameFor(int sceneIndex);

 private:
  platform::Routine DelayTitleScene();
  platform::Routine AsynchronouslySceneLoading(std::string name);
  bool isTheOne() const;
  void showLoadingScreen(bool on);

  int loadedHandler_ = 0;
  // Scene loads seen since this loader came: the title's delay holds only on the scene it began.
  int loadsSeen_ = 0;
  std::shared_ptr<platform::AsyncOperation> load_;
};

}  // namespace flow
