#include "platform/systems/showcase.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

#include "platform/systems/render.h"
#include "platform/systems/ui.h"

namespace platform {

namespace {

using namespace showcase;

constexpr float kSegmentLength = 24;
constexpr float kTrackHalfWidth = 3.3f;
constexpr float kLaneWidth = 2.1f;
constexpr Color kLine{0.93f, 0.86f, 0.7f, 1};
constexpr Color kEdge{0.42f, 0.62f, 0.3f, 1};
constexpr Color kBox{0.78f, 0.2f, 0.16f, 1};
constexpr Color kCoin{1, 0.8f, 0.15f, 1};
constexpr Color kFog{0.8f, 0.88f, 0.96f, 1};

// Turns its object about the world's vertical axis.
class Spin : public Behaviour {
 public:
  explicit Spin(float degreesPerSecond) : rate_(degreesPerSecond) {}
  void onTick() override { transform().rotate({0, rate_ * time().deltaTime(), 0}, Space::World); }

 private:
  float rate_;
};

// Runs the ring down over four seconds and starts again, as a power-up's timer does.
class RingCountdown : public Behaviour {
 public:
  void onTick() override {
    left_ -= time().deltaTime() / 4;
    if (left_ <= 0) left_ += 1;
    if (auto* image = gameObject().getComponent<Image>()) image->setFillAmount(left_);
  }

 private:
  float left_ = 1;
};

Mat4 at(const Vec3& p) { return glm::translate(Mat4(1), p); }

// The sky picture, longitude across and latitude down: zenith at the top row, the horizon
// in the middle, the ground's haze below it.
TexturePtr skyPicture() {
  constexpr int w = 64, h = 64;
  auto t = std::make_shared<Texture>(w, h);
  for (int y = 0; y < h; ++y) {
    const float up = 1 - static_cast<float>(y) / (h / 2.0f);  // 1 at the top, 0 at the horizon
    const Color c = up > 0 ? lerp(kSkyHorizon, kSkyTop, std::pow(up, 0.6f)) : kFog;
    for (int x = 0; x < w; ++x) t->setPixel(x, y, c);
  }
  t->name = "showcase sky";
  t->mipmaps = false;
  t->changed();
  return t;
}

// A ring for the radial fill, white so the image's colour tints it.
TexturePtr ringPicture() {
  constexpr int n = 64;
  auto t = std::make_shared<Texture>(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / n - 0.5f;
      const float dy = (static_cast<float>(y) + 0.5f) / n - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float inside = std::clamp((0.5f - r) * n, 0.0f, 1.0f);
      const float hole = std::clamp((0.3f - r) * n, 0.0f, 1.0f);
      t->setPixel(x, y, {1, 1, 1, inside - hole});
    }
  }
  t->changed();
  return t;
}

// A soft round glow, bright in the middle and gone at the rim.
TexturePtr glowPicture() {
  constexpr int n = 32;
  auto t = std::make_shared<Texture>(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / n - 0.5f;
      const float dy = (static_cast<float>(y) + 0.5f) / n - 0.5f;
      const float fade = std::clamp(1 - std::sqrt(dx * dx + dy * dy) * 2, 0.0f, 1.0f);
      t->setPixel(x, y, {1, 1, 1, fade * fade});
    }
  }
  t->changed();
  return t;
}

// Floor, lane lines and raised edges of one segment: one mesh, one draw.
MeshPtr segmentMesh() {
  const float mid = kSegmentLength / 2;
  std::vector<MeshPart> parts;
  parts.push_back({makeBox({kTrackHalfWidth * 2, 0.3f, kSegmentLength}, kTrack),
                   at({0, -0.15f, mid}), std::nullopt});
  for (float x : {-kLaneWidth / 2, kLaneWidth / 2})
    parts.push_back(
        {makeBox({0.08f, 0.02f, kSegmentLength * 0.9f}, kLine), at({x, 0.01f, mid}), std::nullopt});
  for (float side : {-1.0f, 1.0f})
    parts.push_back({makeBox({0.5f, 0.5f, kSegmentLength}, kEdge),
                     at({side * (kTrackHalfWidth + 0.25f), 0.1f, mid}), std::nullopt});
  return mergeMeshes(parts);
}

struct Kit {
  MaterialPtr world, shadow, glow, sky;
  MeshPtr segment, box, coin, blob, sphere;
  TexturePtr ring;
};

Kit makeKit() {
  Kit k;
  k.world = std::make_shared<Material>(std::string(shaders::kWorld));
  // The bend: the strip curves away to the left and down as it recedes.
  k.world->setVector("_QOffset", {-4, -2.5f, 0, 0});
  k.world->setFloat("_Dist", 60);
  k.world->setColor("_Color", kFog);
  k.shadow = std::make_shared<Material>(std::string(shaders::kShadow));
  k.shadow->setColor({0, 0, 0, 0.5f});
  k.shadow->renderQueue = 1;
  k.glow = std::make_shared<Material>(std::string(shaders::kAdditive));
  k.glow->setColor({1, 0.7f, 0.2f, 0.8f});
  k.glow->setMainTexture(glowPicture());
  k.glow->renderQueue = 2;
  k.sky = std::make_shared<Material>(std::string(shaders::kSky));
  k.sky->setMainTexture(skyPicture());
  k.segment = segmentMesh();
  k.box = makeBox({1.6f, 1.6f, 1.6f}, kBox);
  k.coin = mergeMeshes({{makeCylinder(0.4f, 0.1f, 16, kCoin),
                         glm::rotate(Mat4(1), glm::radians(90.0f), {1, 0, 0}), std::nullopt}});
  k.blob = makeQuad({1.6f, 1.6f});
  k.sphere = makeSphere(0.5f, 16, 8, {0.95f, 0.95f, 0.9f, 1});
  k.ring = ringPicture();
  return k;
}

