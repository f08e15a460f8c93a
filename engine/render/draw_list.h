#pragma once
// Batched triangle geometry for one frame, submitted with SDL_RenderGeometry.
//
// Coordinates: every Add* call takes points in the caller's local space; the current transform
// maps them to renderer pixels (x right, y DOWN, origin at the top-left of the window, as SDL
// draws). The render module starts the world pass with camera * object and the screen (UI) pass
// with the identity, so UI code works in plain pixels. Thicknesses of lines and outlines are in
// pixels after the transform (an outline stays 2-3 px whatever the zoom); circle segment counts
// follow the circle's size on screen. Vertical gradients run top to bottom on screen.
//
// Batching: vertices and indices go into one buffer; a new batch starts only when the texture
// (or the clip rectangle) changes, so a frame of shapes is one SDL call.
#include <SDL_render.h>

#include <array>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/affine.h"

namespace rl {

class Texture;

struct Vertex {
  Vec2 position;
  Color color;
  Vec2 uv;  // texture coordinates (0..1); ignored for untextured triangles
};

enum class LineUnits { Pixels, Local };

class DrawList {
 public:
  struct Batch {
    const Texture* texture = nullptr;
    int firstVertex = 0, vertexCount = 0;
    int firstIndex = 0, indexCount = 0;  // indices are relative to firstVertex
    bool clipped = false;
    SDL_Rect clip{};
  };

  DrawList();

  // Drops all geometry; keeps the buffers' capacity for the next frame.
  void Clear();

  // --- transform -------------------------------------------------------------------------
  void SetTransform(const Affine2& t) { transform_ = t; }
  const Affine2& transform() const { return transform_; }
  // The pass's base map (camera for the world pass, identity for the screen pass): world-space
  // drawables such as particles draw with SetTransform(view()).
  void SetView(const Affine2& v) { view_ = v; transform_ = v; }
  const Affine2& view() const { return view_; }
  void PushTransform(const Affine2& local);  // current = current * local
  void PopTransform();

  // --- clipping (scroll views) -----------------------------------------------------------
  // The rectangle is in local space; its bounding box in pixels under the current transform
  // becomes the clip, intersected with the enclosing one.
  void PushClipRect(const Rect& local);
  void PopClipRect();

  // --- covered pixels (drop shadows) -----------------------------------------------------
  // Fills added until EndCovered() may leave out the pixels inside `local` (rectangles in
  // local space, shrunk by `marginPx` pixels): the caller promises an opaque fill drawn right
  // after them covers those pixels anyway. A shadow under its own opaque panel is then filled
  // only where it shows. The row filler (software) honours it exactly; other paths draw the
  // whole fill, which gives the same picture. Ignored under a rotating transform.
  void BeginCovered(std::span<const Rect> local, float marginPx = 2);
  void EndCovered() { covered_.clear(); }

  // --- geometry --------------------------------------------------------------------------
  // Raw triangles in local space; indices index `vertices`.
  void AddTriangles(std::span<const Vertex> vertices, std::span<const int> indices,
                    const Texture* texture = nullptr);
  // Already-triangulated polygon (indices from Triangulate), one colour or a vertical gradient.
  void AddTriangulated(std::span<const Vec2> points, std::span<const int> indices, Color color);
  void AddTriangulatedGradient(std::span<const Vec2> points, std::span<const int> indices,
                               Color topColor, Color bottomColor);
  // Any simple polygon, convex or concave, either winding (ear clipping every call; shapes
  // that do not change should triangulate once and use AddTriangulated).
  void AddPolygon(std::span<const Vec2> points, Color color);
  void AddPolygonGradient(std::span<const Vec2> points, Color topColor, Color bottomColor);
  void AddCircle(Vec2 center, float radius, Color color);
  void AddCircleGradient(Vec2 center, float radius, Color topColor, Color bottomColor);
  // Annulus between two radii in local units (tyres, gauges); a ring of pixel thickness is
  // AddLineStrip over CirclePoints(..., closed = true).
  void AddRing(Vec2 center, float innerRadius, float outerRadius, Color color);
  // Thick polyline with mitred joins (bevelled where the mitre would spike).
  void AddLineStrip(std::span<const Vec2> points, float thickness, Color color, bool closed = false,
                    LineUnits units = LineUnits::Pixels);
  // Closed line around a polygon; thickness in pixels, centred on the edge.
  void AddOutline(std::span<const Vec2> points, float thickness, Color color) {
    AddLineStrip(points, thickness, color, true, LineUnits::Pixels);
  }
  void AddRect(const Rect& r, Color color);
  void AddRectGradient(const Rect& r, Color topColor, Color bottomColor);
  void AddRoundedRect(const Rect& r, float radius, Color color);
  void AddRoundedRectGradient(const Rect& r, float radius, Color topColor, Color bottomColor);
  // corners: the texture's top-left, top-right, bottom-right, bottom-left, in local space.
  // uv: the part of the texture to show, in 0..1 texture coordinates (y down).
  void AddTexturedQuad(const Texture* texture, const std::array<Vec2, 4>& corners,
                       const Rect& uv = {0, 0, 1, 1}, Color tint = Color::White());
  // Axis-aligned textured rectangle in local space (text, icons): r.min is the top-left in
  // pixels for the screen pass.
  void AddTexture(const Texture* texture, const Rect& r, Color tint = Color::White());

