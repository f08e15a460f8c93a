/*
 * Prepares outlines for Box2D by cleaning them, checking them and splitting them into convex
 * pieces. DecomposeConvex drives the rest: it merges close points, refuses a crossing outline,
 * turns it counter-clockwise, clips triangles off it and joins them again while the union stays
 * convex. The order matters, because the ear and convexity tests read a left turn as convex and so
 * need counter-clockwise input. The functions keep no state between calls.
 */
#include "engine/physics/polygon_geometry.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace rl::geom {

namespace {

// Twice the signed area of triangle o, a, b: positive for a left turn, negative for a right turn,
// zero when the three are in line.
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

// Below this a triangle or piece is treated as having no area (m²): Box2D's centroid
// computation asserts on areas near FLT_EPSILON, so stay well clear of it.
constexpr float kMinArea = 1e-6f;

// Touching counts as crossing. The first test wants the ends of each segment strictly on opposite
// sides of the other; the zero cases after it catch an endpoint lying on the other segment, and
// overlapping collinear segments.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  auto on = [](Vec2 p, Vec2 q, Vec2 r) {  // r on segment pq, given collinear
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
  };
  if (d1 == 0 && on(c, d, a)) return true;
  if (d2 == 0 && on(c, d, b)) return true;
  if (d3 == 0 && on(a, b, c)) return true;
  if (d4 == 0 && on(a, b, d)) return true;
  return false;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Counter-clockwise triangle; points on the boundary count as inside so that an ear touching
  // another vertex is not clipped.
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Looks at the turn at each corner, with a little slack for float noise, so flat corners pass. It
// does not look for crossings; callers pass outlines already checked for them, or unions of
// neighbouring pieces.
bool IsConvexCCW(const std::vector<Vec2>& poly) {
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(poly[i], poly[(i + 1) % n], poly[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

// Removes vertices lying on the straight line between their neighbours.
void DropCollinear(std::vector<Vec2>& poly) {
  // Removing a vertex changes the corners of its neighbours, so passes repeat until one removes
  // nothing. A triangle is left alone.
  bool changed = true;
  while (changed && poly.size() > 3) {
    changed = false;
    for (size_t i = 0; i < poly.size() && poly.size() > 3; ++i) {
      size_t n = poly.size();
      Vec2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
      // The cross product is the chord length times the vertex's distance from the chord, so
      // scaling the limit by the length makes it a distance: on a 2 m chord a vertex within about
      // 1e-6 m goes.
      float len = Vec2::Distance(a, c);
      if (std::fabs(Cross(a, b, c)) <= 1e-6f * std::max(len, 1e-3f)) {
        poly.erase(poly.begin() + static_cast<long>(i));
        changed = true;
      }
    }
  }
}

}  // namespace

// Each point is compared with the last kept one, not with its input neighbour, so a run of small
// steps thins out instead of vanishing: at x = 0, 0.004 and 0.008 the middle point goes and the
// third stays.
int MergeClosePoints(std::vector<Vec2>& pts, bool loop) {
  if (pts.empty()) return 0;
  const float limit2 = kMergeSpacing * kMergeSpacing;
  std::vector<Vec2> kept;
  kept.reserve(pts.size());
  for (Vec2 p : pts)
    if (kept.empty() || (p - kept.back()).LengthSquared() > limit2) kept.push_back(p);
  // The closing edge needs the same spacing; points are taken off the end so that the first one
  // stays.
  if (loop)
    while (kept.size() > 1 && (kept.back() - kept.front()).LengthSquared() <= limit2)
      kept.pop_back();
  int dropped = static_cast<int>(pts.size() - kept.size());
  pts = std::move(kept);
  return dropped;
}

// Shoelace sum: the unit square taken counter-clockwise gives 2, so callers halve it to get square
// metres.
float SignedArea2(const std::vector<Vec2>& pts) {
  float a = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) a += Vec2::Cross(pts[i], pts[(i + 1) % n]);
  return a;
}

// Monotone chain: sort by x then y, build the lower side left to right, then the upper side back.
// Fewer than 3 distinct points come back as they are, and points all in line shrink to the two
// ends.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
  std::sort(pts.begin(), pts.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
  if (pts.size() < 3) return pts;
  // A point can be pushed once for each side, so twice the point count is enough room.
  std::vector<Vec2> h(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // t keeps the upper pass from popping the finished lower side.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The upper pass ends by pushing the starting point again; drop that copy.
  h.resize(k - 1);
  return h;
}

// Tests each pair of edges once, which is quadratic in the vertex count. A triangle has only
// neighbouring edges and so yields false.
bool SelfIntersects(const std::vector<Vec2>& o) {
  size_t n = o.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = o[i], b = o[(i + 1) % n];
    for (size_t j = i + 1; j < n; ++j) {
      // Neighbouring edges share a vertex by construction.
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;
      if (SegmentsCross(a, b, o[j], o[(j + 1) % n])) return true;
    }
  }
  return false;
}

bool IsValidBox2DPolygon(const std::vector<Vec2>& convex) {
  if (convex.size() < 3 || convex.size() > 8) return false;
  // All pairs are checked, not just neighbours, because a thin shape can bring opposite vertices
  // together.
  for (size_t i = 0; i < convex.size(); ++i)
    for (size_t j = i + 1; j < convex.size(); ++j)
      if (Vec2::Distance(convex[i], convex[j]) <= kMinPointSpacing) return false;
  // A concave, repeated or collinear vertex is missing from the hull, so equal counts mean that
  // each vertex is a true corner.
  std::vector<Vec2> hull = ConvexHull(convex);
  return hull.size() == convex.size() && SignedArea2(hull) * 0.5f > kMinArea;
}

bool DecomposeConvex(const std::vector<Vec2>& outline, int maxVertices,
                     std::vector<std::vector<Vec2>>& pieces, std::string& error) {
  // Cleared first and filled only on the way to success, so a false return leaves no pieces
  // behind.
  pieces.clear();
  std::vector<Vec2> poly = outline;
  MergeClosePoints(poly, true);
  if (poly.size() < 3) {
    error = "fewer than 3 distinct points";
    return false;
  }
  if (SelfIntersects(poly)) {
    error = "the outline crosses itself";
    return false;
  }
  if (SignedArea2(poly) < 0) std::reverse(poly.begin(), poly.end());
  // Done before the vertex count is looked at: a square with a midpoint on each side drops from 8
  // vertices to 4.
  DropCollinear(poly);
  if (poly.size() < 3 || SignedArea2(poly) * 0.5f <= kMinArea) {
    error = "the outline has no area";
    return false;
  }
  if (static_cast<int>(poly.size()) <= maxVertices && IsConvexCCW(poly)) {
    if (!IsValidBox2DPolygon(poly)) {
      error = "the outline is too thin";
      return false;
    }
    pieces.push_back(poly);
    return true;
  }

  // Ear clipping over vertex indices.
  const size_t n = poly.size();
  std::vector<size_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = i;
  std::vector<std::vector<size_t>> tris;
  size_t guard = 0;
  // Each round clips one ear and starts over on the shorter outline, so n vertices take n - 3
  // rounds and give n - 2 triangles: 4 for an L-shaped hexagon.
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t m = idx.size();
      size_t ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
      Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat: not an ear
      bool inside = false;
      for (size_t k : idx) {
        if (k == ia || k == ib || k == ic) continue;
        if (PointInTriangle(poly[k], a, b, c)) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      // Previous, tip, next keeps the triangle counter-clockwise, which the merge below relies on.
      tris.push_back({ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    // A round that finds no ear cannot make progress, so the split is given up rather than
    // looping.
    if (!clipped || ++guard > 4 * n) {
      error = "the outline could not be split into convex pieces";
      return false;
    }
  }
  tris.push_back({idx[0], idx[1], idx[2]});

  // Hertel–Mehlhorn: merge pieces across shared edges while convex and small enough.
  std::list<std::vector<size_t>> parts(tris.begin(), tris.end());
  auto toPoints = [&](const std::vector<size_t>& p) {
    std::vector<Vec2> v;
    v.reserve(p.size());
    for (size_t k : p) v.push_back(poly[k]);
    return v;
  };
  // Tries to merge `a` with `b` across a shared edge; true when merged (b is then spent).
  auto tryMerge = [&](std::vector<size_t>& a, const std::vector<size_t>& b) {
    // The two ends of the shared edge are in both pieces and count once: two triangles make 3 + 3
    // - 2 = 4 vertices.
    if (static_cast<int>(a.size() + b.size() - 2) > maxVertices) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      size_t u = a[i], v = a[(i + 1) % a.size()];
      for (size_t j = 0; j < b.size(); ++j) {
        // Both pieces run counter-clockwise, so the edge they share runs u to v in one and v to u
        // in the other.
        if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
        // Union: a from v around to u, then b's vertices strictly between u and v.
        std::vector<size_t> un;
        // With a = {0,1,2} and b = {0,2,3} the shared edge is 2-0: a contributes 0, 1, 2 and b
        // adds 3, giving {0,1,2,3}.
        for (size_t k = 0; k < a.size(); ++k) un.push_back(a[(i + 1 + k) % a.size()]);
        for (size_t k = 2; k < b.size(); ++k) un.push_back(b[(j + k) % b.size()]);
        if (!IsConvexCCW(toPoints(un))) return false;
        a = std::move(un);
        return true;
      }
    }
    return false;
  };
  bool merged = true;
  while (merged) {
    merged = false;
    for (auto a = parts.begin(); a != parts.end() && !merged; ++a)
      for (auto b = std::next(a); b != parts.end(); ++b)
        if (tryMerge(*a, *b)) {
          // The grown piece may now fit with one that was refused before, so the search restarts
          // after each merge.
          parts.erase(b);
          merged = true;
          break;
        }
  }

  for (auto& p : parts) {
    std::vector<Vec2> pts = toPoints(p);
    // The convexity test lets flat corners through, so a merged piece may still carry some.
    DropCollinear(pts);
    if (!IsValidBox2DPolygon(pts)) continue;  // a sliver: no mass, no contact worth having
    pieces.push_back(std::move(pts));
  }
  if (pieces.empty()) {
    error = "the outline is too thin";
    return false;
  }
  return true;
}

}  // namespace rl::geom