// A piece of track as a template: its static parts are one mesh, made with the kit.
Prefab segmentPrefab(const Kit& k) {
  return Prefab("ShowcaseSegment", [k](Engine& e) -> GameObject& {
    auto& root = e.createObject("Segment");
    root.addComponent<MeshRenderer>(k.segment, k.world);
    return root;
  });
}

void buildWorld(Engine& e, const Kit& k) {
  auto& look = e.createObject("Look");
  auto& rs = look.addComponent<RenderSettings>();
  rs.sky = k.sky;
  rs.fogStart = 30;
  rs.fogEnd = 130;
  rs.lightDirection = {-0.4f, -1, 0.5f};

  auto& cam = e.createObject("MainCamera");
  cam.transform().setPosition({0, 3.4f, -5});
  cam.transform().setEulerAngles({14, 0, 0});
  auto& camera = cam.addComponent<Camera>();
  camera.main = true;
  camera.fieldOfView = 60;
  camera.farClip = 300;

  const Prefab segment = segmentPrefab(k);
  for (int i = 0; i < kSegments; ++i) {
    // The first segment starts behind the camera, so the view's bottom edge shows track.
    const float z = kSegmentLength * (static_cast<float>(i) - 0.4f);
    auto& s = e.instantiate(segment, {0, 0, z}, Quat(1, 0, 0, 0));
    if (i == 0) continue;  // the first stays clear in front of the camera
    for (int lane = -1; lane <= 1; ++lane) {
      if ((lane + i) % 3 == 0) continue;
      auto& box = e.createObject("Box", &s);
      box.transform().setLocalPosition({kLaneWidth * static_cast<float>(lane), 0.8f,
                                        6.0f + 4.0f * static_cast<float>(lane + 1)});
      box.addComponent<MeshRenderer>(k.box, k.world);
    }
  }

  for (int i = 0; i < kCoins; ++i) {
    auto& c = e.createObject("Coin");
    c.transform().setPosition({0, 0.9f, 4.0f + 2.0f * static_cast<float>(i)});
    c.transform().setEulerAngles({0, 15.0f * static_cast<float>(i), 0});
    c.addComponent<MeshRenderer>(k.coin, k.world).setInstanced(true);
    c.addComponent<Spin>(180.0f);
  }

  // A ball on the track with its blob shadow and a glow round it.
  auto& ball = e.createObject("Ball");
  ball.transform().setPosition({kLaneWidth, 0.6f, 3});
  ball.addComponent<MeshRenderer>(k.sphere, k.world);
  auto& blob = e.createObject("Shadow");
  blob.transform().setPosition({kLaneWidth, 0.02f, 3});
  blob.transform().setEulerAngles({90, 0, 0});
  blob.addComponent<MeshRenderer>(k.blob, k.shadow);
  auto& glow = e.createObject("Glow");
  glow.transform().setPosition({kLaneWidth, 0.6f, 2.3f});
  glow.transform().setLocalScale({1.4f, 1.4f, 1.4f});
  glow.addComponent<MeshRenderer>(k.blob, k.glow);
}

void buildInterface(Engine& e, const Kit& k) {
  auto& label = e.createObject(std::string(kLabelName));
  label.addComponent<UiRect>(Vec2{0.5f, 1}, Vec2{0.5f, 1}, Vec2{0.5f, 1}, Vec2{0, -420},
                             Vec2{900, 240});
  label.addComponent<Text>("spudrun\nshowcase", 100, kLabel, TextAlign::MiddleCenter);

  auto& ring = e.createObject(std::string(kRingName));
  ring.addComponent<UiRect>(Vec2{1, 1}, Vec2{1, 1}, Vec2{1, 1}, Vec2{-60, -60}, Vec2{200, 200});
  auto& image = ring.addComponent<Image>(Picture(k.ring), Color{0.3f, 0.85f, 1, 1});
  image.setFillMethod(FillMethod::Radial);
  ring.addComponent<RingCountdown>();

  auto& button = e.createObject(std::string(kButtonName));
  button.addComponent<UiRect>(Vec2{0.5f, 0}, Vec2{0.5f, 0}, Vec2{0.5f, 0}, Vec2{0, 140},
                              Vec2{460, 150});
  button.addComponent<Image>(std::nullopt, Color{0.2f, 0.65f, 0.25f, 0.95f});
  button.addComponent<Button>([&e] { e.log().write("showcase: the button was clicked"); });
  auto& caption = e.createObject("Caption", &button);
  caption.addComponent<UiRect>(Vec2{0}, Vec2{1}, Vec2{0.5f}, Vec2{0}, Vec2{0});
  caption.addComponent<Text>("PLAY", 80, Color{1, 1, 1, 1}, TextAlign::MiddleCenter);
}

}  // namespace

void registerShowcase(Engine& engine) {
  // The kit is made once; every load of the scene shares it, as a template's copies do.
  auto kit = std::make_shared<Kit>(makeKit());
  engine.scenes().registerSimple(std::string(kShowcaseScene), [kit](Engine& e) {
    buildWorld(e, *kit);
    buildInterface(e, *kit);
  });
}

}  // namespace platform
