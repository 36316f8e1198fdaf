/*
 * Builds every piece by appending simple solids to a fresh MeshKit and returning it, with sizes
 * from the header's constants and colours from the palette. Track surfaces and outer edges take z0
 * and z1 in the segment's frame, while the other pieces are centred on z = 0. Details on a front
 * face are thin boxes set just ahead of it, because faces sharing a plane would flicker.
 */
#include "assets/track_models.h"

namespace assets {

using platform::Vec3;

MeshKit trackSlab(float z0, float z1, const Palette& p) {
  return trackPatch(-kTrackHalfWidth, kTrackHalfWidth, z0, z1, p);
}

MeshKit trackPatch(float x0, float x1, float z0, float z1, const Palette& p) {
  const float len = z1 - z0, width = x1 - x0;
  const float mid = (z0 + z1) * 0.5f, cx = (x0 + x1) * 0.5f;
  MeshKit k;
  // The surface box spans y = -0.1 to 0, and the cliff box continues from there to -3.1, inset
  // 0.03 on each side.
  k.box({cx, -0.05f, mid}, {width, 0.1f, len}, p.track)
      .box({cx, -0.1f - kSlabDepth * 0.5f, mid}, {width - 0.06f, kSlabDepth, len}, p.cliff);
  // Dashed lane markings give the eye the speed; each belongs to the patch it starts.
  for (float x : {-1.0f, 1.0f}) {
    // The range is half-open with a 0.01 tolerance, so neighbouring patches never both draw a line
    // on their shared border: at x = -1, a patch ending there skips it and the one starting there
    // draws it.
    if (x < x0 - 0.01f || x >= x1 - 0.01f) continue;
    // Only whole dashes are laid: from 0 to 10 they start at 0.5, 3.3 and 6.1, since one at 8.9
    // would end at 10.1. Their height of 0.004 keeps them above both the surface and the worn
    // strips at 0.002.
    for (float z = z0 + 0.5f; z + 1.2f <= z1; z += 2.8f)
      k.flat({x, 0.004f, z + 0.6f}, 0.12f, 1.2f, p.trackLine);
  }
  // Worn lane centres.
  for (float x : {-2.0f, 0.0f, 2.0f})
    if (x > x0 && x < x1) k.flat({x, 0.002f, mid}, 0.9f, len, shade(p.track, 0.93f));
  return k;
}

MeshKit outerEdges(float z0, float z1, const Palette& p) {
  const float len = z1 - z0;
  const float mid = (z0 + z1) * 0.5f;
  MeshKit k;
  for (float side : {-1.0f, 1.0f}) {
    // The inner face lies at 3.45 - 0.15 = 3.3, flush with the track's half width. The box runs
    // from y = -0.1 to 0.35, and the cap dips 0.005 into it so no gap shows.
    k.box({side * kEdgeX, kEdgeHeight * 0.5f - 0.05f, mid}, {kEdgeWidth, kEdgeHeight + 0.1f, len},
          p.kerb)
        .box({side * kEdgeX, kEdgeHeight + 0.02f, mid}, {kEdgeWidth + 0.04f, 0.05f, len},
             p.kerbTop);
  }
  return k;
}

MeshKit laneDivider(float length, const Palette& p) {
  MeshKit k;
  k.box({0, kDividerHeight * 0.5f, 0}, {kDividerWidth, kDividerHeight, length}, p.kerb)
      .box({0, kDividerHeight + 0.03f, 0}, {kDividerWidth + 0.06f, 0.06f, length + 0.06f},
           p.kerbTop);
  // Chevrons on the front so it reads from afar.
  for (int i = 0; i < 3; ++i)
    k.box({0, 0.2f + 0.3f * static_cast<float>(i), -length * 0.5f - 0.01f},
          {kDividerWidth + 0.02f, 0.12f, 0.02f}, p.stripe);
  return k;
}

MeshKit tallBlock(float length, const Palette& p, int variant) {
  MeshKit k;
  // Only the parity of variant counts; a negative odd value also picks blockB.
  const Color body = variant % 2 == 0 ? p.blockA : p.blockB;
  const float h = kBlockHeight;
  // There is no default case, so a style not listed here yields an empty kit.
  switch (p.style) {
    case ThemeStyle::Farm: {
      // A farm wagon: planked box on wheels with a hay load.
      k.box({0, 0.75f + (h - 0.75f) * 0.35f, 0}, {kBlockWidth, (h - 0.75f) * 0.7f, length}, body)
          .box({0, h - 0.25f, 0}, {kBlockWidth - 0.1f, 0.5f, length - 0.2f}, rgb(230, 200, 90))
          .box({0, 0.55f, 0}, {kBlockWidth - 0.2f, 0.3f, length - 0.3f}, shade(body, 0.6f));
      // Places an axle near each end: length 4 gives z = -1.4 and 1.4, while length 1.5 has room
      // for one. The step's floor of 0.6 matters for short wagons: at length 1.2 the step would
      // otherwise be 0 and the loop would never end.
      for (float z = -length * 0.5f + 0.6f; z <= length * 0.5f - 0.5f;
           z += std::max(length - 1.2f, 0.6f))
        for (float x : {-0.78f, 0.78f})
          k.cylinder({x, 0.45f, z}, 0.45f, 0.14f, rgb(90, 60, 35), 10, {0, 0, 90});
      for (float y = 1.0f; y < h - 0.6f; y += 0.35f)
        k.box({0, y, -length * 0.5f - 0.01f}, {kBlockWidth, 0.05f, 0.02f}, shade(body, 0.75f));
      break;
    }
    // The lower block reaches 1.44 and the upper starts at 1.344, so they overlap instead of
    // meeting at a seam. The snow cap rises to 2.51, above kBlockHeight.
    case ThemeStyle::Snow: {
      // A stack of ice blocks.
      k.box({0, h * 0.3f, 0}, {kBlockWidth, h * 0.6f, length}, body)
          .box({0.05f, h * 0.78f, 0.05f}, {kBlockWidth - 0.3f, h * 0.44f, length - 0.3f},
               shade(body, 1.15f))
          .box({0, h + 0.05f, 0}, {kBlockWidth - 0.2f, 0.12f, length - 0.4f}, rgb(250, 252, 255));
      break;
    }
    case ThemeStyle::Night: {
      // A carriage with a glowing lantern.
      k.box({0, 0.4f + (h - 0.4f) * 0.5f, 0}, {kBlockWidth, h - 0.4f, length}, body)
          .box({0, h + 0.1f, 0}, {kBlockWidth + 0.1f, 0.2f, length + 0.1f}, shade(body, 0.6f))
          .box({0, 1.5f, -length * 0.5f - 0.01f}, {0.9f, 0.6f, 0.02f}, p.window)
          .sphere({0.7f, 1.9f, -length * 0.5f - 0.1f}, 0.12f, p.accent);
      for (float x : {-0.7f, 0.7f})
        k.cylinder({x, 0.35f, -length * 0.5f + 0.5f}, 0.35f, 0.1f, rgb(40, 35, 45), 10, {0, 0, 90});
      break;
    }
    // One window box serves both sides: it is 0.02 wider than the body, so 0.01 shows on each
    // side.
    case ThemeStyle::City: {
      // A bus: windows down both sides and a bright front.
      k.box({0, 0.3f + (h - 0.3f) * 0.5f, 0}, {kBlockWidth, h - 0.3f, length}, body)
          .box({0, 1.65f, 0}, {kBlockWidth + 0.02f, 0.6f, length - 0.6f}, p.window)
          .box({0, 1.4f, -length * 0.5f - 0.01f}, {1.4f, 0.8f, 0.02f}, p.window)
          .box({-0.55f, 0.6f, -length * 0.5f - 0.02f}, {0.25f, 0.15f, 0.02f}, rgb(255, 250, 210))
          .box({0.55f, 0.6f, -length * 0.5f - 0.02f}, {0.25f, 0.15f, 0.02f}, rgb(255, 250, 210));
      for (float x : {-0.8f, 0.8f})
        k.cylinder({x, 0.35f, -length * 0.5f + 0.8f}, 0.35f, 0.12f, rgb(30, 30, 30), 10,
                   {0, 0, 90});
      break;
    }
  }
  return k;
}

MeshKit lowBarrier(const Palette& p) {
  MeshKit k;
  const float w = kBarrierWidth, h = kBarrierHeight;
  for (float x : {-w * 0.5f + 0.08f, w * 0.5f - 0.08f})
    k.box({x, h * 0.5f, 0}, {0.16f, h, kBarrierDepth}, shade(p.barrier, 0.7f));
  k.box({0, h - 0.18f, 0}, {w, 0.36f, kBarrierDepth * 0.8f}, p.barrier)
      .box({0, 0.35f, 0}, {w, 0.3f, kBarrierDepth * 0.8f}, p.barrier);
  // The stripes' faces lie at z = -0.14, ahead of the rail at -0.12 but behind the posts at -0.15.
  for (int i = 0; i < 4; ++i)
    k.box({-w * 0.5f + 0.25f + 0.45f * static_cast<float>(i), h - 0.18f,
           -kBarrierDepth * 0.4f - 0.01f},
          {0.2f, 0.36f, 0.02f}, p.stripe);
  return k;
}

MeshKit rollGate(const Palette& p) {
  MeshKit k;
  const float board = kGateTop - kGateBottom;
  k.box({0, kGateBottom + board * 0.5f, 0}, {kGateSpan, board, kGateDepth}, p.barrier);
  // Five steps of 0.38 fill the 1.9 span. Each stripe covers half a step, leaving the board's own
  // colour between them.
  for (int i = 0; i < 5; ++i)
    k.box({-kGateSpan * 0.5f + 0.19f + 0.38f * static_cast<float>(i), kGateBottom + board * 0.5f,
           -kGateDepth * 0.5f - 0.01f},
          {0.19f, board, 0.02f}, i % 2 == 0 ? p.stripe : shade(p.barrier, 0.8f));
  for (float x : {-kGateSpan * 0.5f, kGateSpan * 0.5f})
    k.box({x, kGateTop * 0.5f, 0}, {kGatePost, kGateTop, kGatePost}, shade(p.barrier, 0.6f));
  return k;
}

MeshKit lavaSlab(float length, const Palette& p) {
  MeshKit k;
  // The body reaches from 0.12 below the floor up to kLavaTop; the darker rim extends 0.1 further
  // on every side.
  k.box({0, (kLavaTop - 0.12f) * 0.5f, 0}, {kLavaWidth, kLavaTop + 0.12f, length}, p.lava)
      .box({0, 0.03f, 0}, {kLavaWidth + 0.2f, 0.06f, length + 0.2f}, shade(p.lava, 0.45f));
  // Positions are fractions of the slab, so the pattern stretches with length. The largest x
  // offset, 0.6, lands at 0.864, inside the half width of 0.9.
  const float spots[][2] = {
      {-0.5f, -0.3f}, {0.4f, 0.1f}, {-0.1f, 0.35f}, {0.55f, -0.4f}, {-0.6f, 0.42f}};
  for (const auto& s : spots)
    k.sphere({s[0] * kLavaWidth * 0.8f, kLavaTop, s[1] * length}, 0.12f, p.lavaHot, 6, 3,
             {1, 0.4f, 1});
  return k;
}

MeshKit gapPit(float length, const Palette& p) {
  MeshKit k;
  // Dark walls down the gap's front and back, fading into a bottomless look.
  for (float z : {-length * 0.5f, length * 0.5f})
    k.box({0, -1.6f, z}, {kTrackHalfWidth * 2, 3.0f, 0.05f}, shade(p.cliff, 0.5f));
  // The floor lies just under the walls' lower edge at -3.1 and is half as bright as they are.
  k.box({0, -3.2f, 0}, {kTrackHalfWidth * 2, 0.1f, length}, shade(p.cliff, 0.25f));
  return k;
}

}  // namespace assets
