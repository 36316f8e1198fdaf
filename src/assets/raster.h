// Draws generated pictures into a texture: filled shapes with soft edges, blended over what is
// there. Coordinates are pixels, x from the left and y from the top, as Texture stores its rows;
// a raster with a scale draws the same shapes with that many texture pixels per pixel, so one
// drawing gives a sharper picture for a denser screen.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/mathx.h"
#include "platform/systems/render.h"

namespace assets {

class Raster {
 public:
  explicit Raster(platform::Texture& target, float scale = 1) : t_(target), scale_(scale) {}

  // In drawing pixels (the texture's size over the scale).
  int width() const { return static_cast<int>(static_cast<float>(t_.width()) / scale_); }
  int height() const { return static_cast<int>(static_cast<float>(t_.height()) / scale_); }

  void fill(const platform::Color& c);
  // Makes a rectangle fully transparent (cuts a shape out).
  void clear(float x, float y, float w, float h);
  void rect(float x, float y, float w, float h, const platform::Color& c);
  void roundRect(float x, float y, float w, float h, float radius, const platform::Color& c);
  void circle(float cx, float cy, float r, const platform::Color& c);
  void ellipse(float cx, float cy, float rx, float ry, const platform::Color& c, float degrees = 0);
  void ring(float cx, float cy, float outer, float inner, const platform::Color& c);
  void line(float x0, float y0, float x1, float y1, float thickness, const platform::Color& c);
  // A convex or concave polygon (even-odd rule).
  void polygon(const std::vector<platform::Vec2>& points, const platform::Color& c);
  // A five-pointed star.
  void star(float cx, float cy, float outer, float inner, const platform::Color& c);
  // Top to bottom colour ramp over the rows y0..y1.
  void verticalGradient(float y0, float y1, const platform::Color& top,
                        const platform::Color& bottom);
  // Blends one texture pixel (alpha over); the scale does not apply.
  void blend(int x, int y, const platform::Color& c, float coverage = 1);

  // Any shape given by an inside test, sampled 4 x 4 per pixel inside the box.
  void shape(float x0, float y0, float x1, float y1,
             const std::function<bool(float, float)>& inside, const platform::Color& c);

 private:
  platform::Texture& t_;
  float scale_ = 1;
};

// A small deterministic hash noise in 0..1 for pixel grain (no engine random: pictures must not
// change the game's random sequence).
float hashNoise(int x, int y, int seed);

}  // namespace assets
