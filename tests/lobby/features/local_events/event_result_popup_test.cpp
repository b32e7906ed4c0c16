/*
 * Drives the popup that ends a CityMan or Fortress run, from a profile whose run is already over
 * to the rewards and effects that follow the tap on Take. Each test loads the profile as JSON,
 * shows the view whose name is built from the event's key, lets a second pass and taps. The
 * table-driven test then checks widgets, sounds and analytics, while the kill test reloads each
 * recorded state and compares the jewels and the run's key together.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analytics_controller.h"
#include "base/format.h"
#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/sound/sound_ids.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace {

// One row of the table: the first two fields set up the run, the others say what the tap must lead
// to.
struct Outcome {
  const char* event;
  int reachedBefore;
  bool stillShown;    // the popup stays over the map until the cat is back
  bool cutscene;      // the effect plays
  const char* sound;  // the effect's own sound, a second or so after the tap
};

class EventResultPopupTest : public LobbyTest, public ::testing::WithParamInterface<Outcome> {
 protected:
  static bool Active(std::string_view path) { return Get(path)->IsActiveSelf(); }
  /// A run of `event` over at its top level, whose earlier runs reached `reachedBefore`.
  void OpenEndedRun(const std::string& event, int reachedBefore) {
    // Doubled braces are Format's escape for literal ones. The event's key goes in twice, as the
    // run itself and as its entry under DetailLocals, which holds the level reached before.
    OpenLobby(Format(R"({{"EventDataLocal": {{"EventKey": "{0}", "OpenTime": "2020-01-01T00:00:00",
                        "EndTime": "2020-01-02T00:00:00", "Level": 3, "Exp": 1000,
                        "DetailLocals": {{"{0}": {{"ReachMaxLevel": {1}}}}}}}}})",
                     event, reachedBefore));
  }
};

// A first success plays its effect and closes the popup; a repeated one plays only the fort's, which holds the popup
// (its content gone, the back key refused) until the cat's walk ends it.
TEST_P(EventResultPopupTest, CollectingPlaysTheEffectOfAFirstSuccessAndEveryFortSuccess) {
  const Outcome c = GetParam();
  {
    OpenEndedRun(c.event, c.reachedBefore);
    const std::string view = Format("Event{0}Reward", c.event);
    const auto popup = UIViewController::ShowView<BasePopup>(view);
    RunSeconds(1);
    // The run stands at level 3, so a 1 reached before makes this the first success and a 3 makes
    // it a repeat.
    const bool first = c.reachedBefore < 3;
    EXPECT_EQ(Active(view + "/Panel/Body/New"), first);
    EXPECT_EQ(Get<Text>(view + "/Panel/Body/Heading")->GetText(),
              AppUtils::TermFormat(Format("UIEvent{0}Reward_{1}", c.event, first ? "NewTitle" : "Title")));
    // The top level's two rewards, and no empty slot beside them.
    int slots = 0;
    // Children lists hidden slots too, so the active ones are summed, each bool counting as 0 or
    // 1.
    for (const Ref<Transform>& slot : Get<Transform>(view + "/Panel/Body/Well/Slots")->Children())
      slots += slot->GetObject().IsActiveSelf();
    EXPECT_EQ(slots, 2);
    const int jewels = User().Jewel.Value();
    FakeAnalytics& analytics = FakeAnalytics::Install();
    AnalyticsController::RuntimeInit();
    analytics.FinishFirebaseCheck(AnalyticsKit::Available);
    // Drops what was reported up to here, so the count below covers the tap alone.
    analytics.Calls.clear();
    std::vector<std::string> sounds;
    Audio::Started().Add([&sounds](std::string_view id) { sounds.emplace_back(id); });
    const auto played = [&sounds](const char* id) { return std::ranges::count(sounds, std::string(id)); };

    Get<Button>(view + "/Panel/Body/Take")->Click();
    // The two waits add up to one second: neither effect has sounded at 0.9, while the rewards are
    // in by 1.0.
    RunSeconds(0.9);
    for (const SFX fx : {SFX::xu_feiji_changjing, SFX::xu_bei_baolei_guochangdonghua})
      EXPECT_EQ(played(EnumName(fx).c_str()), 0) << "not yet";
    RunSeconds(0.1);
    EXPECT_EQ(std::ranges::count_if(analytics.Calls,
                                    [&c](const AnalyticsCall& call) {
                                      return call.Name == "CITYEVENT_ENDLOG" &&
                                             call.Values.At("EVENT_KEY").ToString() == c.event;
                                    }),
              1);
    EXPECT_GT(User().Jewel.Value(), jewels) << "the top level's rewards";
    EXPECT_EQ(User().EventDataLocal->EventKey.Value(), "");
    EXPECT_EQ(popup->IsShown(), c.stillShown);
    EXPECT_EQ(Active("Cutscene"), c.cutscene);
    if (c.stillShown) {
      EXPECT_FALSE(Active(view + "/Panel"));
      PressKey(Key::Back);
      RunSeconds(0.5);
      EXPECT_TRUE(popup->IsShown()) << "the back key waits for the cutscene";
    }
    RunSeconds(0.5);
    // Both effects are counted on every row, so the other event's effect playing as well would
    // fail it.
    for (const SFX fx : {SFX::xu_feiji_changjing, SFX::xu_bei_baolei_guochangdonghua})
      EXPECT_EQ(played(EnumName(fx).c_str()), c.sound == EnumName(fx) ? 1 : 0) << EnumName(fx);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, EventResultPopupTest,
                         ::testing::Values(Outcome{"CityMan", 1, false, true, "xu_feiji_changjing"},
                                           Outcome{"CityMan", 3, false, false, ""},
                                           Outcome{"Fortress", 1, false, true, "xu_bei_baolei_guochangdonghua"},
                                           Outcome{"Fortress", 3, true, true, "xu_bei_baolei_guochangdonghua"}));

// These run as plain tests, so they must not call GetParam, which GoogleTest rejects outside a
// parameterised test.
class EventResultKillTest : public EventResultPopupTest {};

// The run's end and the top level's rewards reach the disk together: a kill after any write leaves both or neither.
TEST_F(EventResultKillTest, AKillAfterAnyWriteOfTheCollectionLeavesTheRunPaidAndEndedOrNeither) {
  for (const char* event : {"CityMan", "Fortress"}) {
    SCOPED_TRACE(event);
    // The name is compared as a string_view because == on two const char* would compare addresses.
    OpenLobby(Format(R"({{"EventDataLocal": {{"EventKey": "{0}", "OpenTime": "2020-01-01T00:00:00",
                        "EndTime": "2020-01-02T00:00:00", "Level": 3, "Exp": 1000, "ProgressQuestID": {1}}}}})",
                     event, std::string_view(event) == "CityMan" ? 23999 : 67999));
    UserProfileSaveController::Instance()->Save(true);
    // Reads jewels and run key as one value, so that a change to just one of them matches neither
    // end state.
    const auto read = [] { return std::tuple(User().Jewel.Value(), User().EventDataLocal->EventKey.Value()); };
    const auto before = read();
    const std::string view = Format("Event{0}Reward", event);
    UIViewController::ShowView<BasePopup>(view);
    RunSeconds(1);
    const std::vector<std::string> states = KillStates([&view] {
      Get<Button>(view + "/Panel/Body/Take")->Click();
      RunSeconds(1);
    });
    const auto after = read();
    // If the tap collected nothing, both readings would be equal and the loop below would prove
    // nothing.
    ASSERT_NE(before, after);
    for (size_t k = 0; k < states.size(); ++k) {
      OpenLobby(states[k]);
      // Jewels already raised with the run's key still set, for example, equal neither tuple and
      // fail here.
      const auto now = read();
      EXPECT_TRUE(now == before || now == after) << "after write " << k << " of " << states.size() - 1 << ": jewels "
                                                 << std::get<0>(now) << ", run '" << std::get<1>(now) << "'";
    }
  }
}

}  // namespace
