// The trip bar's marks and pointer, the cup banners with their shared slot, and the stunt banners.
#include "engine/assets/localization.h"
#include "game/run/stunt_detector.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/catalogue/inventory_service.h"
#include "game/catalogue/level_progress.h"
#include "engine/audio/audio_source.h"
#include "game/hud/ui_result_window_controller.h"
#include "game/hud/ui_reward_controller.h"
#include "game/shell/sound_manager.h"
#include "game/hud/ui_trip_controller.h"
#include "hud_fixture.h"

namespace rl::testing {
namespace {

// Fills in only the id and the cup distances. The id is the one SetBest writes under, so the marks
// and the saved best belong to the same level.
LevelInfo Marks(int32_t bronze, int32_t silver, int32_t gold) {
  LevelInfo level;
  level.Id = "meadow";
  level.BronzeCupDistance = bronze;
  level.SilverCupDistance = silver;
  level.GoldCupDistance = gold;
  return level;
}

class TripTest : public HudTest {
 protected:
  UITripController& trip() { return *controller->_uiTripController; }
  void SetBest(int32_t metres) {
    InventoryService::Instance()->GetLevelProgress("meadow")->ReachedDistance = metres;
  }
  bool shown(ui::RectTransform* mark) { return mark->gameObject()->activeSelf(); }
};

TEST_F(TripTest, MarksAndPointerAlongA400WideBar) {
  // The width is set before SetSettings, which places the marks. Gold stands for the full 400, so
  // bronze lands at 500 / 2000 * 400 = 100 and silver at 1000 / 2000 * 400 = 200.
  trip().GetComponent<ui::RectTransform>()->sizeDelta.x = 400;
  trip().SetSettings(car, Marks(500, 1000, 2000));
  EXPECT_FLOAT_EQ(trip()._bronzePoint->anchoredPosition.x, 100);
  EXPECT_FLOAT_EQ(trip()._silverPoint->anchoredPosition.x, 200);
  EXPECT_TRUE(shown(trip()._goldPoint));

  struct Case {
    int32_t metres;
    float x;
  };
  // 750 m gives 750 / 2000 * 400 = 150. 3100 m lies past gold, and the pointer stops at the bar's
  // end.
  for (const Case& c : {Case{0, 0}, Case{750, 150}, Case{2000, 400}, Case{3100, 400}}) {
    SCOPED_TRACE(c.metres);
    // Raising the car's own event moves the pointer, so no driving is needed; SetSettings tied the
    // bar to this car.
    car->OnDistanceChanged.Invoke(c.metres);
    EXPECT_FLOAT_EQ(trip()._pointer->anchoredPosition.x, c.x);
  }
  // The stored distance is capped at gold too, not just the pointer drawn from it.
  EXPECT_EQ(trip()._currentDistance, 2000);
}

TEST_F(TripTest, MarksWonBeforeAreOffTheBar) {
  struct Case {
    int32_t best;
    bool bronze, silver, gold;
  };
  // Reaching a mark exactly counts as winning it: a best of 500 removes bronze and one of 2000
  // removes gold. 1200 is past 500 and 1000 but short of 2000, so only gold stays.
  for (const Case& c : {Case{0, true, true, true}, Case{500, false, true, true},
                        Case{1200, false, false, true}, Case{2000, false, false, false}}) {
    SCOPED_TRACE(c.best);
    SetBest(c.best);
    // The marks depend on the level and the saved best alone, so this call gets by without a car.
    trip().SetSettings(nullptr, Marks(500, 1000, 2000));
    EXPECT_EQ(shown(trip()._bronzePoint), c.bronze);
    EXPECT_EQ(shown(trip()._silverPoint), c.silver);
    EXPECT_EQ(shown(trip()._goldPoint), c.gold);
  }
}

TEST_F(TripTest, PassedMarkShrinksAwayOnGameTime) {
  trip().SetSettings(car, Marks(500, 1000, 2000));
  trip().BronzeCupReached();
  trip().SilverCupReached();  // a second mark while the first still shrinks
  AudioSource* sfx = SoundManager::Instance()->sfxSource();
  ASSERT_NE(sfx, nullptr);
  // Counted before a frame has run, so neither sound can have finished yet.
  EXPECT_EQ(sfx->playingOneShots(), 2) << "one fanfare per mark";
  // Half a second is longer than the whole shrink, so a mark that shrank on real time would be
  // gone by the next check.
  Time::SetTimeScale(0);
  rt.Seconds(0.5);
  EXPECT_TRUE(shown(trip()._bronzePoint)) << "frozen while paused";
  Time::SetTimeScale(1);
  // 0.2 s of game time brings the scale under half, and by 0.3 s the mark is switched off.
  rt.Seconds(0.2);
  EXPECT_LT(trip()._bronzePoint->transform().localScale().x, 0.5f);
  rt.Seconds(0.1);
  EXPECT_FALSE(shown(trip()._bronzePoint));
  EXPECT_FALSE(shown(trip()._silverPoint));
  EXPECT_TRUE(shown(trip()._goldPoint));
}

TEST_F(HudTest, CupBannersPopAndShareTheSilverSlot) {
  UIRewardController& rewards = *controller->_uiRewardController;
  ui::Label& bronze = *rewards._bronzePointLabel;
  ui::Label& silver = *rewards._silverPointLabel;
  EXPECT_FALSE(bronze.gameObject()->activeSelf()) << "hidden from the start";
  EXPECT_FALSE(silver.gameObject()->activeSelf());

  rewards.ShowBronzeCupReward(100);
  EXPECT_EQ(bronze.text, "Bronze +100");
  // The scale is zero as soon as the call returns, before a frame runs, so the banner never
  // flashes at full size; it has grown to 1 after 0.15 s.
  EXPECT_EQ(bronze.gameObject()->transform().localScale().x, 0);
  rt.Seconds(0.15);
  EXPECT_FLOAT_EQ(bronze.gameObject()->transform().localScale().x, 1);

  // Silver, then gold a second later in the same slot: gold pops up over it, and the
  // silver banner's pending hide takes the gold banner away about 2.1 s after silver came.
  rewards.ShowSilverCupReward(250);
  EXPECT_EQ(silver.text, "Silver +250");
  rt.Seconds(1.0);
  rewards.ShowGoldCupReward(600);
  EXPECT_EQ(silver.text, "Gold +600");
  // Gold starts the pop again from zero in the label silver was using, but does not put off the
  // hide.
  EXPECT_EQ(silver.gameObject()->transform().localScale().x, 0);
  rt.Seconds(0.15);
  EXPECT_FLOAT_EQ(silver.gameObject()->transform().localScale().x, 1);
  // Adds up as 1.0 + 0.15 + 0.8 = 1.95, just inside silver's show time.
  rt.Seconds(0.8);  // 1.95 s after silver
  EXPECT_TRUE(silver.gameObject()->activeSelf());
  // Gold has been up for only 1.2 s when the label goes.
  rt.Seconds(0.25);  // 2.2 s after silver
  EXPECT_FALSE(silver.gameObject()->activeSelf());
  // Bronze came 0.15 s before silver, so it is 2.35 s old here.
  EXPECT_FALSE(bronze.gameObject()->activeSelf()) << "bronze went after its own 2.1 s";
}

TEST_F(HudTest, StuntBannersReadInTheLanguageAndHaveTheirOwnSlot) {
  UIRewardController& rewards = *controller->_uiRewardController;
  ui::Label& stunt = *rewards._stuntLabel;
  ui::Label& silver = *rewards._silverPointLabel;
  EXPECT_FALSE(stunt.gameObject()->activeSelf()) << "hidden from the start";
  // Sets the fields by name, so a case can leave out the turns or air time its kind does not
  // print.
  auto make = [](StuntKind kind, int32_t coins, int32_t turns = 0, float seconds = 0) {
    Stunt s;
    s.kind = kind;
    s.coins = coins;
    s.turns = turns;
    s.airSeconds = seconds;
    return s;
  };
  // Air time is cut to one decimal, not rounded: 1.99 reads 1.9. The decimal sign follows the
  // language, and from three turns on the text gives the number of flips.
  const struct {
    const char* language;
    Stunt stunt;
    const char* text;
  } cases[] = {
      {"en", make(StuntKind::Backflip, 50, 1), "Backflip +50"},
      {"en", make(StuntKind::Frontflip, 50, 1), "Frontflip +50"},
      {"en", make(StuntKind::DoubleFlip, 150, 2), "Double flip +150"},
      {"en", make(StuntKind::MultiFlip, 250, 3), "3 flips +250"},
      {"en", make(StuntKind::AirTime, 20, 0, 2.4f), "Air 2.4 s +20"},
      {"en", make(StuntKind::AirTime, 10, 0, 1.99f), "Air 1.9 s +10"},
      {"de", make(StuntKind::AirTime, 20, 0, 2.4f), "Luft 2,4 s +20"},
      {"ru", make(StuntKind::MultiFlip, 350, 4), "Сальто ×4 +350"},
  };
  // Put up first so that the check further down can tell whether the stunt banners disturbed it.
  rewards.ShowSilverCupReward(250);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Localization::Get().SetLanguage(c.language);
    // No time passes between cases, so each call has to replace the text of a banner that is still
    // showing.
    rewards.ShowStuntReward(c.stunt);
    EXPECT_EQ(stunt.text, c.text);
    EXPECT_TRUE(stunt.gameObject()->activeSelf());
  }
  // The language is shared state, and the texts expected below are English again.
  Localization::Get().SetLanguage("en");
  // A flip and its air time landing together: one banner, a line each, the flip first.
  Stunt flip{StuntKind::Backflip, 1, 0, 50}, air{StuntKind::AirTime, 0, 1.93f, 10};
  rewards.ShowStuntRewards({flip, air});
  EXPECT_EQ(stunt.text, "Backflip +50\nAir 1.9 s +10");
  EXPECT_EQ(silver.text, "Silver +250") << "a stunt never takes a cup's slot";
  rt.Seconds(2.5);
  EXPECT_FALSE(stunt.gameObject()->activeSelf()) << "gone after its show time";

  // The result window lists one total per kind, in the order first done.
  UIResultWindowController& result = *controller->_resultWindow;
  // Coins and air seconds are summed per kind: the backflips give 50 + 50 = 100, the jumps 1.5 +
  // 2.1 = 3.6 s and 10 + 20 = 30. Backflip comes first because it was done first.
  result.SetStunts({make(StuntKind::Backflip, 50, 1), make(StuntKind::AirTime, 10, 0, 1.5f),
                    make(StuntKind::Backflip, 50, 1), make(StuntKind::AirTime, 20, 0, 2.1f)});
  EXPECT_EQ(result._stuntsText->text, "Backflip +100  Air 3.6 s +30");
  // An empty list must clear the line, or the totals of the previous call would stay on the
  // window.
  result.SetStunts({});
  EXPECT_EQ(result._stuntsText->text, "");
}

}  // namespace
}  // namespace rl::testing
