// Spray loss of a sprinkler nozzle by the Frost and Schwalen nomograph: four scale readings
// (vapour pressure deficit, nozzle diameter, pressure, wind) are combined into one reading Z,
// which gives the percent of the water sprayed that evaporates or drifts away.
#include <cmath>
#include <span>

#include "irrigation/irrigation.h"

namespace tv {

namespace {

struct Point {
  float x, y;
};

// A scale's curve through its points (in chart order, x rising or falling): linear between
// neighbouring points; outside the points the end value holds.
float read(std::span<const Point> pts, float x) {
  const bool rising = pts.front().x < pts.back().x;
  auto before = [rising](float a, float b) { return rising ? a < b : a > b; };
  if (!before(pts.front().x, x)) return pts.front().y;
  for (size_t i = 1; i < pts.size(); ++i) {
    if (!before(pts[i].x, x)) {
      const Point a = pts[i - 1], b = pts[i];
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  }
  return pts.back().y;
}

// Vapour pressure deficit (psi) -> F1.
constexpr Point kF1[] = {{1.0f, 0},  {0.9f, 4},     {0.8f, 8.5f},  {0.7f, 13},
                         {0.6f, 19}, {0.5f, 24},    {0.4f, 30.5f}, {0.3f, 38.5f},
                         {0.2f, 49}, {0.1f, 61.5f}, {0, 79}};
// Nozzle diameter (64ths of an inch) -> F2.
constexpr Point kF2[] = {{8, 0},   {10, 8},  {12, 15},    {14, 20.5f}, {15, 23.5f}, {16, 25.5f},
                         {20, 34}, {24, 41}, {32, 51.5f}, {40, 61},    {48, 67},    {64, 80}};
// Nozzle pressure (psi) -> F3.
constexpr Point kF3[] = {{80, 0},  {70, 7.5f}, {60, 15.5f}, {50, 21}, {45, 32},
                         {40, 39}, {35, 47},   {30, 50},    {25, 67}, {20, 79}};
// Wind speed (mph) -> F4.
constexpr Point kF4[] = {{15, 0}, {12, 8}, {10, 15}, {8, 23},    {7, 27},    {6, 33},
                         {5, 39}, {4, 45}, {3, 57},  {2, 59.5f}, {1, 68.5f}, {0, 80}};
// Combined reading Z -> percent loss.
constexpr Point kLoss[] = {{6, 40},    {9, 30},    {14.5f, 20}, {19, 15}, {23, 10},
                           {25.5f, 8}, {28.5f, 6}, {31, 5},     {34, 4},  {37.5f, 3},
                           {42.5f, 2}, {50, 1},    {59, 0.5f}};

// Saturation vapour pressure over water at T (C), mbar.
float satVapour(float T) {
  return 33.8639f * (std::pow(0.00738f * T + 0.8072f, 8.0f) - 0.000019f * std::fabs(1.8f * T + 48) +
                     0.001316f);
}

// Percent loss of one nozzle (diameter d in 64ths of an inch, pressure p in psi) at wind
// w (mph) and vapour pressure deficit vpd (psi).
float nozzleLoss(float vpd, float d, float p, float w) {
  using namespace nomograph;
  return loss(Z(F1(vpd), F2(d), F3(p), F4(w)));
}

}  // namespace

namespace nomograph {

float F1(float vpd) { return vpd >= 1.0f ? 0.0f : read(kF1, vpd); }
float F2(float d) { return d <= 8.0f ? 0.0f : read(kF2, d); }
float F3(float p) { return p >= 80.0f ? 0.0f : read(kF3, p); }
float F4(float w) { return w > 15.0f ? 0.0f : read(kF4, w); }

float Z(float f1, float f2, float f3, float f4) {
  return 0.201f * (f3 + f4) + 0.598f * (0.539f * f2 + 0.461f * f1);
}

float loss(float z) {
  if (z <= 6.0f) return 40.0f;
  if (z >= 59.0f) return 0.5f;
  return read(kLoss, z);
}

}  // namespace nomograph

SprayLoss SPRAYLOSS(float W, float P, float D, float T, float RH) {
  const float vpd = (1.0f - RH / 100.0f) * satVapour(T) / 68.94f;  // psi
  const float d = 25.2f * D;                                       // 64ths of an inch
  const float p = P / 6.857f;                                      // psi
  const float w = 2.24f * W;                                       // mph
  SprayLoss out;
  out.L = nozzleLoss(vpd, d, p, w);
  // The same nozzle in calm air: what the wind adds is drift.
  const float calm = nozzleLoss(vpd, d, p, 0.0f);
  out.V = (out.L - calm) / out.L * 100.0f;  // L is at least 0.5 %
  return out;
}

}  // namespace tv