  // Points of a circle outline in local space, with the segment count the current transform
  // calls for.
  std::vector<Vec2> CirclePoints(Vec2 center, float radius) const;
  int CircleSegments(float localRadius) const;

  // --- submission ------------------------------------------------------------------------
  // Issues one SDL_RenderGeometry per batch. Textures are created for `renderer` on demand.
  // On SDL's software renderer, flat and vertical-gradient fills (polygons, circles, rects,
  // rings, lines and outlines) go as rows of filled rectangles instead: its triangle filler
  // walks each triangle's whole bounding box (a thin diagonal outline piece costs its length
  // squared) and interpolates colour per pixel, while a row of one colour is a plain fill.
  void Submit(SDL_Renderer* renderer) const;

  std::span<const SDL_Vertex> vertices() const { return vertices_; }
  std::span<const int> indices() const { return indices_; }
  std::span<const Batch> batches() const { return batches_; }
  size_t triangleCount() const { return indices_.size() / 3; }

 private:
  // Fills by absolute index range, in drawing order.
  struct FillRun {
    int firstIndex = 0, indexCount = 0;
    Color top, bottom;
    float y0 = 0, y1 = 0;
    int firstHole = 0, holeCount = 0;  // pixel rectangles it may leave out, in holes_
  };

  Batch& BatchFor(const Texture* texture);
  int PushVertex(Vec2 pixel, Color c, Vec2 uv = {});
  void PushIndex(int localIndex) { indices_.push_back(localIndex); }
  void FanConvex(std::span<const Vec2> pixels, Color top, Color bottom);
  void StripPixels(std::span<const Vec2> pixels, float thickness, Color color, bool closed);
  // The triangles pushed since `firstIndex` are one fill: a vertical gradient from y0 to y1
  // (pixels), or flat when top == bottom.
  void NoteFill(int firstIndex, Color top, Color bottom, float y0, float y1);
  // Whether every vertex the indices name is opaque.
  bool Opaque(const Batch& b, int firstIndex, int indexCount) const;
  // Whether every vertex the indices name is fully transparent (blending it changes nothing).
  bool Invisible(const Batch& b, int firstIndex, int indexCount) const;
  void SubmitRange(SDL_Renderer* renderer, SDL_Texture* tex, const Batch& b, int firstIndex,
                   int indexCount) const;
  // False when the fill is cheaper as triangles (nothing was drawn then).
  bool SubmitRows(SDL_Renderer* renderer, const Batch& b, const FillRun& fill) const;

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
  std::vector<FillRun> fill_runs_;
  std::vector<SDL_Rect> holes_;    // every fill's left-out rectangles, in pixels
  std::vector<SDL_Rect> covered_;  // what BeginCovered promised, for the fills being added
  std::vector<Affine2> transform_stack_;
  std::vector<SDL_Rect> clip_stack_;
  Affine2 transform_{}, view_{};
  // Scratch buffers reused across calls so steady-state frames do not allocate.
  std::vector<Vec2> scratch_points_;
  std::vector<int> scratch_indices_;
  std::vector<Vec2> scratch_pixels_, scratch_normals_;
  struct StripPair { int left, right; };
  std::vector<StripPair> scratch_in_, scratch_out_;
  mutable std::vector<SDL_Rect> scratch_rects_;
  mutable std::vector<std::pair<int, int>> scratch_spans_;
  mutable std::vector<int> scratch_active_;
};

}  // namespace rl
