#include "scenes/world/ghost_rig.h"

#include <algorithm>

#include "assets/accessories.h"
#include "assets/character.h"
#include "flow/character_table.h"
#include "flow/game_controll.h"
#include "names/tags.h"
#include "platform/core/engine.h"
#include "run/run_state.h"
#include "scenes/ui/kit.h"

namespace scenes {

namespace {

// Pale, bright and see-through, blue-white: a ghost over the day's sky, the snow and the night.
constexpr platform::Color kGhostTint{1.3f, 1.6f, 2.2f, 0.55f};
const platform::Color kAhead = colour::Green;
const platform::Color kBehind = colour::Red;

// A faint light of its own over the body, so its dark clothes glow too.
constexpr platform::Color kGhostGlow{0.3f, 0.4f, 0.55f, 1};

platform::MaterialPtr ghostMaterial(const platform::TexturePtr& skin) {
  auto m = std::make_shared<platform::Material>(std::string(platform::shaders::kTranslucent));
  if (skin) m->setMainTexture(skin);
  m->setColor(kGhostTint);
  return m;
}

platform::MaterialPtr glowMaterial(const platform::TexturePtr& skin) {
  auto m = std::make_shared<platform::Material>(std::string(platform::shaders::kAdditive));
  if (skin) m->setMainTexture(skin);
  m->setColor(kGhostGlow);
  m->renderQueue = 5;
  return m;
}

// Every part drawn see-through gets the glow over it, on the same mesh.
void addGlow(platform::GameObject& o, const platform::MaterialPtr& glow) {
  if (auto* r = o.getComponent<platform::MeshRenderer>())
    o.addComponent<platform::MeshRenderer>(r->mesh(), glow);
  for (platform::Transform* t : o.transform().children()) addGlow(t->gameObject(), glow);
}

}  // namespace

float GhostRace::ghostX() const {
  if (!ghost || ghost->steps.empty()) return 0;
  return ghost->steps[std::clamp<std::size_t>(runSteps_, 1, ghost->steps.size()) - 1].position.x;
}

void GhostRace::onStart() {
  if (hud.gapPill) hud.gapPill->setActive(true);
  player = engine().findWithTag(names::tag::Player);
  // The first step's pose, so the ghost never stands at the origin for a frame.
  if (ghost && !ghost->steps.empty()) pose(ghost->steps.front());
}

void GhostRace::onTick() {
  if (!ghost || ghost->steps.empty()) return;
  // A pause (or a time scale of 0 left by the menu) holds the ghost where it is, as its own
  // pauses were left out of its steps.
  if (runsRaceTime(engine())) ++runSteps_;
  if (runSteps_ == 0) return;
  pose(ghost->steps[std::min(runSteps_, ghost->steps.size()) - 1]);
}

void GhostRace::pose(const GhostStep& s) {
  if (body) {
    body->transform().setPosition(s.position);
    body->transform().setRotation(s.rotation);
  }
  // The clip is held at the recorded time, and the clip players pose it after the ticks.
  if (clips && s.clip != Ghost::kNoClip && s.clip < ghost->clips.size()) {
    const std::string& name = ghost->clips[s.clip];
    if (clips->play(name))
      if (platform::ClipState* st = clips->state(name)) {
        st->speed = 0;
        st->setTime(s.clipTime);
      }
  }
}

void GhostRace::onLateTick() {
  if (!ghost) return;
  gap_ = run::runState(engine()).Distance - ghostDistance();
  if (hud.gap) {
    const float metres = gap_ * kMetresPerDistance;
    hud.gap->setText(gapText(metres));
    // Green while the text reads "+", red once it reads "-".
    hud.gap->setColor(metres > -0.5f ? kAhead : kBehind);
  }
  // Where the two run as one, the ghost fades into the runner rather than wash over it.
  if (player && body) {
    const float d = glm::length(body->transform().position() - player->transform().position());
    const float seen = std::clamp((d - 0.4f) / 2.2f, 0.08f, 1.0f);
    if (look) look->setColor({kGhostTint.r, kGhostTint.g, kGhostTint.b, kGhostTint.a * seen});
    if (glow) glow->setColor({kGhostGlow.r * seen, kGhostGlow.g * seen, kGhostGlow.b * seen, 1});
  }
  // The world's bend and fog, as the runner's skin has them this step.
  if (look && follows) {
    if (follows->hasVector("_QOffset")) look->setVector("_QOffset", follows->getVector("_QOffset"));
    if (follows->hasFloat("_Dist")) look->setFloat("_Dist", follows->getFloat("_Dist"));
    if (follows->hasColor("_Color")) look->setColor("_Color", follows->getColor("_Color"));
  }
  if (verdict_.empty() && gc && gc->GameOverPanel && gc->GameOverPanel->activeSelf()) {
    // The game over's distance against the ghost's whole run, however far it has got by now.
    verdict_ =
        verdictText(gc->dist * kMetresPerDistance, ghost->finalDistance() * kMetresPerDistance);
    if (hud.verdict) {
      hud.verdict->setText(verdict_);
      hud.verdict->setColor(gc->dist >= ghost->finalDistance() ? colour::Gold : colour::White);
      if (hud.verdictRow) hud.verdictRow->setActive(true);
    }
  }
}

GhostRace& buildGhost(platform::Engine& e, const WorldKitPtr& kit, GhostPtr ghost,
                      flow::GameControll& gc, const RaceHud& hud) {
  auto& root = e.createObject("Ghost");
  const int character = std::clamp(ghost->character, 1, flow::kCharacterCount);
  const auto index = static_cast<std::size_t>(character - 1);
  const platform::TexturePtr skin =
      index < kit->characterSkins.size() ? kit->characterSkins[index] : kit->runnerSkinPicture;
  const platform::MaterialPtr look = ghostMaterial(skin);
  const auto parts = assets::buildCharacter(e, root, kit->characterMeshes, look);
  // The character's accessories, in the same glassy look; the sword is a mission's, not a look.
  const assets::Accessories a =
      assets::buildAccessories(e, parts, kit->accessories, look, look, "Ghost");
  const std::uint8_t bits = flow::kCharacters[index].accessories;
  if (a.kruk) a.kruk->setActive((bits & flow::kKruk) != 0);
  if (a.cap) a.cap->setActive((bits & flow::kCap) != 0);
  if (a.spectate) a.spectate->setActive((bits & flow::kSpectate) != 0);
  if (a.hair) a.hair->setActive((bits & flow::kHair) != 0);
  const platform::MaterialPtr glow = glowMaterial(skin);
  addGlow(root, glow);

  auto& player = root.addComponent<platform::ClipPlayer>();
  const auto& c = kit->runnerClips;
  for (const auto& clip :
       {c.run,       c.idle,       c.idle2,    c.select,    c.turnLeft,   c.turnRight, c.roll,
        c.jumpStart, c.jumpStart2, c.jumpLoop, c.jumpEnd,   c.fly,        c.flyUp,     c.flyLeft,
        c.flyRight,  c.plane,      c.planeUp,  c.planeLeft, c.planeRight, c.lava,      c.die})
    if (clip) player.addClip(clip);
  player.setDefaultClip("Run");

  auto& race = root.addComponent<GhostRace>();
  race.ghost = std::move(ghost);
  race.body = root;
  race.clips = player;
  race.gc = gc;
  race.hud = hud;
  race.look = look;
  race.glow = glow;
  race.follows = kit->runnerSkin;
  races(e).current = race;
  return race;
}

}  // namespace scenes
