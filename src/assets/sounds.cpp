/*
 * Synthesises the short sounds, the music loops and the ambience from layered tones and noise. A
 * function sizes a Synth buffer in seconds, mixes its layers into it, then scales the mix to a
 * peak and moves the samples into a mono clip; clip() does that last part for the short sounds and
 * the ambience, while makeMusic does its own. Layer gains therefore matter only relative to each
 * other, and loudness is set by the final peak. Noise seeds and note choices are fixed, so a theme
 * gets the same notes on every run.
 */
#include "assets/sounds.h"

#include <array>

#include "assets/synth.h"
#include "names/sounds.h"

namespace assets {

namespace {

// Finishes a sound: scales it, fades the edges, then takes the samples. The synth gives its buffer
// away here, so nothing can be added to it afterwards.
AudioClipPtr clip(std::string_view name, Synth& s, float peak = 0.9f) {
  s.normalise(peak);
  s.softenEdges();
  return std::make_shared<platform::AudioClip>(std::string(name), 1, s.take());
}

AudioClipPtr swipe() {
  Synth s(0.22f);
  // The two noise layers use different seeds, so the brighter one is not just the same noise
  // filtered differently.
  s.noise(0, 0.22f, 0.8f, 2500, {0.03f, 0.17f, 1.5f}, 3);
  s.noise(0, 0.18f, 0.4f, 7000, {0.05f, 0.12f, 2}, 4);
  return clip(names::sound::Swipe, s, 0.6f);
}

AudioClipPtr hit() {
  Synth s(0.4f);
  // The falling sine carries the body of the blow; the noise and the square stop within 0.12 s and
  // only sharpen its start.
  s.tone(0, 0.35f, 150, 45, Wave::Sine, 1, {0.002f, 0.33f, 2});
  s.noise(0, 0.12f, 0.7f, 1800, {0.001f, 0.11f, 2}, 5);
  s.tone(0, 0.1f, 420, 200, Wave::Square, 0.25f, {0.001f, 0.09f, 2});
  return clip(names::sound::Hit, s);
}

AudioClipPtr jump() {
  Synth s(0.25f);
  s.tone(0, 0.25f, 280, 720, Wave::Square, 0.45f, {0.005f, 0.15f, 1.5f});
  // Both ends are double the first tone's (560 = 2 x 280, 1440 = 2 x 720), so the layer stays an
  // octave above throughout the glide.
  s.tone(0, 0.25f, 560, 1440, Wave::Sine, 0.25f, {0.005f, 0.15f, 1.5f});
  return clip(names::sound::Jump, s, 0.55f);
}

AudioClipPtr zombie() {
  Synth s(1.1f);
  s.tone(0, 1.1f, 95, 70, Wave::Saw, 0.8f, {0.08f, 0.5f, 1.2f}, 7, 0.08f);
  // Roughly a fifth above the first saw at the start (142 / 95 is about 1.5). The vibrato runs at
  // 5 Hz against 7, so the two wobbles drift apart instead of beating as one.
  s.tone(0, 1.1f, 142, 110, Wave::Saw, 0.35f, {0.1f, 0.5f, 1.2f}, 5, 0.1f);
  s.noise(0, 1.1f, 0.35f, 600, {0.1f, 0.6f, 1}, 9);
  return clip(names::sound::Zomb, s, 0.8f);
}

AudioClipPtr siren() {
  Synth s(1.2f);
  for (int i = 0; i < 2; ++i) {
    // One wail is 0.3 s up and 0.3 s down, so two fill the 1.2 s buffer, and each sweep starts at
    // the pitch the last one ended on.
    const float t = 0.6f * static_cast<float>(i);
    s.tone(t, 0.3f, 700, 980, Wave::Triangle, 0.6f, {0.01f, 0.05f, 1});
    s.tone(t + 0.3f, 0.3f, 980, 700, Wave::Triangle, 0.6f, {0.01f, 0.05f, 1});
  }
  return clip(names::sound::Cop, s, 0.6f);
}

AudioClipPtr coin() {
  Synth s(0.28f);
  s.tone(0, 0.07f, noteHz(83), noteHz(83), Wave::Square, 0.35f, {0.001f, 0.02f, 1});
  // Enters 0.01 s before the first note ends, so there is no hole between them. The sine below
  // doubles it an octave up (100 = 88 + 12).
  s.tone(0.06f, 0.22f, noteHz(88), noteHz(88), Wave::Square, 0.35f, {0.001f, 0.2f, 2});
  s.tone(0.06f, 0.22f, noteHz(100), noteHz(100), Wave::Sine, 0.2f, {0.001f, 0.2f, 2});
  return clip(names::sound::Coin, s, 0.5f);
}

AudioClipPtr power() {
  Synth s(0.6f);
  const int notes[] = {60, 64, 67, 72, 76};
  // Notes start 0.08 s apart but last 0.2 s, so they overlap; the fifth ends at 0.32 + 0.2 = 0.52
  // s, inside the buffer.
  for (int i = 0; i < 5; ++i)
    s.tone(0.08f * static_cast<float>(i), 0.2f, noteHz(notes[i]), noteHz(notes[i]), Wave::Square,
           0.3f, {0.002f, 0.15f, 1.5f});
  s.tone(0, 0.6f, 200, 800, Wave::Sine, 0.2f, {0.01f, 0.3f, 1});
  return clip(names::sound::Power, s, 0.65f);
}

AudioClipPtr item() {
  Synth s(0.7f);
  for (int n : {76, 79, 84})
    s.tone(0, 0.7f, noteHz(n), noteHz(n), Wave::Sine, 0.35f, {0.002f, 0.65f, 2.5f});
  // An octave over the chord's top note (84 + 12), quiet enough to add sparkle without being heard
  // as a fourth note.
  s.tone(0, 0.7f, noteHz(96), noteHz(96), Wave::Sine, 0.12f, {0.002f, 0.6f, 3});
  return clip(names::sound::Item, s, 0.6f);
}

AudioClipPtr life() {
  Synth s(0.9f);
  const int notes[] = {67, 72, 76, 79};
  // Each later note is shortened by its own delay, so all four end together at 0.9 s: the last
  // starts at 0.3 and lasts 0.6.
  for (int i = 0; i < 4; ++i)
    s.tone(0.1f * static_cast<float>(i), 0.9f - 0.1f * static_cast<float>(i), noteHz(notes[i]),
           noteHz(notes[i]), Wave::Triangle, 0.35f, {0.003f, 0.6f, 2});
  return clip(names::sound::Life, s, 0.6f);
}

AudioClipPtr push() {
  Synth s(0.8f);
  s.tone(0, 0.8f, noteHz(81), noteHz(81), Wave::Sine, 0.5f, {0.002f, 0.75f, 3});
  // A fifth above the first note, and 0.12 + 0.68 ends exactly with the 0.8 s buffer.
  s.tone(0.12f, 0.68f, noteHz(88), noteHz(88), Wave::Sine, 0.4f, {0.002f, 0.65f, 3});
  return clip(names::sound::Push, s, 0.6f);
}

// A purchase: a till's two bright notes over a coin's shimmer.
AudioClipPtr buy() {
  Synth s(0.5f);
  s.tone(0, 0.12f, noteHz(84), noteHz(84), Wave::Square, 0.3f, {0.001f, 0.1f, 1.5f});
  s.tone(0.09f, 0.4f, noteHz(91), noteHz(91), Wave::Square, 0.3f, {0.001f, 0.38f, 2.5f});
  s.tone(0.09f, 0.4f, noteHz(103), noteHz(103), Wave::Sine, 0.2f, {0.001f, 0.35f, 3});
  return clip(names::sound::Buy, s, 0.5f);
}

// A refused press: a short low double buzz.
AudioClipPtr deny() {
  Synth s(0.3f);
  s.tone(0, 0.11f, 180, 160, Wave::Square, 0.35f, {0.003f, 0.09f, 1.5f});
  // The first buzz ends at 0.11 s; the 0.03 s of silence before this one is what makes it sound
  // double.
  s.tone(0.14f, 0.14f, 150, 130, Wave::Square, 0.35f, {0.003f, 0.12f, 1.5f});
  return clip(names::sound::Deny, s, 0.45f);
}

// --- Music

struct Song {
  // Beats per minute, four beats to a bar: 124 gives a beat of 0.484 s, and eight bars last about
  // 15.5 s.
  float bpm;
  int root;                                  // MIDI note of the key
  std::array<std::array<int, 3>, 4> chords;  // semitones above the root, one chord per bar
  Wave lead;
  Wave bass;
  float swing;    // 0 straight, up to 0.3 for a lilt
  bool bells;     // lead notes ring out
  float vibrato;  // lead vibrato depth
};

// The initialisers follow the field order of Song, and lead and bass share a type, so swapping
// those two would still compile. Put each chord's root first, because the bass line reads only
// chord[0].
Song songFor(ThemeStyle style) {
  switch (style) {
    case ThemeStyle::Farm:
      return {124,
              60,
              {{{0, 4, 7}, {7, 11, 14}, {9, 12, 16}, {5, 9, 12}}},
              Wave::Triangle,
              Wave::Square,
              0.15f,
              false,
              0};
    case ThemeStyle::Snow:
      return {108,
              62,
              {{{0, 4, 7}, {9, 12, 16}, {5, 9, 12}, {7, 11, 14}}},
              Wave::Sine,
              Wave::Triangle,
              0,
              true,
              0};
    case ThemeStyle::Night:
      return {100,
              57,
              {{{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {7, 11, 14}}},
              Wave::Saw,
              Wave::Triangle,
              0.1f,
              false,
              0.01f};
    case ThemeStyle::City:
      return {128,          52,        {{{0, 3, 7}, {8, 12, 15}, {3, 7, 10}, {10, 14, 17}}},
              Wave::Square, Wave::Saw, 0,
              false,        0};
  }
  // Reached only by a value outside the cases above; it falls back to the farm song.
  return songFor(ThemeStyle::Farm);
}

// Scatters neighbouring step numbers into unrelated values. Unsigned overflow wraps by definition,
// so results are the same on every platform. Zero stays zero, which the lead line takes as a rest.
std::uint32_t mixBits(std::uint32_t v) {
  v ^= v >> 15;
  v *= 2246822519u;
  v ^= v >> 13;
  return v;
}

}  // namespace

std::vector<std::pair<std::string, AudioClipPtr>> makeNamedSounds() {
  namespace sound = names::sound;
  const std::pair<std::string_view, AudioClipPtr> sounds[] = {
      {sound::Swipe, swipe()}, {sound::Hit, hit()},   {sound::Jump, jump()},
      {sound::Zomb, zombie()}, {sound::Cop, siren()}, {sound::Coin, coin()},
      {sound::Power, power()}, {sound::Item, item()}, {sound::Life, life()},
      {sound::Push, push()},   {sound::Buy, buy()},   {sound::Deny, deny()}};
  std::vector<std::pair<std::string, AudioClipPtr>> named;
  // Copies the shared pointer, not the samples. Inside this loop the name clip hides the function
  // clip().
  for (const auto& [name, clip] : sounds) named.emplace_back(std::string(name), clip);
  return named;
}

AudioClipPtr makeMusic(ThemeStyle style) {
  const Song song = songFor(style);
  const float beat = 60.0f / song.bpm;
  const int bars = static_cast<int>(kMusicBars);
  // Exactly the length of the bars, so the loop point falls on a bar line.
  Synth s(beat * 4 * static_cast<float>(bars));
  for (int bar = 0; bar < bars; ++bar) {
    // Four chords over eight bars: the progression is heard twice, with bar 5 using chord 1 again.
    const auto& chord = song.chords[static_cast<std::size_t>(bar % 4)];
    const float t0 = beat * 4 * static_cast<float>(bar);
    // Bass: root on the beat, fifth on the off-beat.
    for (int b = 0; b < 4; ++b) {
      // Two octaves below the key. On the farm, the second beat of bar 1 is 60 - 24 + 7 + 7 = 50.
      const int n = song.root - 24 + chord[0] + (b % 2 ? 7 : 0);
      s.tone(t0 + beat * static_cast<float>(b), beat * 0.9f, noteHz(n), noteHz(n), song.bass, 0.32f,
             {0.005f, beat * 0.4f, 1.5f});
    }
    // Pad: the chord, quiet, held for the bar.
    for (int c : chord)
      s.tone(t0, beat * 3.9f, noteHz(song.root + c), noteHz(song.root + c), Wave::Sine, 0.07f,
             {0.2f, beat, 1});
    // Lead: eighth notes picked from the chord and its octave, the same every time.
    for (int e = 0; e < 8; ++e) {
      // The step number runs from 0 to 63, so the factor 977 keeps the themes' inputs from
      // overlapping and gives each its own melody.
      const std::uint32_t h = mixBits(static_cast<std::uint32_t>(bar * 8 + e) +
                                      static_cast<std::uint32_t>(style) * 977u);
      if (h % 5 == 0) continue;  // rests keep it from being a wall of notes
      // The remainder picks one of the chord's three notes; higher bits lift about a third of them
      // an octave, so the two choices are not tied together.
      const int n = song.root + 12 + chord[h % 3] + ((h >> 4) % 3 == 0 ? 12 : 0);
      // Delays only the off-beat eighths: on the farm by 0.15 x 0.484 x 0.5, about 0.036 s.
      const float swingShift = (e % 2) ? song.swing * beat * 0.5f : 0;
      const float len = song.bells ? beat * 1.5f : beat * 0.45f;
      s.tone(t0 + beat * 0.5f * static_cast<float>(e) + swingShift, len, noteHz(n), noteHz(n),
             song.lead, song.bells ? 0.16f : 0.13f,
             {0.004f, len * (song.bells ? 0.9f : 0.5f), song.bells ? 3.0f : 1.5f}, 5, song.vibrato);
    }
    // Drums: kick on 1 and 3, snare on 2 and 4, hats on the eighths.
    for (int b = 0; b < 4; ++b) {
      const float t = t0 + beat * static_cast<float>(b);
      if (b % 2 == 0)
        s.tone(t, 0.16f, 130, 40, Wave::Sine, 0.5f, {0.001f, 0.15f, 2});
      else
        s.noise(t, 0.14f, 0.22f, 3500, {0.001f, 0.13f, 2}, static_cast<std::uint32_t>(bar * 4 + b));
      // Hat seeds start at 1000, clear of the snare's, which stay below 32, so no two hits in the
      // loop share a seed.
      for (int h = 0; h < 2; ++h)
        s.noise(t + beat * 0.5f * static_cast<float>(h), 0.04f, 0.07f, 0, {0.001f, 0.035f, 2},
                static_cast<std::uint32_t>(1000 + bar * 8 + b * 2 + h));
    }
  }
  // Has to wait until every part is mixed in, since the parts add up and the peak is known only
  // now.
  s.normalise(0.7f);
  return std::make_shared<platform::AudioClip>("Music", 1, s.take());
}

// The clips last 6, 5 and 4 s; looped side by side, their combination repeats only after 60 s.
std::vector<AudioClipPtr> makeAmbience(ThemeStyle style) {
  std::vector<AudioClipPtr> out;
  // A soft wind bed.
  {
    Synth s(6);
    s.noise(0, 6, 0.5f, style == ThemeStyle::Snow ? 900 : 400, {1.0f, 1.0f, 1}, 21);
    out.push_back(clip("Wind", s, 0.25f));
  }
  // Creatures: birds by day, crickets at night, horns in the city.
  {
    Synth s(5);
    for (int i = 0; i < 6; ++i) {
      // Six calls from 0.35 to 4.25 s; the longest call lasts 0.3 s, so the last one still fits in
      // 5 s.
      const float t = 0.35f + 0.78f * static_cast<float>(i);
      switch (style) {
        case ThemeStyle::Night:
          for (int k = 0; k < 3; ++k)
            s.tone(t + 0.06f * static_cast<float>(k), 0.04f, 4200, 4300, Wave::Sine, 0.3f,
                   {0.002f, 0.02f, 1});
          break;
        case ThemeStyle::City:
          // Only i = 0 and 3 sound, giving two horns at 0.35 and 2.69 s.
          if (i % 3 == 0) s.tone(t, 0.3f, 392, 392, Wave::Square, 0.2f, {0.01f, 0.05f, 1});
          break;
        // Farm and snow share the birds. The first chirp starts at 2600, 2900 or 3200 Hz in turn,
        // so neighbouring calls differ.
        default:
          s.tone(t, 0.12f, 2600 + 300 * static_cast<float>(i % 3), 3400, Wave::Sine, 0.3f,
                 {0.005f, 0.06f, 1.5f});
          s.tone(t + 0.15f, 0.1f, 3400, 2800, Wave::Sine, 0.25f, {0.005f, 0.05f, 1.5f});
      }
    }
    out.push_back(clip("Creatures", s, 0.2f));
  }
  // A distant low hum (farm machinery, snow wind, night drone, traffic).
  {
    Synth s(4);
    const float f = style == ThemeStyle::City ? 70.0f : style == ThemeStyle::Night ? 55.0f : 62.0f;
    // A vibrato of 0.25 Hz makes one full cycle in the 4 s clip.
    s.tone(0, 4, f, f, Wave::Triangle, 0.5f, {0.5f, 0.5f, 1}, 0.25f, 0.03f);
    s.noise(0, 4, 0.2f, 200, {0.5f, 0.5f, 1}, 33);
    out.push_back(clip("Hum", s, 0.15f));
  }
  return out;
}

}  // namespace assets
