// The car rig driven over 2 km of chunked chain terrain, once through our physics layer and
// once through Box2D directly with the same bodies, joints and ground. The figure that matters
// is the ratio of the two step times, printed at the end: what the layer costs on top of
// Box2D (write-back of poses, moved-object checks, contact pairing and delivery). The
// interleaved run steps both rigs in turn and is the figure to trust on a busy machine.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/testing/test_runtime.h"
#include "engine/testing/physics_rig.h"

namespace rl {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kLength = 2000;  // metres of terrain
constexpr float kChunk = 50;     // metres per chunk
constexpr float kMotorSpeed = -1800;  // deg/s: 12.6 m/s on 0.4 m wheels
constexpr float kMotorTorque = 3000;

// Rolling hills the rig can drive at speed without flipping (slopes under 7 degrees).
float Height(float x) { return 1.5f * std::sin(x / 25.0f) + 0.25f * std::sin(x / 7.0f); }

std::vector<Vec2> Surface() {
  std::vector<Vec2> pts;
  for (float x = -20; x <= kLength + 20; x += 1) pts.push_back({x, Height(x)});
  return pts;
}

// Chunk i's points, with its neighbours' nearest points as ghosts (our order: left to right).
struct ChunkPoints {
  std::vector<Vec2> points;
  Vec2 prev, next;
};
std::vector<ChunkPoints> Chunks() {
  std::vector<Vec2> all = Surface();
  std::vector<ChunkPoints> out;
  size_t per = static_cast<size_t>(kChunk);
  for (size_t start = 0; start + 1 < all.size(); start += per) {
    size_t end = std::min(start + per, all.size() - 1);
    ChunkPoints c;
    c.points.assign(all.begin() + static_cast<long>(start), all.begin() + static_cast<long>(end) + 1);
    c.prev = start > 0 ? all[start - 1] : all[0] * 2.0f - all[1];
    c.next = end + 1 < all.size() ? all[end + 1] : all[end] * 2.0f - all[end - 1];
    out.push_back(std::move(c));
  }
  return out;
}

// The rig both drives share: a box body and two wheels on sprung, motored wheel joints, as
// the physics tests build it (engine/testing/physics_rig), which builds it as the car factory
// builds a car.
using test::RigOptions;

// The rig in our layer: components on objects in a scene of the real engine.
class LayerDrive {
 public:
  LayerDrive() : scene_(rt_.NewScene("Bench")), pw_(scene_.System<PhysicsWorld>()) {
    World& w = rt_.world();
    {
      auto batch = w.DeferActivation();
      int i = 0;
      for (const ChunkPoints& c : Chunks()) {
        GameObject* g = w.CreateObject("Chunk" + std::to_string(i++));
        g->SetTag("Ground");
        auto* chain = g->AddComponent<ChainCollider2D>();
        chain->SetPoints(c.points);
        chain->SetGhostVertices(c.prev, c.next);
        chain->SetSharedMaterial(PhysicsMaterial2D::Create("Ground", 0.9f, 0));
      }
    }
    start_ = {0, Height(0) + 1.4f};
    options_.position = start_;
    rig_ = test::MakeRig(w, options_);
    test::Drive(rig_, kMotorSpeed, kMotorTorque);
  }
  void Step() {
    pw_.FixedStep(kDt);
    pw_.Interpolate(0.5f);
    if (rig_.rb->position().x > kLength - 10 || std::fabs(rig_.rb->rotation()) > 90) {
      // Back to the start: moving the object moves the bodies.
      rig_.body->transform().SetPosition({start_.x, start_.y});
      rig_.body->transform().SetRotation(0);
      rig_.rb->SetVelocity({});
      for (auto* w : rig_.wheelRb) w->SetVelocity({});
      ++laps;
    }
  }
  float x() const { return rig_.rb->position().x; }
  int64_t laps = 0;

