// The car rig driven over 2 km of chunked chain terrain, once through our physics layer and
// once through Box2D directly with the same bodies, joints and ground. The figure that matters
// is the ratio of the two step times, printed at the end: what the layer costs on top of
// Box2D (write-back of poses, moved-object checks, contact pairing and delivery).
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/testing/test_runtime.h"
#include "tests/physics/physics_rig.h"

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

void BM_StepThroughLayer(benchmark::State& state) {
  TestRuntime rt;
  Scene& scene = rt.NewScene("Bench");
  World& w = rt.world();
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
  test::RigOptions o;
  o.position = {0, Height(0) + 1.4f};
  test::Rig rig = test::MakeRig(w, o);
  test::Drive(rig, kMotorSpeed, kMotorTorque);
  PhysicsWorld& pw = scene.System<PhysicsWorld>();
  int64_t steps = 0, laps = 0;
  for (auto _ : state) {
    pw.FixedStep(kDt);
    pw.Interpolate(0.5f);
    ++steps;
    if (rig.rb->position().x > kLength - 10 || std::fabs(rig.rb->rotation()) > 90) {
      // Back to the start: moving the object moves the bodies.
      rig.body->transform().SetPosition({o.position.x, o.position.y});
      rig.body->transform().SetRotation(0);
      rig.rb->SetVelocity({});
      for (auto* w : rig.wheelRb) w->SetVelocity({});
      ++laps;
    }
  }
  state.counters["laps"] = static_cast<double>(laps);
  state.counters["x"] = rig.rb->position().x;
}

struct RawRig {
  b2Body* body;
  b2Body* wheels[2];
};

void BM_StepBox2DDirect(benchmark::State& state) {
  b2World world({0, -9.81f});
  for (const ChunkPoints& c : Chunks()) {
    b2BodyDef bd;
    b2Body* g = world.CreateBody(&bd);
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
  test::RigOptions o;
  b2Vec2 start{0, Height(0) + 1.4f};
  RawRig rig;
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  bd.angularDamping = 0.05f;  // the layer's default
  bd.position = start;
  rig.body = world.CreateBody(&bd);
  b2PolygonShape box;
  box.SetAsBox(1.6f, 0.4f);
  b2FixtureDef fd;
  fd.shape = &box;
  fd.density = o.bodyMass / (3.2f * 0.8f);
  fd.filter.groupIndex = -1;
  rig.body->CreateFixture(&fd);
  for (int i = 0; i < 2; ++i) {
    float x = (i == 0 ? -0.5f : 0.5f) * o.wheelBase;
    bd.position = start + b2Vec2{x, -0.6f};
    rig.wheels[i] = world.CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = o.wheelRadius;
    b2FixtureDef wf;
    wf.shape = &circle;
    wf.density = o.wheelMass / (b2_pi * o.wheelRadius * o.wheelRadius);
    wf.friction = 1.0f;
    wf.filter.groupIndex = -1;
    rig.wheels[i]->CreateFixture(&wf);
    b2WheelJointDef jd;
    jd.Initialize(rig.body, rig.wheels[i], rig.wheels[i]->GetPosition(), {0, 1});
    b2LinearStiffness(jd.stiffness, jd.damping, o.frequency, o.dampingRatio, rig.body,
                      rig.wheels[i]);
    jd.enableMotor = true;
    jd.motorSpeed = kMotorSpeed * kDeg2Rad;
    jd.maxMotorTorque = kMotorTorque;
    world.CreateJoint(&jd);
  }
  int64_t laps = 0;
  for (auto _ : state) {
    world.Step(kDt, 8, 3);
    if (rig.body->GetPosition().x > kLength - 10 || std::fabs(rig.body->GetAngle()) > b2_pi / 2) {
      rig.body->SetTransform(start, 0);
      rig.body->SetLinearVelocity(b2Vec2_zero);
      for (int i = 0; i < 2; ++i) {
        rig.wheels[i]->SetTransform(start + b2Vec2{(i == 0 ? -0.5f : 0.5f) * o.wheelBase, -0.6f},
                                    0);
        rig.wheels[i]->SetLinearVelocity(b2Vec2_zero);
      }
      ++laps;
    }
  }
  state.counters["laps"] = static_cast<double>(laps);
  state.counters["x"] = rig.body->GetPosition().x;
}

BENCHMARK(BM_StepThroughLayer)->MinTime(3.0);
BENCHMARK(BM_StepBox2DDirect)->MinTime(3.0);

// Prints the usual table, then the ratio of the two step times.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find('/'));
      real_[name] = r.GetAdjustedRealTime();
      cpu_[name] = r.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const char* layer = "BM_StepThroughLayer";
    const char* direct = "BM_StepBox2DDirect";
    if (!cpu_.count(layer) || !cpu_.count(direct) || cpu_[direct] <= 0) return;
    // CPU time is the fairer figure on a busy machine; wall time is shown beside it.
    std::printf("layer / Box2D step time (CPU): %.3f  (%.2f us vs %.2f us per step; target <= 1.2)\n",
                cpu_[layer] / cpu_[direct], cpu_[layer] / 1000, cpu_[direct] / 1000);
    std::printf("layer / Box2D step time (wall): %.3f\n", real_[layer] / real_[direct]);
  }

 private:
  std::map<std::string, double> real_, cpu_;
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
