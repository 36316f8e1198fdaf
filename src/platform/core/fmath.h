// Transcendental functions that give the same bits in every build. The C libraries differ
// (glibc on the desktop, musl in the browser): their sin, cos, atan2, exp and pow may round the
// last bit apart, and one bit is enough for two replays of a run to part ways. These are our
// own: IEEE + - * / and sqrt only (identical on x86-64 SSE and wasm), evaluated in double and
// rounded once to float, within one float ulp of the exact value. The simulation uses these;
// drawing, sound and textures may keep the library's.
#pragma once

namespace platform::fmath {

float sin(float x);
float cos(float x);
float asin(float x);
float acos(float x);
float atan(float x);
float atan2(float y, float x);
float exp(float x);
float log(float x);
float pow(float x, float y);
// The C standard makes fmod exact (x - n y, no rounding), so every library gives the same bits:
// the library's is kept.
float fmod(float x, float y);

// The double cores, for callers that keep double precision.
double sinD(double x);
double cosD(double x);
double atan2D(double y, double x);
double expD(double x);
double logD(double x);

}  // namespace platform::fmath
