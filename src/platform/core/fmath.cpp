#include "platform/core/fmath.h"

#include <cmath>
#include <limits>

namespace platform::fmath {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPio2 = 1.57079632679489655800e+00;
// pi / 2 in two parts (the first of 33 bits), so k * kPio2Hi is exact for |k| < 2^20.
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Lo = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kLn2 = 6.93147180559945286227e-01;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kSqrtHalf = 7.07106781186547572737e-01;
// Past this the two-part reduction loses its exactness; such angles are first brought into
// one turn by fmod (exact), which is accurate enough for anything a game turns by.
constexpr double kReduceLimit = 1.0e5;

// sin and cos on |r| <= pi/4: Taylor series to r^15 and r^16 (error below 1e-16).
double sinPoly(double r) {
  const double r2 = r * r;
  double p = -1.0 / 1307674368000.0;  // -1/15!
  p = p * r2 + 1.0 / 6227020800.0;
  p = p * r2 - 1.0 / 39916800.0;
  p = p * r2 + 1.0 / 362880.0;
  p = p * r2 - 1.0 / 5040.0;
  p = p * r2 + 1.0 / 120.0;
  p = p * r2 - 1.0 / 6.0;
  return r + r * r2 * p;
}

double cosPoly(double r) {
  const double r2 = r * r;
  double p = 1.0 / 20922789888000.0;  // 1/16!
  p = p * r2 - 1.0 / 87178291200.0;
  p = p * r2 + 1.0 / 479001600.0;
  p = p * r2 - 1.0 / 3628800.0;
  p = p * r2 + 1.0 / 40320.0;
  p = p * r2 - 1.0 / 720.0;
  p = p * r2 + 1.0 / 24.0;
  p = p * r2 - 0.5;
  return 1.0 + r2 * p;
}

// x = k pi/2 + r with |r| <= pi/4 (about); returns r, k mod 4 in `quadrant`.
double reduce(double x, int& quadrant) {
  if (std::abs(x) > kReduceLimit) x = std::fmod(x, 2 * kPi);
  const double k = std::floor(x * kTwoOverPi + 0.5);
  quadrant = static_cast<int>(static_cast<long long>(k) & 3);
  return (x - k * kPio2Hi) - k * kPio2Lo;
}

// atan on |t| <= tan(pi/8) / 2 (about 0.2), after two halvings: series to t^23.
double atanSeries(double t) {
  const double t2 = t * t;
  double p = 1.0 / 23.0;
  for (int n = 21; n >= 3; n -= 2) p = 1.0 / n - t2 * p;
  // p now holds 1/3 - t2/5 + ...: atan t = t - t^3 (1/3 - t^2/5 + ...).
  return t - t * t2 * p;
}

double atanCore(double x) {
  const bool negative = x < 0;
  double a = std::abs(x);
  const bool inverted = a > 1;
  if (inverted) a = 1 / a;
  // atan a = 2 atan(a / (1 + sqrt(1 + a^2))), twice: from 1 down to tan(pi/16).
  for (int i = 0; i < 2; ++i) a = a / (1 + std::sqrt(1 + a * a));
  double r = 4 * atanSeries(a);
  if (inverted) r = kPio2 - r;
  return negative ? -r : r;
}

}  // namespace

double sinD(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0) return x;  // keeps the sign of a zero
  int q = 0;
  const double r = reduce(x, q);
  switch (q) {
    case 0:
      return sinPoly(r);
    case 1:
      return cosPoly(r);
    case 2:
      return -sinPoly(r);
    default:
      return -cosPoly(r);
  }
}

double cosD(double x) {
  if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
  int q = 0;
  const double r = reduce(x, q);
  switch (q) {
    case 0:
      return cosPoly(r);
    case 1:
      return -sinPoly(r);
    case 2:
      return -cosPoly(r);
    default:
      return sinPoly(r);
  }
}

