/*
 * Collects a frame's shapes as pixel-space triangles and replays them on an SDL renderer in
 * drawing order. The Add functions map points through the current transform, pick a batch, append
 * vertices and batch-relative indices, then raise the batch's index count. Shapes with one colour
 * or a vertical gradient are also recorded as fill runs over the same indices. When the renderer
 * is SDL's software one, those runs may be drawn as rows of rectangles; raw triangles and textured
 * quads go through SDL_RenderGeometry. Batches, runs and holes refer to the shared buffers by
 * position, so they are valid only until the next Clear.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/render/triangulate.h"

namespace rl {
namespace {

// How far a circle's chord may stray from the true arc, in pixels.
constexpr float kCircleTolerancePx = 0.35f;
// A mitre longer than this many half-thicknesses is bevelled instead (sharp corners).
constexpr float kMitreLimit = 2.5f;

// Clamping comes first so the conversion to Uint8 stays in range: 1.0 becomes 255.5 and truncates
// to 255, and 0.5 becomes 128.
SDL_Color ToSdl(Color c) {
  // Rounds half up like lround on 0..255, without a libm call per channel of every vertex.
  auto ch = [](float v) { return static_cast<Uint8>(mathf::Clamp01(v) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// An opaque colour blended over anything gives that colour: the plain fill is the same
// picture without the per-pixel arithmetic.
void SetBlend(SDL_Renderer* renderer, bool opaque) {
  SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// The rectangles matter only when both sides are clipped; an unclipped batch's stored rectangle is
// ignored.
bool SameClip(const DrawList::Batch& b, bool clipped, const SDL_Rect& r) {
  if (b.clipped != clipped) return false;
  return !clipped || (b.clip.x == r.x && b.clip.y == r.y && b.clip.w == r.w && b.clip.h == r.h);
}

}  // namespace

// Clearing a vector keeps its capacity, so this first allocation keeps serving later frames that
// fit in it.
DrawList::DrawList() {
  vertices_.reserve(4096);
  indices_.reserve(8192);
}

// The buffers must be emptied together, because batches hold positions in the vertex and index
// buffers and fill runs hold positions in the index and hole buffers. The view survives and
// becomes the current transform again; unmatched pushes are forgotten.
void DrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  batches_.clear();
  fill_runs_.clear();
  holes_.clear();
  covered_.clear();
  transform_stack_.clear();
  clip_stack_.clear();
  transform_ = view_;
}

// Saves the complete current map, so popping restores the exact earlier value and no inverse is
// needed.
void DrawList::PushTransform(const Affine2& local) {
  transform_stack_.push_back(transform_);
  transform_ = transform_ * local;
}

void DrawList::PopTransform() {
  // An unmatched pop leaves the current transform as it is.
  if (transform_stack_.empty()) {
    Log::Error("DrawList::PopTransform without a matching push");
    return;
  }
  transform_ = transform_stack_.back();
  transform_stack_.pop_back();
}

// All four corners are transformed because a rotation can make any of them the extreme one. The
// box is then rounded outwards to whole pixels: x from 10.3 to 20.2 gives x = 10 and w = 21 - 10 =
// 11.
void DrawList::PushClipRect(const Rect& local) {
  Vec2 corners[4] = {transform_.Apply(local.min()), transform_.Apply({local.x + local.w, local.y}),
                     transform_.Apply(local.max()), transform_.Apply({local.x, local.y + local.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x); x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y); y1 = std::max(y1, c.y);
  }
  SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
  r.w = std::max(0, static_cast<int>(std::ceil(x1)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(y1)) - r.y);
  if (!clip_stack_.empty()) {
    SDL_Rect out;
    // A rectangle outside the enclosing clip is still pushed, with zero size, so the matching pop
    // finds its entry and the contents count as clipped.
    if (!SDL_IntersectRect(&clip_stack_.back(), &r, &out)) out = {r.x, r.y, 0, 0};
    r = out;
  }
  clip_stack_.push_back(r);
}

void DrawList::PopClipRect() {
  if (clip_stack_.empty()) {
    Log::Error("DrawList::PopClipRect without a matching push");
    return;
  }
  clip_stack_.pop_back();
}

// Only the last batch is considered for reuse. Joining an older one with the same texture would
// draw the new shape beneath whatever was added in between. The returned reference is good until
// the next batch is appended.
DrawList::Batch& DrawList::BatchFor(const Texture* texture) {
  bool clipped = !clip_stack_.empty();
  SDL_Rect clip = clipped ? clip_stack_.back() : SDL_Rect{};
  if (!batches_.empty()) {
    Batch& b = batches_.back();
    if (b.texture == texture && SameClip(b, clipped, clip)) return b;
    if (b.indexCount == 0) {  // nothing drawn with it yet: reuse rather than leave it empty
      b.texture = texture;
      b.clipped = clipped;
      b.clip = clip;
      // Both starts move to the current buffer ends, because the indices that follow count from
      // this batch's own first vertex.
      b.firstVertex = static_cast<int>(vertices_.size());
      b.vertexCount = 0;
      b.firstIndex = static_cast<int>(indices_.size());
      return b;
    }
  }
  Batch b;
  b.texture = texture;
  b.firstVertex = static_cast<int>(vertices_.size());
  b.firstIndex = static_cast<int>(indices_.size());
  b.clipped = clipped;
  b.clip = clip;
  batches_.push_back(b);
  return batches_.back();
}

// Needs a preceding BatchFor, since it writes to the last batch. The result is relative to that
// batch's firstVertex, which is the form indices_ stores. Only the vertex count is raised here;
// the caller adds to indexCount once its indices are in.
int DrawList::PushVertex(Vec2 pixel, Color c, Vec2 uv) {
  vertices_.push_back(SDL_Vertex{{pixel.x, pixel.y}, ToSdl(c), {uv.x, uv.y}});
  Batch& b = batches_.back();
  return b.vertexCount++;
}

// Leaves no fill run, because vertices may each have their own colour and a run can describe only
// a flat colour or a vertical gradient. Submit therefore draws these as triangles on every
// renderer.
void DrawList::AddTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                            const Texture* texture) {
  if (vertices.empty() || indices.size() < 3) return;
  Batch& b = BatchFor(texture);
  // Vertices already in the batch come first, so the caller's index k becomes base + k.
  int base = b.vertexCount;
  for (const Vertex& v : vertices) PushVertex(transform_.Apply(v.position), v.color, v.uv);
  // A trailing partial triangle is dropped: 7 indices give 6.
  size_t whole = indices.size() - indices.size() % 3;
  for (size_t i = 0; i < whole; ++i) {
    int k = indices[i];
    if (k < 0 || k >= static_cast<int>(vertices.size())) {
      Log::Error("DrawList::AddTriangles: index {} out of range ({} vertices)", k, vertices.size());
      // A bad index is replaced rather than skipped, since dropping one would shift the grouping
      // of every later triangle by a corner.
      k = 0;
    }
    indices_.push_back(base + k);
  }
  batches_.back().indexCount += static_cast<int>(whole);
}

void DrawList::AddTriangulated(std::span<const Vec2> points, std::span<const int> indices,
                               Color color) {
  AddTriangulatedGradient(points, indices, color, color);
}

// The gradient is measured on the transformed points, so it runs down the screen even when the
// shape is rotated. `points` must not refer to scratch_points_, which is cleared and refilled
// here.
void DrawList::AddTriangulatedGradient(std::span<const Vec2> points, std::span<const int> indices,
                                       Color top, Color bottom) {
  if (points.size() < 3 || indices.size() < 3) return;
  BatchFor(nullptr);
  int base = batches_.back().vertexCount;
  float y0 = 0, y1 = 0;
  bool gradient = !(top == bottom);
  scratch_points_.clear();
  for (Vec2 p : points) scratch_points_.push_back(transform_.Apply(p));
  if (gradient) {
    auto [lo, hi] = std::minmax_element(scratch_points_.begin(), scratch_points_.end(),
                                        [](Vec2 a, Vec2 b) { return a.y < b.y; });
    y0 = lo->y;
    y1 = hi->y;
  }
  // A shape with no height on screen gets a zero factor, which avoids dividing by zero and gives
  // every point the top colour.
  float inv = y1 > y0 ? 1.0f / (y1 - y0) : 0.0f;
  for (Vec2 p : scratch_points_)
    PushVertex(p, gradient ? Color::Lerp(top, bottom, (p.y - y0) * inv) : top);
  int n = static_cast<int>(points.size());
  size_t whole = indices.size() - indices.size() % 3;
  const int first = static_cast<int>(indices_.size());
  for (size_t i = 0; i < whole; ++i) {
    int k = indices[i];
    // Out-of-range indices fall back to the first point, which keeps the triangle grouping intact.
    indices_.push_back(base + (k >= 0 && k < n ? k : 0));
  }
  batches_.back().indexCount += static_cast<int>(whole);
  NoteFill(first, top, bottom, y0, y1);
}

void DrawList::BeginCovered(std::span<const Rect> local, float marginPx) {
  // Clearing before the test below means a rotating transform leaves no holes at all, not those of
  // an earlier call.
  covered_.clear();
  // Only an axis-aligned map keeps a rectangle a rectangle of pixels.
  if (transform_.b != 0 || transform_.c != 0) return;
  for (const Rect& r : local) {
    const Vec2 p = transform_.Apply(r.min()), q = transform_.Apply(r.max());
    // The map may flip an axis, as a y-up to y-down view does, so the transformed min corner need
    // not be the smaller one.
    const float x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x);
    const float y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) continue;
    // Whole pixels well inside: the fill on top truncates its corners and samples centres, so
    // its own edge pixels are left to the fills below, exactly as before.
    auto in = [](float v) { return std::clamp(v, -1.0e6f, 1.0e6f); };
    // Left and top round up, right and bottom round down, so the hole only ever shrinks. With a
    // margin of 2, x from 10.2 to 50.7 gives ceil(12.2) = 13 and floor(48.7) = 48, a width of 35.
    // Rectangles with nothing left are not stored.
    const int ix0 = static_cast<int>(std::ceil(in(x0) + marginPx));
    const int ix1 = static_cast<int>(std::floor(in(x1) - marginPx));
    const int iy0 = static_cast<int>(std::ceil(in(y0) + marginPx));
    const int iy1 = static_cast<int>(std::floor(in(y1) - marginPx));
    if (ix1 > ix0 && iy1 > iy0) covered_.push_back({ix0, iy0, ix1 - ix0, iy1 - iy0});
  }
}

// Call this after the fill's indices are in, since the run's length is whatever was appended since
// firstIndex. That position is absolute in indices_, unlike the vertex numbers stored there. The
// covered rectangles are copied for each fill because Submit runs later, when covered_ may have
// been cleared or replaced.
void DrawList::NoteFill(int firstIndex, Color top, Color bottom, float y0, float y1) {
  const int count = static_cast<int>(indices_.size()) - firstIndex;
  if (count < 3) return;
  const int firstHole = static_cast<int>(holes_.size());
  holes_.insert(holes_.end(), covered_.begin(), covered_.end());
  fill_runs_.push_back({firstIndex, count, top, bottom, y0, y1, firstHole,
                        static_cast<int>(covered_.size())});
}

// The triangulation lives in a scratch buffer that the next polygon overwrites. If it yields fewer
// than three indices, nothing is drawn.
void DrawList::AddPolygon(std::span<const Vec2> points, Color color) {
  scratch_indices_.clear();
  Triangulate(points, scratch_indices_);
  AddTriangulated(points, scratch_indices_, color);
}

void DrawList::AddPolygonGradient(std::span<const Vec2> points, Color top, Color bottom) {
  scratch_indices_.clear();
  Triangulate(points, scratch_indices_);
  AddTriangulatedGradient(points, scratch_indices_, top, bottom);
}

// Takes points already in pixels. The average of a convex outline's points lies inside it, so
// triangles from there to each edge cover the shape without overlap; a concave outline would break
// this. `pixels` may be scratch_points_, so that buffer must stay untouched here.
void DrawList::FanConvex(std::span<const Vec2> pixels, Color top, Color bottom) {
  if (pixels.size() < 3) return;
  BatchFor(nullptr);
  float y0 = pixels[0].y, y1 = y0;
  Vec2 centre{};
  for (Vec2 p : pixels) {
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
    centre += p;
  }
  centre = centre / static_cast<float>(pixels.size());
  float inv = y1 > y0 ? 1.0f / (y1 - y0) : 0.0f;
  auto colour = [&](Vec2 p) { return Color::Lerp(top, bottom, (p.y - y0) * inv); };
  // The centre goes in before the rim, which puts rim point i at c + 1 + i.
  int c = PushVertex(centre, colour(centre));
  for (Vec2 p : pixels) PushVertex(p, colour(p));
  int n = static_cast<int>(pixels.size());
  const int first = static_cast<int>(indices_.size());
  for (int i = 0; i < n; ++i) {
    indices_.push_back(c);
    indices_.push_back(c + 1 + i);
    // The modulo closes the fan: with 8 points, the last triangle is c, c + 8, c + 1.
    indices_.push_back(c + 1 + (i + 1) % n);
  }
  batches_.back().indexCount += 3 * n;
  NoteFill(first, top, bottom, y0, y1);
}

// A chord spanning an angle `step` strays from its arc by r * (1 - cos(step / 2)). Setting that to
// the tolerance and solving for step gives the acos below. For r = 100 px, step is about 0.167 and
// 2 pi / step about 37.5, so 38 segments.
int DrawList::CircleSegments(float localRadius) const {
  float r = std::fabs(localRadius) * transform_.UniformScale();
  // Tiny circles take the minimum, which also keeps a zero radius out of the division and the acos
  // argument at 0.5 or more.
  if (r <= kCircleTolerancePx * 2) return 8;
  float step = 2.0f * std::acos(1.0f - kCircleTolerancePx / r);
  int n = static_cast<int>(std::ceil(2.0f * kPi / step));
  return std::clamp(n, 8, 160);
}

// The first point is not repeated at the end, so a full outline needs a closed line strip.
std::vector<Vec2> DrawList::CirclePoints(Vec2 center, float radius) const {
  int n = CircleSegments(radius);
  std::vector<Vec2> pts(n);
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    pts[i] = center + Vec2{std::cos(a), std::sin(a)} * radius;
  }
  return pts;
}

void DrawList::AddCircle(Vec2 center, float radius, Color color) {
  AddCircleGradient(center, radius, color, color);
}

void DrawList::AddCircleGradient(Vec2 center, float radius, Color top, Color bottom) {
  // Written as a negated comparison so that NaN is rejected along with zero and negative radii.
  if (!(radius > 0)) return;
  int n = CircleSegments(radius);
  scratch_points_.resize(n);
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    scratch_points_[i] = transform_.Apply(center + Vec2{std::cos(a), std::sin(a)} * radius);
  }
  FanConvex(scratch_points_, top, bottom);
}

// Radii may come in either order, and a negative inner one is treated as zero. Vertices alternate
// outer and inner, so step i has its outer point at base + 2i and its inner one right after it.
void DrawList::AddRing(Vec2 center, float inner, float outer, Color color) {
  if (inner > outer) std::swap(inner, outer);
  if (!(outer > 0)) return;
  inner = std::max(inner, 0.0f);
  // The outer edge decides the segment count, as the larger circle needs the finer steps; the
  // inner edge shares the same angles.
  int n = CircleSegments(outer);
  BatchFor(nullptr);
  int base = batches_.back().vertexCount;
  const int first = static_cast<int>(indices_.size());
  for (int i = 0; i < n; ++i) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
    Vec2 dir{std::cos(a), std::sin(a)};
    PushVertex(transform_.Apply(center + dir * outer), color);
    PushVertex(transform_.Apply(center + dir * inner), color);
  }
  for (int i = 0; i < n; ++i) {
    // The modulo joins the last step to the first: with n = 8 and i = 7, o0 is base + 14 and o1 is
    // base.
    int o0 = base + 2 * i, i0 = o0 + 1, o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
    indices_.insert(indices_.end(), {o0, o1, i1, o0, i1, i0});
  }
  batches_.back().indexCount += 6 * n;
  NoteFill(first, color, color, 0, 0);
}

void DrawList::AddLineStrip(std::span<const Vec2> points, float thickness, Color color,
                            bool closed, LineUnits units) {
  if (points.size() < 2 || !(thickness > 0)) return;
  // Pixel thickness is used unchanged; only local thickness follows the transform's scale.
  if (units == LineUnits::Local) thickness *= transform_.UniformScale();
  std::vector<Vec2>& pixels = scratch_pixels_;
  pixels.clear();
  for (Vec2 p : points) {
    Vec2 q = transform_.Apply(p);
    // Points within 0.001 px of the last kept one are dropped (the limit is a squared distance),
    // because a segment of almost no length has no usable direction for its normal.
    if (pixels.empty() || (q - pixels.back()).LengthSquared() > 1e-6f) pixels.push_back(q);
  }
  // A closed outline may repeat its first point at the end; the closing segment would then have no
  // length.
  if (closed && pixels.size() > 2 && (pixels.front() - pixels.back()).LengthSquared() <= 1e-6f)
    pixels.pop_back();
  StripPixels(pixels, thickness, color, closed);
}

// Places a left and a right vertex on each side of every point, then joins neighbouring pairs with
// two triangles per segment. Expects pixel coordinates with coincident neighbours already removed.
void DrawList::StripPixels(std::span<const Vec2> p, float thickness, Color color, bool closed) {
  const int n = static_cast<int>(p.size());
  if (n < 2) return;
  // Two points cannot enclose anything; closing them would draw the same segment there and back.
  if (closed && n < 3) closed = false;
  BatchFor(nullptr);
  const int first = static_cast<int>(indices_.size());
  const float h = thickness * 0.5f;
  const int segs = closed ? n : n - 1;
  // Left normal of every segment s (from p[s] to p[s+1]), each worked out once.
  auto& normals = scratch_normals_;
  normals.resize(n);
  for (int s = 0; s < n; ++s) {
    // For an open strip the last entry is the normal of the wrap-around segment, which the joins
    // below do not read.
    Vec2 d = (p[(s + 1) % n] - p[s]).Normalized();
    normals[s] = {-d.y, d.x};
  }
  auto normal = [&](int s) { return normals[s]; };
  // For every vertex: the pair (left, right) where the incoming segment ends and the pair
  // where the outgoing one starts; equal at mitred joins.
  auto& in = scratch_in_;
  auto& out = scratch_out_;
  in.resize(n);
  out.resize(n);
  for (int i = 0; i < n; ++i) {
    bool hasIn = closed || i > 0, hasOut = closed || i < n - 1;
    // At an open end the missing side borrows the existing normal, so the join is a plain mitre of
    // length h and the line stops square at its end point.
    Vec2 nIn = hasIn ? normal((i - 1 + n) % n) : normal(i);
    Vec2 nOut = hasOut ? normal(i) : nIn;
    Vec2 m = (nIn + nOut);
    float ml = m.Length();
    float cosHalf = ml * 0.5f;  // cos of half the turn angle
    // The sum of two unit normals has length 2 * cos(half the turn). A 90 degree turn gives
    // cosHalf = 0.707 and a mitre of 1.41 h. The limit of 2.5 puts the cut-off at cosHalf = 0.4, a
    // turn of about 133 degrees; sharper ones take the bevel.
    if (ml > 1e-4f && cosHalf > 1.0f / kMitreLimit) {
      m = m / ml;
      float len = h / cosHalf;
      int l = PushVertex(p[i] + m * len, color), r = PushVertex(p[i] - m * len, color);
      in[i] = out[i] = {l, r};
    } else {
      int c = PushVertex(p[i], color);
      int l0 = PushVertex(p[i] + nIn * h, color), r0 = PushVertex(p[i] - nIn * h, color);
      int l1 = PushVertex(p[i] + nOut * h, color), r1 = PushVertex(p[i] - nOut * h, color);
      in[i] = {l0, r0};
      out[i] = {l1, r1};
      // One of these triangles fills the gap on the outside of the turn and the other falls on the
      // inside, where the segments overlap. Emitting both avoids working out which way the line
      // turns.
      indices_.insert(indices_.end(), {c, l0, l1, c, r1, r0});
      batches_.back().indexCount += 6;
    }
  }
  for (int s = 0; s < segs; ++s) {
    // A segment starts at the outgoing pair of its first point and ends at the incoming pair of
    // its second; mixing them up would skew the ends at bevelled joins.
    StripPair a = out[s], b = in[(s + 1) % n];
    indices_.insert(indices_.end(), {a.left, b.left, b.right, a.left, b.right, a.right});
  }
  batches_.back().indexCount += 6 * segs;
  NoteFill(first, color, color, 0, 0);
}

void DrawList::AddRect(const Rect& r, Color color) { AddRectGradient(r, color, color); }

void DrawList::AddRectGradient(const Rect& r, Color top, Color bottom) {
  Vec2 pts[4] = {transform_.Apply({r.x, r.y}), transform_.Apply({r.x + r.w, r.y}),
                 transform_.Apply({r.x + r.w, r.y + r.h}), transform_.Apply({r.x, r.y + r.h})};
  BatchFor(nullptr);
  float y0 = pts[0].y, y1 = y0;
  for (Vec2 p : pts) { y0 = std::min(y0, p.y); y1 = std::max(y1, p.y); }
  // With y0 = 20 and y1 = 60 the factor is 0.025, so a corner at y = 60 gets 40 * 0.025 = 1, the
  // bottom colour. A rectangle of no height takes the top colour.
  float inv = y1 > y0 ? 1.0f / (y1 - y0) : 0.0f;
  int base = batches_.back().vertexCount;
  for (Vec2 p : pts) PushVertex(p, Color::Lerp(top, bottom, (p.y - y0) * inv));
  const int first = static_cast<int>(indices_.size());
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  batches_.back().indexCount += 6;
  NoteFill(first, top, bottom, y0, y1);
}

void DrawList::AddRoundedRect(const Rect& r, float radius, Color color) {
  AddRoundedRectGradient(r, radius, color, color);
}

void DrawList::AddRoundedRectGradient(const Rect& r, float radius, Color top, Color bottom) {
  if (!(r.w > 0) || !(r.h > 0)) return;
  // The radius cannot exceed half of either side, or the corner arcs would cross: a 100 by 30
  // rectangle asked for 40 gets 15 and has semicircular ends.
  radius = std::min({radius, r.w * 0.5f, r.h * 0.5f});
  // Corners of half a pixel or less would not show, so a plain rectangle does. Negative radii also
  // end up here.
  if (!(radius * transform_.UniformScale() > 0.5f)) {
    AddRectGradient(r, top, bottom);
    return;
  }
  int quarter = std::max(2, CircleSegments(radius) / 4);
  // Ordered to match the angles below: centre c owns the quarter turn starting at c * 90 degrees,
  // so the points run round the outline in sequence and stay convex.
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius},
                           {r.x + radius, r.y + radius},
                           {r.x + r.w - radius, r.y + radius}};
  scratch_points_.clear();
  for (int c = 0; c < 4; ++c) {
    // Both ends of each arc are included, and the straight sides arise between one arc's last
    // point and the next one's first. With 9 steps per quarter that is 4 * 10 = 40 points.
    for (int i = 0; i <= quarter; ++i) {
      float a = (static_cast<float>(c) + static_cast<float>(i) / static_cast<float>(quarter)) *
                kPi * 0.5f;
      scratch_points_.push_back(
          transform_.Apply(centres[c] + Vec2{std::cos(a), std::sin(a)} * radius));
    }
  }
  FanConvex(scratch_points_, top, bottom);
}

// The batch keeps the bare pointer and Submit reads through it, so the texture must outlive the
// list's current contents. A null or empty texture adds nothing.
void DrawList::AddTexturedQuad(const Texture* texture, const std::array<Vec2, 4>& corners,
                               const Rect& uv, Color tint) {
  if (!texture || texture->empty()) return;
  BatchFor(texture);
  int base = batches_.back().vertexCount;
  float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
  PushVertex(transform_.Apply(corners[0]), tint, {u0, v0});
  PushVertex(transform_.Apply(corners[1]), tint, {u1, v0});
  PushVertex(transform_.Apply(corners[2]), tint, {u1, v1});
  PushVertex(transform_.Apply(corners[3]), tint, {u0, v1});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  batches_.back().indexCount += 6;
}

void DrawList::AddTexture(const Texture* texture, const Rect& r, Color tint) {
  AddTexturedQuad(texture, {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x + r.w, r.y + r.h},
                            Vec2{r.x, r.y + r.h}},
                  {0, 0, 1, 1}, tint);
}

// Looks only at vertices the given indices use, so a translucent neighbour in the same batch has
// no effect. The test is on the rounded byte: an alpha of 0.999 is stored as 255 and counts as
// opaque.
bool DrawList::Opaque(const Batch& b, int firstIndex, int indexCount) const {
  const SDL_Vertex* v = vertices_.data() + b.firstVertex;
  for (int i = firstIndex; i < firstIndex + indexCount; ++i)
    if (v[indices_[i]].color.a != 255) return false;
  return true;
}

bool DrawList::Invisible(const Batch& b, int firstIndex, int indexCount) const {
  const SDL_Vertex* v = vertices_.data() + b.firstVertex;
  for (int i = firstIndex; i < firstIndex + indexCount; ++i)
    if (v[indices_[i]].color.a != 0) return false;
  return true;
}

void DrawList::SubmitRange(SDL_Renderer* renderer, SDL_Texture* tex, const Batch& b,
                           int firstIndex, int indexCount) const {
  if (indexCount < 3) return;
  // The batch's whole vertex range is passed even for part of its indices, because they count from
  // the batch's first vertex.
  if (SDL_RenderGeometry(renderer, tex, vertices_.data() + b.firstVertex, b.vertexCount,
                         indices_.data() + firstIndex, indexCount) != 0) {
    // Static, so a failure that repeats every frame is logged once per run of the program.
    static bool reported = false;
    if (!reported) Log::Error("SDL_RenderGeometry failed: {}", SDL_GetError());
    reported = true;
  }
}

namespace {
// SDL's software filler truncates every corner to whole pixels before it samples pixel centres;
// the rows do the same so both paths cover the same pixels.
SDL_FPoint Snapped(SDL_FPoint p) {
  // Non-finite values pass through unchanged so that the caller can recognise and skip them;
  // clamping would turn an infinity into an ordinary coordinate.
  auto snap = [](float v) {
    return std::isfinite(v) ? std::trunc(std::clamp(v, -1.0e6f, 1.0e6f)) : v;
  };
  return {snap(p.x), snap(p.y)};
}

// Rows a triangle covers (pixel centres inside its vertical extent), for the fill rows.
struct TriangleRows {
  int first, last;
  // Its edges from the upper end: rows whose centre lies in [top, bottom) cross them.
  struct Edge {
    // `x` is the edge's position at `top`, and `slope` is how far it moves sideways per pixel row.
    float top, bottom, x, slope;
  } edge[3];
};
}  // namespace

// Sweeps down the screen, turning the fill's triangles into merged horizontal spans and stacking
// equal rows into taller rectangles. Every false return comes before any drawing, so the caller
// can draw the same triangles instead without painting twice. True can also mean there was nothing
// to draw.
bool DrawList::SubmitRows(SDL_Renderer* renderer, const Batch& b, const FillRun& fill) const {
  const int firstIndex = fill.firstIndex, indexCount = fill.indexCount;
  const Color top = fill.top, bottom = fill.bottom;
  const float y0 = fill.y0, y1 = fill.y1;
  const std::span<const SDL_Rect> holes(holes_.data() + fill.firstHole, fill.holeCount);
  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0) return false;
  const SDL_Vertex* v = vertices_.data() + b.firstVertex;
  // Rows are filled where their pixel centres fall inside the triangles, as SDL's filler does.
  static thread_local std::vector<TriangleRows> tris;
  tris.clear();
  // Rows pay per row of every triangle, SDL's filler per pixel of its bounding box: slivers
  // only a few pixels wide (very dense outlines) are cheaper as triangles.
  double rowWork = 0, boxWork = 0;
  for (int i = firstIndex; i + 2 < firstIndex + indexCount; i += 3) {
    const SDL_FPoint c0 = Snapped(v[indices_[i]].position);
    const SDL_FPoint c1 = Snapped(v[indices_[i + 1]].position);
    const SDL_FPoint c2 = Snapped(v[indices_[i + 2]].position);
    const float lo = std::min({c0.y, c1.y, c2.y}), hi = std::max({c0.y, c1.y, c2.y});
    if (!std::isfinite(lo) || !std::isfinite(hi)) continue;
    // A row belongs to the triangle when its centre, row + 0.5, lies in [lo, hi). From 10 to 13
    // that gives first = ceil(9.5) = 10 and last = ceil(12.5) - 1 = 12. Clamping to the output
    // keeps the sweep from visiting rows off screen.
    float r0 = std::max(std::ceil(lo - 0.5f), 0.0f);
    float r1 = std::min(std::ceil(hi - 0.5f) - 1.0f, static_cast<float>(outH - 1));
    if (r0 > r1) continue;
    TriangleRows t{static_cast<int>(r0), static_cast<int>(r1), {}};
    const SDL_FPoint c[3] = {c0, c1, c2};
    for (int e = 0; e < 3; ++e) {
      SDL_FPoint a = c[e], z = c[(e + 1) % 3];
      // Edges are stored pointing down, so top <= bottom holds. A horizontal edge has an empty
      // range and is never crossed; its slope is set to 0 to avoid the division.
      if (z.y < a.y) std::swap(a, z);
      t.edge[e] = {a.y, z.y, a.x, z.y > a.y ? (z.x - a.x) / (z.y - a.y) : 0.0f};
    }
    tris.push_back(t);
    const float left = std::min({c0.x, c1.x, c2.x}), right = std::max({c0.x, c1.x, c2.x});
    const double rows = r1 - r0 + 1;
    rowWork += rows;
    boxWork += rows * std::max(std::min(right, static_cast<float>(outW)) - std::max(left, 0.0f), 0.0f);
  }
  if (tris.empty()) return true;
  // Per-pixel colour makes SDL's gradient fill several times dearer than its flat one.
  const double rowCostInPixels = top == bottom ? 4.0 : 1.0;
  // For a flat fill, a triangle 100 rows high and 3 px wide costs 400 against 300 and stays a
  // triangle; at 100 px wide it is 400 against 10000 and goes as rows.
  if (rowWork * rowCostInPixels > boxWork) return false;
  // The sweep takes triangles in through a single advancing index, which works only if they are
  // sorted by first row.
  std::sort(tris.begin(), tris.end(),
            [](const TriangleRows& a, const TriangleRows& c) { return a.first < c.first; });

  const float inv = y1 > y0 ? 1.0f / (y1 - y0) : 0.0f;
  const bool flat = top == bottom;
  const SDL_Color flatColour = ToSdl(top);
  // Just past the right edge: clamping to it keeps the integer conversion in range without moving
  // a visible span end.
  const float xMax = static_cast<float>(outW) + 1.0f;
  // These buffers belong to the list and are changed even though this method is const, so one list
  // must not be submitted from two threads at once.
  auto& active = scratch_active_;
  auto& spans = scratch_spans_;
  auto& rects = scratch_rects_;
  active.clear();
  rects.clear();
  std::vector<std::pair<int, int>> previous;  // merged spans of the row above, same colour
  SDL_Color groupColour{};
  bool haveGroup = false;
  size_t previousStart = 0;  // where the row above's rects begin in `rects`
  auto flush = [&] {
    // Blending nothing leaves every pixel as it was (SDL's blend with alpha 0 is exactly the
    // identity): an invisible panel kept only to catch touches costs no fill.
    if (!rects.empty() && groupColour.a != 0) {
      SetBlend(renderer, groupColour.a == 255);
      SDL_SetRenderDrawColor(renderer, groupColour.r, groupColour.g, groupColour.b, groupColour.a);
      SDL_RenderFillRects(renderer, rects.data(), static_cast<int>(rects.size()));
    }
    rects.clear();
    // The remembered spans must go with the rectangles. Otherwise an equal next row would try to
    // grow rectangles that are no longer in the list, and would not be drawn.
    previous.clear();
    previousStart = 0;
  };
  size_t next = 0;
  for (int row = tris.front().first; row < outH; ++row) {
    while (next < tris.size() && tris[next].first <= row) active.push_back(static_cast<int>(next++));
    // Holds the active set to triangles that reach this row, so each row costs only what crosses
    // it.
    std::erase_if(active, [&](int t) { return tris[t].last < row; });
    if (active.empty()) {
      if (next == tris.size()) break;
      continue;
    }
    const float yc = static_cast<float>(row) + 0.5f;
    spans.clear();
    for (int t : active) {
      float xl = 0, xr = 0;
      int crossings = 0;
      for (const TriangleRows::Edge& e : tris[t].edge) {
        if (!(e.top <= yc && yc < e.bottom)) continue;
        float x = e.x + (yc - e.top) * e.slope;
        if (crossings++ == 0) xl = xr = x;
        else { xl = std::min(xl, x); xr = std::max(xr, x); }
      }
      if (crossings < 2 || !std::isfinite(xl) || !std::isfinite(xr)) continue;
      // Both ends use the same rounding, giving the half-open range of pixels whose centres lie
      // between the edges: 3.2 to 7.6 becomes [3, 8). Triangles sharing an edge round it alike, so
      // they meet with no gap or overlap.
      int x0 = static_cast<int>(std::ceil(std::clamp(xl, -1.0f, xMax) - 0.5f));
      int x1 = static_cast<int>(std::ceil(std::clamp(xr, -1.0f, xMax) - 0.5f));
      if (x1 > x0) spans.push_back({x0, x1});
    }
    std::sort(spans.begin(), spans.end());
    size_t merged = 0;
    // Sorted spans that overlap or touch are joined in place: [3, 8) and [8, 12) become [3, 12).
    // Each pixel of the row is then filled once, which matters for translucent colours, where
    // overlapping triangles would blend twice.
    for (size_t k = 0; k < spans.size(); ++k) {
      if (merged > 0 && spans[k].first <= spans[merged - 1].second)
        spans[merged - 1].second = std::max(spans[merged - 1].second, spans[k].second);
      else
        spans[merged++] = spans[k];
    }
    spans.resize(merged);
    for (const SDL_Rect& h : holes) {
      // Leave out what the opaque fill on top covers: split each span around the hole.
      if (row < h.y || row >= h.y + h.h) continue;
      const int hx0 = h.x, hx1 = h.x + h.w;
      // The count is fixed before the loop because right-hand pieces are appended during it and
      // already lie clear of this hole.
      const size_t count = spans.size();
      for (size_t k = 0; k < count; ++k) {
        // A copy, not a reference: the entry is overwritten next, and appending may move the
        // storage. A hole [5, 10) turns [0, 20) into [0, 5) and [10, 20). A span starting inside
        // the hole leaves an empty left piece, which the erase below removes.
        auto [sx0, sx1] = spans[k];
        if (sx1 <= hx0 || sx0 >= hx1) continue;
        spans[k] = {sx0, std::min(sx1, hx0)};
        if (sx1 > hx1) spans.push_back({hx1, sx1});
      }
      std::erase_if(spans, [](const std::pair<int, int>& s) { return s.second <= s.first; });
      // Pieces were appended out of order; sorting restores left to right, so that equal rows
      // compare equal.
      std::sort(spans.begin(), spans.end());
    }
    const SDL_Color colour =
        flat ? flatColour : ToSdl(Color::Lerp(top, bottom, mathf::Clamp01((yc - y0) * inv)));
    const bool sameColour = haveGroup && colour.r == groupColour.r && colour.g == groupColour.g &&
                            colour.b == groupColour.b && colour.a == groupColour.a;
    if (!sameColour) {
      // A rectangle list is drawn in a single colour, so the pending ones must go out before the
      // colour changes.
      flush();
      groupColour = colour;
      haveGroup = true;
    }
    if (!previous.empty() && previous == spans) {
      // The same spans in the same colour as the row above: grow those rectangles.
      for (size_t k = previousStart; k < rects.size(); ++k) ++rects[k].h;
      continue;
    }
    previousStart = rects.size();
    for (auto [x0, x1] : spans) rects.push_back({x0, row, x1 - x0, 1});
    previous.assign(spans.begin(), spans.end());
  }
  flush();
  return true;
}

// Draws the batches in the order they were added, leaving the geometry unchanged. A batch whose
// texture cannot be obtained is skipped, and a null renderer draws nothing.
void DrawList::Submit(SDL_Renderer* renderer) const {
  if (!renderer) return;
  SDL_RendererInfo info{};
  const bool software = !fill_runs_.empty() && SDL_GetRendererInfo(renderer, &info) == 0 &&
                        (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Kept across batches: runs and batches both advance through indices_ in order, so one pass over
  // the runs serves them all.
  size_t run = 0;
  for (const Batch& b : batches_) {
    if (b.indexCount == 0) continue;
    SDL_Texture* tex = nullptr;
    if (b.texture) {
      tex = b.texture->Get(renderer);
      if (!tex) continue;
    }
    SDL_RenderSetClipRect(renderer, b.clipped ? &b.clip : nullptr);
    int pos = b.firstIndex;
    const int end = b.firstIndex + b.indexCount;
    if (!tex && software) {
      // Blending is decided per fill, not per batch: one translucent puff of dust would
      // otherwise send the sky and the ground through SDL's per-pixel blend, which costs
      // many times a plain fill and gives the same pixels for opaque colours.
      auto untextured = [&](int first, int count) {
        if (count < 3 || Invisible(b, first, count)) return;
        SetBlend(renderer, Opaque(b, first, count));
        SubmitRange(renderer, nullptr, b, first, count);
      };
      while (run < fill_runs_.size() && fill_runs_[run].firstIndex < pos) ++run;
      for (; run < fill_runs_.size() && fill_runs_[run].firstIndex < end; ++run) {
        const FillRun& g = fill_runs_[run];
        // Triangles lying between fills are drawn first to keep the order. In a batch of indices 0
        // to 29 with a fill at 12 to 23, triangles cover 0 to 11, rows 12 to 23, and the call
        // after the loop 24 to 29.
        untextured(pos, g.firstIndex - pos);
        if (!SubmitRows(renderer, b, g))
          untextured(g.firstIndex, g.indexCount);
        pos = g.firstIndex + g.indexCount;
      }
      untextured(pos, end - pos);
      continue;
    }
    // Textured batches are left out because SDL takes the blend mode from the texture itself in
    // that case.
    if (!tex) {
      // Opaque geometry skips blending (same pixels, cheaper on any renderer).
      bool opaque = true;
      for (int i = 0; i < b.vertexCount && opaque; ++i)
        opaque = vertices_[b.firstVertex + i].color.a == 255;
      SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    SubmitRange(renderer, tex, b, pos, end - pos);
  }
  // The clip is renderer state, so it is removed here to keep the last batch's rectangle from
  // cutting off whatever is drawn next.
  SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace rl