 private:
  TestRuntime rt_;
  Scene& scene_;
  PhysicsWorld& pw_;
  RigOptions options_;
  Vec2 start_;
  test::Rig rig_;
};

// The same rig made in Box2D by hand, as a game without our layer would.
class DirectDrive {
 public:
  DirectDrive() : world_({0, -9.81f}) {
    for (const ChunkPoints& c : Chunks()) {
      b2BodyDef bd;
      b2Body* g = world_.CreateBody(&bd);
      std::vector<b2Vec2> v;
      for (auto it = c.points.rbegin(); it != c.points.rend(); ++it) v.push_back({it->x, it->y});
      b2ChainShape chain;
      chain.CreateChain(v.data(), static_cast<int32>(v.size()), {c.next.x, c.next.y},
                        {c.prev.x, c.prev.y});
      b2FixtureDef fd;
      fd.shape = &chain;
      fd.friction = 0.9f;
      g->CreateFixture(&fd);
    }
    start_ = {0, Height(0) + 1.4f};
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.angularDamping = 0.05f;  // the layer's default
    bd.position = start_;
    body_ = world_.CreateBody(&bd);
    b2PolygonShape box;
    box.SetAsBox(1.6f, 0.4f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = o_.bodyMass / (3.2f * 0.8f);
    fd.filter.groupIndex = -1;
    body_->CreateFixture(&fd);
    for (int i = 0; i < 2; ++i) {
      bd.position = start_ + Offset(i);
      wheels_[i] = world_.CreateBody(&bd);
      b2CircleShape circle;
      circle.m_radius = o_.wheelRadius;
      b2FixtureDef wf;
      wf.shape = &circle;
      wf.density = o_.wheelMass / (b2_pi * o_.wheelRadius * o_.wheelRadius);
      wf.friction = 1.0f;
      wf.filter.groupIndex = -1;
      wheels_[i]->CreateFixture(&wf);
      b2WheelJointDef jd;
      jd.Initialize(body_, wheels_[i], wheels_[i]->GetPosition(), {0, 1});
      b2LinearStiffness(jd.stiffness, jd.damping, o_.frequency, o_.dampingRatio, body_,
                        wheels_[i]);
      jd.enableMotor = true;
      jd.motorSpeed = kMotorSpeed * kDeg2Rad;
      jd.maxMotorTorque = kMotorTorque;
      world_.CreateJoint(&jd);
    }
  }
  void Step() {
    world_.Step(kDt, 8, 3);
    if (body_->GetPosition().x > kLength - 10 || std::fabs(body_->GetAngle()) > b2_pi / 2) {
      body_->SetTransform(start_, 0);
      body_->SetLinearVelocity(b2Vec2_zero);
      for (int i = 0; i < 2; ++i) {
        wheels_[i]->SetTransform(start_ + Offset(i), 0);
        wheels_[i]->SetLinearVelocity(b2Vec2_zero);
      }
      ++laps;
    }
  }
  float x() const { return body_->GetPosition().x; }
  int64_t laps = 0;

 private:
  b2Vec2 Offset(int i) const { return {(i == 0 ? -0.5f : 0.5f) * o_.wheelBase, -0.6f}; }
  RigOptions o_;
  b2World world_;
  b2Vec2 start_;
  b2Body* body_;
  b2Body* wheels_[2];
};

template <class Drive>
void BM_Step(benchmark::State& state) {
  Drive d;
  for (auto _ : state) d.Step();
  state.counters["laps"] = static_cast<double>(d.laps);
  state.counters["x"] = d.x();
}
void BM_StepThroughLayer(benchmark::State& s) { BM_Step<LayerDrive>(s); }
void BM_StepBox2DDirect(benchmark::State& s) { BM_Step<DirectDrive>(s); }

double ThreadCpuNs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// Both rigs stepped in turn, each step timed on this thread's CPU clock: the two share the
// same moment of a busy machine, which separate runs do not.
double g_interleavedRatio = 0, g_layerNs = 0, g_directNs = 0;
void BM_InterleavedLayerVsDirect(benchmark::State& state) {
  LayerDrive layer;
  DirectDrive direct;
  double tl = 0, td = 0;
  int64_t n = 0;
  for (auto _ : state) {
    double t0 = ThreadCpuNs();
    layer.Step();
    double t1 = ThreadCpuNs();
    direct.Step();
    double t2 = ThreadCpuNs();
    tl += t1 - t0;
    td += t2 - t1;
    ++n;
  }
  g_layerNs = tl / static_cast<double>(n);
  g_directNs = td / static_cast<double>(n);
  g_interleavedRatio = tl / td;
  state.counters["layer_us"] = g_layerNs / 1000;
  state.counters["box2d_us"] = g_directNs / 1000;
  state.counters["ratio"] = g_interleavedRatio;
}

BENCHMARK(BM_StepThroughLayer)->MinTime(3.0);
BENCHMARK(BM_StepBox2DDirect)->MinTime(3.0);
BENCHMARK(BM_InterleavedLayerVsDirect)->MinTime(5.0);

// Prints the usual table, then the ratio of the step times.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // With repetitions, keep the medians.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find('/'));
      cpu_[name] = r.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* layer = "BM_StepThroughLayer";
    const char* direct = "BM_StepBox2DDirect";
    if (cpu_.count(layer) && cpu_.count(direct) && cpu_[direct] > 0)
      std::printf("separate runs:  layer / Box2D step CPU time %.3f (%.2f us vs %.2f us)\n",
                  cpu_[layer] / cpu_[direct], cpu_[layer] / 1000, cpu_[direct] / 1000);
    if (g_interleavedRatio > 0)
      std::printf("interleaved:    layer / Box2D step CPU time %.3f (%.2f us vs %.2f us); "
                  "target <= 1.1\n", g_interleavedRatio, g_layerNs / 1000, g_directNs / 1000);
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace
}  // namespace rl

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  rl::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