double atan2D(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0 && y == 0) return std::signbit(x) ? std::copysign(kPi, y) : std::copysign(0.0, y);
  if (std::isinf(x) || std::isinf(y)) {
    const double ax = std::isinf(x) ? (x > 0 ? 1 : -1) : 0;
    const double ay = std::isinf(y) ? (y > 0 ? 1 : -1) : 0;
    if (ax != 0 && ay != 0) return ay * (ax > 0 ? kPi / 4 : 3 * kPi / 4);
    if (ay != 0) return std::copysign(kPio2, y);
    return ax > 0 ? std::copysign(0.0, y) : std::copysign(kPi, y);
  }
  if (x == 0) return std::copysign(kPio2, y);
  const double base = atanCore(y / x);
  if (x > 0) return base;
  return std::signbit(y) ? base - kPi : base + kPi;
}

double expD(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.7) return std::numeric_limits<double>::infinity();
  if (x < -745.2) return 0;
  const double k = std::floor(x * kInvLn2 + 0.5);
  const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= ln2 / 2
  // Taylor to r^13 (error below 1e-17 on this range).
  double p = 1.0 / 6227020800.0;
  const double inv[] = {479001600.0, 39916800.0, 3628800.0, 362880.0, 40320.0, 5040.0,
                        720.0,       120.0,      24.0,      6.0,      2.0,     1.0};
  for (double f : inv) p = p * r + 1.0 / f;
  p = p * r + 1.0;
  // Scaling by a power of two is exact.
  return std::ldexp(p, static_cast<int>(k));
}

double logD(double x) {
  if (std::isnan(x) || x < 0) return std::numeric_limits<double>::quiet_NaN();
  if (x == 0) return -std::numeric_limits<double>::infinity();
  if (std::isinf(x)) return x;
  int e = 0;
  double m = std::frexp(x, &e);  // exact: x = m 2^e, m in [0.5, 1)
  if (m < kSqrtHalf) {
    m *= 2;
    --e;
  }
  const double s = (m - 1) / (m + 1);  // |s| <= 0.1716
  const double s2 = s * s;
  double p = 1.0 / 23.0;
  for (int n = 21; n >= 1; n -= 2) p = p * s2 + 1.0 / n;
  return e * kLn2 + 2 * s * p;
}

float sin(float x) { return static_cast<float>(sinD(x)); }
float cos(float x) { return static_cast<float>(cosD(x)); }
float atan(float x) { return static_cast<float>(std::isnan(x) ? x : atanCore(x)); }
float atan2(float y, float x) { return static_cast<float>(atan2D(y, x)); }

float asin(float x) {
  if (!(std::abs(x) <= 1)) return std::numeric_limits<float>::quiet_NaN();
  const double d = x;
  return static_cast<float>(atan2D(d, std::sqrt((1 - d) * (1 + d))));
}

float acos(float x) {
  if (!(std::abs(x) <= 1)) return std::numeric_limits<float>::quiet_NaN();
  const double d = x;
  return static_cast<float>(atan2D(std::sqrt((1 - d) * (1 + d)), d));
}

float exp(float x) { return static_cast<float>(expD(x)); }
float log(float x) { return static_cast<float>(logD(x)); }

float pow(float x, float y) {
  if (y == 0 || x == 1) return 1;
  if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<float>::quiet_NaN();
  const double dy = y;
  const bool integer = std::floor(dy) == dy;
  if (x == 0) {
    const bool odd = integer && std::fmod(std::abs(dy), 2.0) == 1;
    if (y > 0) return odd ? x : 0.0f;
    return odd ? std::copysign(std::numeric_limits<float>::infinity(), x)
               : std::numeric_limits<float>::infinity();
  }
  if (x < 0) {
    if (!integer) return std::numeric_limits<float>::quiet_NaN();
    const double magnitude = expD(dy * logD(-static_cast<double>(x)));
    const bool odd = std::fmod(std::abs(dy), 2.0) == 1;
    return static_cast<float>(odd ? -magnitude : magnitude);
  }
  return static_cast<float>(expD(dy * logD(x)));
}

float fmod(float x, float y) { return std::fmod(x, y); }

}  // namespace platform::fmath
