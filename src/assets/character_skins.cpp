#include "assets/character_skins.h"

#include <string>

#include "assets/mesh_kit.h"

namespace assets {

namespace {

using P = ShirtPattern;
using F = FaceStyle;

// skin, hair, shirt, trim, pants, shoes, eyes; pattern, face; accent.
CharacterLook look(Color skin, Color hair, Color shirt, Color trim, Color pants, Color shoes,
                   Color eyes, P pattern, F face, Color accent = rgb(38, 38, 46)) {
  CharacterLook l{skin, hair, shirt, trim, pants, shoes, eyes, false};
  l.pattern = pattern;
  l.face = face;
  l.accent = accent;
  return l;
}

}  // namespace

std::array<CharacterLook, kCharacterSkins> characterLooks() {
  const Color pale = rgb(250, 214, 180), tan = rgb(224, 172, 130), brown = rgb(150, 98, 64),
              dark = rgb(104, 66, 42), dot = rgb(30, 30, 40);
  return {{
      runnerLook(),
      // Farmhand: cream shirt under brown overalls, straw hair, freckles.
      look(pale, rgb(235, 200, 90), rgb(236, 232, 210), rgb(250, 220, 80), rgb(150, 92, 48),
           rgb(90, 60, 35), dot, P::Overalls, F::Freckles),
      // Sailor: white and navy stripes, moustache.
      look(tan, rgb(30, 28, 30), rgb(246, 246, 246), rgb(30, 50, 130), rgb(30, 50, 120),
           rgb(240, 240, 240), dot, P::Stripes, F::Moustache),
      // Star: purple with a gold star, pink hair, a grin.
      look(pale, rgb(240, 110, 180), rgb(128, 56, 190), rgb(250, 210, 60), rgb(40, 40, 52),
           rgb(250, 210, 60), dot, P::Star, F::Grin),
      // Orange with white dots, red hair.
      look(pale, rgb(206, 64, 30), rgb(250, 140, 36), rgb(255, 255, 255), rgb(60, 140, 80),
           rgb(250, 250, 250), rgb(40, 110, 60), P::Dots, F::Freckles),
      // Yellow with a black bolt, blue hair.
      look(brown, rgb(50, 120, 236), rgb(252, 214, 40), rgb(34, 34, 40), rgb(60, 62, 70),
           rgb(220, 40, 40), dot, P::Bolt, F::Smile),
      // Pink with a red heart, blonde.
      look(pale, rgb(252, 222, 120), rgb(250, 136, 176), rgb(220, 30, 64), rgb(244, 244, 244),
           rgb(220, 30, 64), rgb(40, 90, 180), P::Heart, F::Smile),
      // Pirate: red and white stripes, black beard; hat and hook.
      look(tan, rgb(24, 22, 24), rgb(242, 242, 242), rgb(200, 30, 40), rgb(34, 34, 40),
           rgb(70, 40, 20), dot, P::Stripes, F::Beard, rgb(28, 26, 30)),
      // Scientist: white coat with a teal tie, grey hair; glasses.
      look(dark, rgb(210, 210, 214), rgb(236, 242, 246), rgb(20, 150, 150), rgb(100, 100, 112),
           rgb(40, 40, 46), dot, P::Suit, F::Smile),
      // Teal with an orange zigzag.
      look(rgb(204, 150, 110), rgb(110, 64, 30), rgb(30, 170, 170), rgb(250, 150, 50),
           rgb(204, 172, 120), rgb(120, 70, 40), dot, P::Zigzag, F::Grin),
      // Ninja: black with a red belt, masked face.
      look(tan, rgb(24, 24, 28), rgb(34, 34, 40), rgb(210, 30, 30), rgb(34, 34, 40),
           rgb(24, 24, 28), rgb(250, 250, 250), P::Plain, F::Mask, rgb(34, 34, 40)),
      // Robot: metal plates, a cyan visor.
      look(rgb(168, 178, 190), rgb(120, 130, 142), rgb(146, 156, 172), rgb(80, 200, 250),
           rgb(90, 100, 112), rgb(60, 66, 76), rgb(210, 255, 255), P::Checks, F::Visor),
      // Sky blue with white dots, long auburn hair.
      look(pale, rgb(170, 80, 40), rgb(120, 190, 250), rgb(255, 255, 255), rgb(230, 90, 140),
           rgb(250, 250, 250), rgb(40, 120, 60), P::Dots, F::Smile),
      // Cowboy: brown jacket, red tie, jeans, moustache.
      look(rgb(214, 160, 120), rgb(40, 30, 24), rgb(124, 74, 40), rgb(210, 40, 40),
           rgb(50, 80, 150), rgb(90, 50, 24), dot, P::Suit, F::Moustache),
      // Rocker: black with a red bolt, long purple hair.
      look(dark, rgb(100, 40, 130), rgb(30, 30, 34), rgb(232, 40, 40), rgb(40, 50, 80),
           rgb(230, 230, 230), dot, P::Bolt, F::Grin),
  }};
}

std::vector<platform::TexturePtr> makeCharacterSkins() {
  std::vector<platform::TexturePtr> skins;
  const auto looks = characterLooks();
  for (std::size_t i = 0; i < looks.size(); ++i)
    skins.push_back(makeSkin(looks[i], "CharacterSkin" + std::to_string(i + 1)));
  return skins;
}

}  // namespace assets
