// The character shop: browses the fifteen characters on a preview model, buys them with stored
// coins, selects one and dresses the character models with the selection. With `noMenu` set (the
// worlds) it only dresses the runner. It also carries the reward button and its window.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"
#include "platform/systems/render.h"
#include "platform/systems/ui.h"

namespace persistence {
class ProgressStore;
}

namespace flow {

class ShopMenu : public platform::Behaviour {
 public:
  using Object = platform::Handle<platform::GameObject>;
  using Label = platform::Handle<platform::Text>;

  Object rewardWindow;
  Label rewardInfo;
  Object rewardButton;
  bool isMenu = false;
  std::vector<platform::TexturePtr> skins;
  int numb = 0;  // the character the shop shows, 0 to 14
  Object PlayerMesh;
  Object PlayerMeshMenu;
  Object kruk, cap, spectate;           // accessories: character 8's two, character 9's
  Object krukMenu, capMenu, spectMenu;  // the shop's copies of them
  Object hair;                          // characters 13 and 15's
  Label SkinName;
  Label price;
  Label selectButtonText;
  Object buyBtn;
  Object selectBtn;
  bool doit = false;  // the preview is up to date
  Object sword;
  bool noMenu = false;
  // The rewarded advert's full-screen panel (the house stand-in for a video advert).
  Object rewardAdvert;

  static constexpr float kAdvertSeconds = 3.0f;

  void onStart() override;
  void onTick() override;

  void Check();
  void lRow();
  void rRow();
  void BuyButton();
  void SelectButton();
  void isMenuOn();
  void isMenuOff();
  // The reward button: shows the rewarded advert, whose end starts the reward.
  void RewardVideo();
  platform::Routine Reward();

  // The character number (1 to 15) the models were last dressed as by Check; 0 before any.
  int applied() const { return applied_; }

 private:
  void firstStart();
  void refreshPreview();
  void showButtons(int character);
  // Shows the accessories in `bits` and hides the rest of the given objects.
  void showAccessories(std::uint8_t bits, const platform::TexturePtr& skin, Object& krukObj,
                       Object& capObj, Object& spectObj, bool withHair);
  platform::Routine advert();
  // numb held to the shown range, as the frame tick clamps it.
  int shownIndex() const;
  platform::TexturePtr skin(int index) const;
  persistence::ProgressStore& store();

  int applied_ = 0;
};

}  // namespace flow
