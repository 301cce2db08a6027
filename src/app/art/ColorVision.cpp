/*
 * Measures how different two colours look to a given viewer. SeenDifference runs the whole path:
 * each colour is made linear, multiplied by the viewer's matrix and turned back to sRGB, then
 * converted to Lab, where DeltaE2000 compares the pair. The functions share no changing state, so
 * they can be called in any order.
 */
#include "app/art/ColorVision.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979;

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double ToGamma(double c) {
  // The matrices have negative entries and can leave the 0..1 range. Pure red under protanopia
  // gives a linear blue of -0.003882, which becomes 0 here.
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

using Matrix = double[3][3];

const Matrix& MatrixOf(EVision vision) {
  // Each row of these matrices adds up to 1 within rounding, so greys and white keep their colour.
  // Changed numbers should keep that sum.
  static const Matrix kProtan = {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
  static const Matrix kDeutan = {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
  static const Matrix kTritan = {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};
  static const Matrix kNormal = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  switch (vision) {
    case EVision::Protanopia: return kProtan;
    case EVision::Deuteranopia: return kDeutan;
    case EVision::Tritanopia: return kTritan;
    case EVision::Normal: break;
  }
  return kNormal;
}

double Degrees(double radians) { return radians * 180 / kPi; }
double Radians(double degrees) { return degrees * kPi / 180; }

}  // namespace

Color SimulateVision(Color c, EVision vision) {
  // Returned untouched, so normal vision adds no rounding or clamping.
  if (vision == EVision::Normal) return c;
  const double in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  const Matrix& m = MatrixOf(vision);
  double out[3];
  for (int i = 0; i < 3; ++i) out[i] = ToGamma(m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2]);
  return {static_cast<float>(out[0]), static_cast<float>(out[1]), static_cast<float>(out[2]), c.a};
}

Lab ToLab(Color srgb) {
  const double r = ToLinear(srgb.r), g = ToLinear(srgb.g), b = ToLinear(srgb.b);
  // Dividing x and z by those of the white point makes white come out as 1, 1, 1, hence L = 100
  // and a = b = 0.
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  // The cube root is too steep near zero, so a straight line takes over there. Both give 6/29 at t
  // = 216/24389, so there is no jump, and black gives L = 0.
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  return {static_cast<float>(116 * f(y) - 16), static_cast<float>(500 * (f(x) - f(y))),
          static_cast<float>(200 * (f(y) - f(z)))};
}

float DeltaE2000(Lab p, Lab q) {
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean7 = std::pow((c1 + c2) / 2, 7);
  // Close to 0.5 for greyish pairs and close to 0 for vivid ones, so a is stretched by up to half
  // where chroma is low.
  const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1p = std::hypot(a1, static_cast<double>(p.b)), c2p = std::hypot(a2, static_cast<double>(q.b));
  auto hue = [](double b, double a) { return a == 0 && b == 0 ? 0.0 : std::fmod(Degrees(std::atan2(b, a)) + 360, 360); };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  double dh = h2 - h1;
  // Hue is an angle, so the short way round counts: from 350 to 10 the plain difference is -340,
  // which becomes 20. A grey has no hue, so its difference is 0.
  if (c1p * c2p == 0) dh = 0;
  else if (dh > 180) dh -= 360;
  else if (dh < -180) dh += 360;
  const double dL = q.L - p.L, dC = c2p - c1p;
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
  const double lMean = (p.L + q.L) / 2, cMeanP = (c1p + c2p) / 2;
  // If either colour is grey its hue is 0, so the plain sum is already the other one's hue.
  // Otherwise the mean must lie on the short arc: 350 and 10 average to 0, not 180.
  double hMean = h1 + h2;
  if (c1p * c2p != 0) {
    hMean = std::fabs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2);
  }
  const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                   0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
  // Largest at hue 275, in the blues, and fading quickly on both sides; through rt it links the
  // chroma and hue differences there.
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cMeanP7 = std::pow(cMeanP, 7);
  const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sc = 1 + 0.045 * cMeanP, sh = 1 + 0.015 * cMeanP * t;
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;
  const double l = dL / sl, c = dC / sc, h = dH / sh;
  return static_cast<float>(std::sqrt(l * l + c * c + h * h + rt * c * h));
}

float SeenDifference(Color x, Color y, EVision vision) {
  return DeltaE2000(ToLab(SimulateVision(x, vision)), ToLab(SimulateVision(y, vision)));
}
