// The online services start once, in their environment, logged, without holding up a frame;
// the consent screen only logs here, and closing it hands over to the ads manager.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/core/world.h"
#include "engine/services/online_services.h"
#include "engine/testing/test_runtime.h"
#include "game/ads/ads_manager.h"
#include "game/ads/context_screen_manager.h"
#include "game/ads/context_screen_view.h"
#include "game/ads/gaming_services_initializer.h"
#include "tests/ads/ads_fakes.h"

namespace rl::testing {
namespace {

// Answers after a pause on its own thread, or fails; counts its starts.
struct SlowServices : OnlineServices {
  bool fail = false;
  int starts = 0;
  std::string environment;
  // The failure is thrown on the worker thread and travels inside the future, so it surfaces when
  // the result is fetched, not in this call. A future from std::async waits for its task when its
  // last copy is destroyed, so the caller has to keep it or the frame would stall.
  std::shared_future<void> InitializeAsync(const OnlineServicesOptions& o) override {
    ++starts;
    environment = o.environmentName;
    // Copied before the thread starts, so the worker does not read a member that the test may
    // change meanwhile.
    const bool f = fail;
    // The async policy forces a separate thread; a deferred task would not run until someone
    // waited for it.
    return std::async(std::launch::async, [f] {
             std::this_thread::sleep_for(std::chrono::milliseconds(50));
             if (f) throw std::runtime_error("no route to the services");
           })
        .share();
  }
};

class ServicesStartTest : public ::testing::Test {
 protected:
  // Both the started mark and the installed services outlive a single test, so they are reset
  // before the scene is made.
  void SetUp() override {
    GamingServicesInitializer::ForgetStarted();
    services = std::make_shared<SlowServices>();
    OnlineServices::Install(services);
    rt.NewScene();
  }
  void TearDown() override { OnlineServices::Install(nullptr); }
  // Runs frames until the text is logged or five seconds of real time pass, and tells which. The
  // worker sleeps in real time, so a fixed number of frames could end too early.
  bool RunUntilLogged(const std::string& text) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!rt.log().Contains(text) && std::chrono::steady_clock::now() < until) rt.Frame();
    return rt.log().Contains(text);
  }
  TestRuntime rt;
  std::shared_ptr<SlowServices> services;
};

TEST_F(ServicesStartTest, StartOnceInTheirEnvironmentAndLogTheOutcome) {
  struct Case {
    std::string environment;
    bool fail;
    std::string logged;
  };
  for (const Case& c : {Case{"", false, "initialised in the \"production\" environment"},
                        Case{"staging", true, "initialisation failed: no route to the services"}}) {
    // Without this the second case would start nothing, as the first has already marked the
    // services as started.
    GamingServicesInitializer::ForgetStarted();
    services->fail = c.fail;
    services->starts = 0;
    rt.log().Clear();
    auto* first = rt.world().CreateObject("Services")->AddComponent<GamingServicesInitializer>();
    if (!c.environment.empty()) first->environment = c.environment;
    // A second initialiser in the same frame must not lead to a second start.
    rt.world().CreateObject("Again")->AddComponent<GamingServicesInitializer>();
    rt.Frames(1);  // the frame is not held up for the answer
    EXPECT_FALSE(rt.log().Contains(c.logged));
    EXPECT_TRUE(rt.log().Contains("initialising in the \"" + first->environment + "\""));
    EXPECT_TRUE(RunUntilLogged(c.logged)) << c.logged;
    // Extra frames give an unwanted retry the chance to show before the starts are counted.
    rt.Frames(10);
    EXPECT_EQ(services->starts, 1);  // never twice, never again after a failure
    EXPECT_EQ(services->environment, first->environment);
    // The shipped environment names no collector: the outbox keeps the events, said once.
    EXPECT_EQ(rt.log().Count("events wait in the outbox"), c.fail ? 0u : 1u);
  }
}

TEST_F(ServicesStartTest, ClosingTheConsentScreenHandsOverWithoutASecondStart) {
  CountingService* service = rt.world().CreateObject("Service")->AddComponent<CountingService>();
  auto* ads = rt.world().CreateObject("AdsManager")->AddComponent<AdsManager>();
  ads->_adsServices = {service};
  GameObject* screen = rt.world().CreateObject("ConsentScreen");
  auto* view = screen->AddComponent<ContextScreenView>();
  auto* consent = rt.world().CreateObject("Consent")->AddComponent<ContextScreenManager>();
  consent->_contextScreen = view;
  rt.Frames(2);
  EXPECT_FALSE(rt.log().Contains("tracking-transparency status"));  // IsPending is false
  // Set after the manager has started, because starting clears the flag; closing the screen then
  // has something to clear.
  ads->IsPending = true;
  consent->ContextComlete();
  rt.Frames(1);
  EXPECT_FALSE(consent->_contextScreen);
  EXPECT_FALSE(ads->IsPending);
  // The one call came from the manager's own start; closing the screen adds none.
  EXPECT_EQ(service->inits, 1);
  EXPECT_NO_THROW(consent->ContextComlete());  // the screen already gone
}

// Order matters: the manager starts first, then the flag is raised, and the consent object is
// created last so that it finds the flag set on its first frame.
TEST_F(ServicesStartTest, ConsentLogsOnThisPlatformOnlyWhenTheAdsWait) {
  auto* ads = rt.world().CreateObject("AdsManager")->AddComponent<AdsManager>();
  rt.Frames(1);
  ads->IsPending = true;
  rt.world().CreateObject("Consent")->AddComponent<ContextScreenManager>();
  auto* view = rt.world().CreateObject("Screen")->AddComponent<ContextScreenView>();
  rt.Frames(1);
  EXPECT_TRUE(rt.log().Contains("tracking-transparency status is not checked"));
  view->RequestAuthorizationTracking();
  EXPECT_TRUE(rt.log().Contains("tracking-transparency dialog was requested"));
}

}  // namespace
}  // namespace rl::testing
