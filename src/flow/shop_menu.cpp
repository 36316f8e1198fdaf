/*
 * Dresses the character models in one of two ways: as the stored selection, through Check, or as
 * the character being browsed, through refreshPreview. The arrow, buy and select buttons change
 * only numb or stored values and clear doit, so the next onTick with the shop open rebuilds the
 * preview once. Closing the shop runs Check, which puts the stored selection back over whatever
 * was browsed. Characters count from 1 in the store, but from 0 in numb, skins and kCharacters.
 */
#include "flow/shop_menu.h"

#include <algorithm>

#include "audio/haptics.h"
#include "flow/character_table.h"
#include "persistence/keys.h"
#include "persistence/progress.h"
#include "platform/core/engine.h"

namespace flow {

namespace {

using persistence::keys::Characters;

constexpr int kSwordShown = 100;
// The sword collection leads the item table.
constexpr std::string_view kSwords = persistence::kItemKeys.front().count;

// The object's material shows the skin; a character's parts share one material, so the model's
// part given here dresses all of it.
void dress(platform::GameObject& o, const platform::TexturePtr& skin) {
  // A null skin keeps the texture the model already has, as does an object without a renderer or
  // material.
  auto* r = o.getComponent<platform::MeshRenderer>();
  if (r && r->material() && skin) r->material()->setMainTexture(skin);
}

void show(ShopMenu::Object& o, bool on) {
  if (o) o->setActive(on);
}

void setText(ShopMenu::Label& label, std::string text) {
  if (label) label->setText(std::move(text));
}

}  // namespace

// --- First frame

void ShopMenu::onStart() {
  numb = 0;
  isMenu = false;
  doit = false;
  // The defaults go in first, so Check already finds character 1 selected on a fresh store.
  firstStart();
  Check();
  if (!noMenu) {
    show(rewardWindow, false);
    show(rewardButton, true);
  }
}

void ShopMenu::firstStart() {
  persistence::ProgressStore& s = store();
  // A stored selection marks a store that is already set up. Without one, character 1 starts owned
  // and the others locked, but an ownership entry that exists keeps its value.
  if (s.hasKey(persistence::keys::Player)) return;
  for (int i = 0; i < kCharacterCount; ++i)
    if (!s.hasKey(Characters[i])) s.setInt(Characters[i], i == 0 ? 1 : 0);
  if (!s.hasKey(persistence::keys::Player)) s.setInt(persistence::keys::Player, 1);
}

// --- Dressing the models with the stored selection

void ShopMenu::Check() {
  show(sword, store().getInt(kSwords) >= kSwordShown);
  int p = store().getInt(persistence::keys::Player);
  // A number outside the table falls back to character 1: with fifteen characters, both 0 and 16
  // give index 0.
  if (p < 2 || p > kCharacterCount) p = 1;
  const platform::TexturePtr tex = skin(p - 1);
  if (PlayerMesh) dress(*PlayerMesh, tex);
  if (!noMenu && PlayerMeshMenu) dress(*PlayerMeshMenu, tex);
  const std::uint8_t bits = kCharacters[static_cast<std::size_t>(p - 1)].accessories;
  showAccessories(bits, tex, kruk, cap, spectate, /*withHair=*/true);
  // The call above has already set the one hair object, so this one leaves it out.
  if (!noMenu) showAccessories(bits, tex, krukMenu, capMenu, spectMenu, /*withHair=*/false);
  applied_ = p;
}

void ShopMenu::showAccessories(std::uint8_t bits, const platform::TexturePtr& tex, Object& krukObj,
                               Object& capObj, Object& spectObj, bool withHair) {
  auto one = [&](Object& o, std::uint8_t bit) {
    if (!o) return;
    // A missing bit hides the object, which also clears what the previous character wore.
    const bool on = (bits & bit) != 0;
    o->setActive(on);
    if (on) dress(*o, tex);
  };
  one(krukObj, kKruk);
  one(capObj, kCap);
  one(spectObj, kSpectate);
  if (withHair) one(hair, kHair);
}

// --- Frame tick: the back key, then the preview when something changed

void ShopMenu::onTick() {
  // A back-key tap quicker than a frame counts as well.
  if (engine().input().keyDownInFrame(platform::Key::Escape)) {
    Check();
    doit = false;
  }
  if (!isMenu || doit) return;
  refreshPreview();
  doit = true;
}

void ShopMenu::refreshPreview() {
  // The arrows stop at the ends instead of wrapping: with 15 skins, -1 becomes 0 and 15 becomes
  // 14.
  numb = std::clamp(numb, 0, static_cast<int>(skins.size()) - 1);
  const platform::TexturePtr tex = skin(numb);
  if (PlayerMesh) dress(*PlayerMesh, tex);
  const std::uint8_t bits = kCharacters[static_cast<std::size_t>(shownIndex())].accessories;
  showAccessories(bits, tex, krukMenu, capMenu, spectMenu, /*withHair=*/true);
  setText(SkinName, "");
  showButtons(shownIndex() + 1);
}

void ShopMenu::showButtons(int character) {
  if (store().getInt(Characters[static_cast<std::size_t>(character - 1)]) == 1) {
    show(buyBtn, false);
    show(selectBtn, true);
    // An owned character keeps its select button even when it is the current one; only the label
    // differs.
    const bool selected = store().getInt(persistence::keys::Player) == character;
    setText(selectButtonText, selected ? "Selected" : "Select");
  } else if (character != 1) {
    show(buyBtn, true);
    show(selectBtn, false);
    setText(price, std::string(kCharacters[static_cast<std::size_t>(character - 1)].priceLabel));
  }
}

// --- Buttons

void ShopMenu::lRow() {
  doit = false;
  numb -= 1;
}

void ShopMenu::rRow() {
  doit = false;
  numb += 1;
}

// Both read the shown character through shownIndex(): pressed in the frame of an arrow press,
// before the frame tick clamps, numb may still be -1 or 15.
void ShopMenu::BuyButton() {
  doit = false;
  const int n = shownIndex() + 1;
  const int cost = kCharacters[static_cast<std::size_t>(n - 1)].price;
  const int coins = store().getInt(persistence::keys::Coins);
  // Holding exactly the price is enough: 500 coins at a cost of 500 leave 0.
  if (coins < cost) return;
  store().setInt(Characters[static_cast<std::size_t>(n - 1)], 1);
  store().setInt(persistence::keys::Coins, coins - cost);
  audio::vibrate(engine(), audio::kPurchaseVibrationMs);
}

void ShopMenu::SelectButton() {
  doit = false;
  // Only the store changes here; applied() follows at the next Check, such as when the shop
  // closes.
  store().setInt(persistence::keys::Player, shownIndex() + 1);
}

void ShopMenu::isMenuOn() {
  doit = false;
  isMenu = true;
}

void ShopMenu::isMenuOff() {
  isMenu = false;
  Check();
}

// --- Helpers

int ShopMenu::shownIndex() const {
  // Bounded by both the skins and the table; with no skins, last is -1 and the result is still 0.
  const int last = std::min(static_cast<int>(skins.size()), kCharacterCount) - 1;
  return std::clamp(numb, 0, std::max(last, 0));
}

platform::TexturePtr ShopMenu::skin(int index) const {
  if (index < 0 || index >= static_cast<int>(skins.size())) return nullptr;
  return skins[static_cast<std::size_t>(index)];
}

persistence::ProgressStore& ShopMenu::store() { return persistence::progress(engine()); }

}  // namespace flow
