// Ear clipping, O(n^2) per polygon: shapes in this game have tens of points, and renderers
// cache the result, so simplicity wins over a sweep-line triangulator.
//
// Ear choice: of up to kEarCandidates ears near the last cut, the one with the smallest bounding
// box goes first (see below).
//
// Robustness: points closer than kEps are merged and vertices on a straight line between their
// neighbours are dropped before clipping, so every remaining vertex is strictly convex or
// strictly reflex. If no ear can be found (a self-intersecting outline), the convex vertex
// with the smallest triangle is cut anyway, so the loop always terminates.
#include "engine/render/triangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rl {
namespace {

constexpr float kEps = 1e-6f;
// Ears compared per cut: enough to avoid slivers, few enough to keep the cost O(n^2).
constexpr int kEarCandidates = 12;

float Cross3(Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - a); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on an edge count as inside so a reflex vertex touching
  // the ear blocks it.
  return Cross3(a, b, p) >= -kEps && Cross3(b, c, p) >= -kEps && Cross3(c, a, p) >= -kEps;
}

// Drops repeats and collinear vertices; returns indices into `pts` in counter-clockwise order.
std::vector<int> Clean(std::span<const Vec2> pts) {
  std::vector<int> idx;
  idx.reserve(pts.size());
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) {
    if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return {};
    if (!idx.empty() && (pts[i] - pts[idx.back()]).LengthSquared() <= kEps * kEps) continue;
    idx.push_back(i);
  }
  while (idx.size() > 1 && (pts[idx.front()] - pts[idx.back()]).LengthSquared() <= kEps * kEps)
    idx.pop_back();
  bool changed = true;
  while (changed && idx.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < idx.size() && idx.size() >= 3; ++i) {
      size_t prev = (i + idx.size() - 1) % idx.size(), next = (i + 1) % idx.size();
      Vec2 a = pts[idx[prev]], b = pts[idx[i]], c = pts[idx[next]];
      float scale = std::max((c - a).LengthSquared(), kEps);
      if (std::fabs(Cross3(a, b, c)) <= kEps * scale) {
        idx.erase(idx.begin() + static_cast<long>(i));
        changed = true;
        --i;
      }
    }
  }
  if (idx.size() < 3) return {};
  float area = 0;
  for (size_t i = 0; i < idx.size(); ++i)
    area += Vec2::Cross(pts[idx[i]], pts[idx[(i + 1) % idx.size()]]);
  if (std::fabs(area) <= kEps) return {};
  if (area < 0) std::reverse(idx.begin(), idx.end());
  return idx;
}

}  // namespace

float SignedArea(std::span<const Vec2> points) {
  double a = 0;
  for (size_t i = 0; i < points.size(); ++i)
    a += Vec2::Cross(points[i], points[(i + 1) % points.size()]);
  return static_cast<float>(a * 0.5);
}

void Triangulate(std::span<const Vec2> pts, std::vector<int>& out) {
  std::vector<int> ring = Clean(pts);
  size_t start = 0;
  while (ring.size() > 3) {
    const size_t n = ring.size();
    size_t best = n, fallback = 0;
    float bestCost = std::numeric_limits<float>::max();
    float fallbackArea = std::numeric_limits<float>::max();
    int found = 0;
    for (size_t step = 0; step < n && found < kEarCandidates; ++step) {
      size_t i = (start + step) % n;
      Vec2 a = pts[ring[(i + n - 1) % n]], b = pts[ring[i]], c = pts[ring[(i + 1) % n]];
      float cr = Cross3(a, b, c);
      if (cr <= kEps) continue;  // reflex: never an ear
      if (cr < fallbackArea) { fallbackArea = cr; fallback = i; }
      bool ear = true;
      for (size_t j = 0; j < n && ear; ++j) {
        if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
        Vec2 p = pts[ring[j]];
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) ear = false;
      }
      if (!ear) continue;
      ++found;
      // Rasterisers walk a triangle's bounding box: of the ears at hand, cut the one with the
      // smallest box, so long polygons (ground) do not end as slivers spanning the screen.
      float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
      float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
      if (w * h < bestCost) { bestCost = w * h; best = i; }
    }
    if (best == n) best = fallback;
    out.push_back(ring[(best + n - 1) % n]);
    out.push_back(ring[best]);
    out.push_back(ring[(best + 1) % n]);
    ring.erase(ring.begin() + static_cast<long>(best));
    start = best == 0 ? 0 : best - 1;
  }
  if (ring.size() == 3) {
    out.push_back(ring[0]);
    out.push_back(ring[1]);
    out.push_back(ring[2]);
  }
}

std::vector<int> Triangulate(std::span<const Vec2> points) {
  std::vector<int> out;
  out.reserve(points.size() > 2 ? (points.size() - 2) * 3 : 0);
  Triangulate(points, out);
  return out;
}

}  // namespace rl
