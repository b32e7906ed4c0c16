/*
 * Checks the floating number that appears when points are earned, from its first frame until it is
 * switched off, and the two extras it can wear: a multiplier badge and a ticket. Each test first
 * opens the lobby at a chosen moment, because the clock, set against the dates in the rows,
 * decides whether the badge may show. It then spawns the effect and reads its objects while
 * simulated time is stepped forward.
 */
#include <gtest/gtest.h>

#include "economy/game_data.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/views/effect_text_lobby_event.h"
#include "support/lobby_test.h"

namespace {

/// A point run of June 2027 whose multiplier window is its second week.
constexpr const char* Rows = R"({
  "LobbyEvent": [
    {"Key": "Summer_9", "Kind": "Summer_0", "EventType": 1, "ItemCategoryName": "Shell", "NoticeStartDate": 20270529,
     "PointStartDate": 20270601, "PointStartDateMin": 20270630, "PointEndDate": 20270630, "ShopStartDate": 20270601,
     "ShopEndDate": 20270703, "MultipleStartDate": 20270608, "MultipleEndDate": 20270614, "EarnPointType": [99],
     "StartQuest": [1040]},
    {"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2, "NoticeStartDate": 20270529, "PointStartDate": 20270601,
     "PointStartDateMin": 20270630, "PointEndDate": 20270630, "ShopStartDate": 20270601, "ShopEndDate": 20270703,
     "EarnPointType": [0], "StartQuest": [1040]}]
})";

constexpr const char* Player = R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})";

class PointEffectTest : public LobbyTest {
 protected:
  // The clock and the rows are set before the lobby opens, so it starts with this date and these
  // runs. 10 June falls in the window of 8 to 14 June; 20 June is past it but still within the
  // run's points dates.
  void Open(const char* time) {
    Clock::Set(*DateTime::TryParse(time));
    GameData::Load(Rows);
    OpenLobby(Player);
  }
  Ref<EffectText_LobbyEvent> Effect() {
    return Spawn(R"(<Object use="lobby/seasonal/effect_text" kind="Summer_0" point="seasonal/point_Shell"/>)")
        ->GetComponent<EffectText_LobbyEvent>();
  }
};

TEST_F(PointEffectTest, TheBadgeShowsOnlyWhenAskedForWhileTheMultiplierWindowIsOpen) {
  Open("2027-06-10T12:00:00");
  for (const bool asked : {true, false}) {
    const auto effect = Effect();
    // Forget lets the animation run on unawaited. No frame passes before the checks below, so
    // badge and text must be set before the effect's first wait.
    effect->SetEffectAsync("30", {}, asked).Forget();
    EXPECT_EQ(Get("Multiple")->IsActiveSelf(), asked);
    EXPECT_EQ(Get<Text>("Text")->GetText(), "30");
    // Removed at once, so that the next pass's lookups by bare name find the new effect's objects.
    effect->GetObject().DestroyNow();
  }
}

TEST_F(PointEffectTest, TheNumberFloatsForItsTimeAndThenGoesBackToThePool) {
  Open("2027-06-20T12:00:00");
  const auto effect = Effect();
  effect->SetEffectAsync("30", {}, false).Forget();
  RunSeconds(1.1f);
  EXPECT_TRUE(effect->GetObject().IsActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(effect->GetObject().IsActiveSelf()) << "1.2 seconds in all";
}

// It starts where it is told, unseen and at its size; it fades in while it grows a fifth, settles, rises by 100 and
// fades out.
TEST_F(PointEffectTest, TheNumberFadesInSwellsSettlesThenRisesAndFades) {
  Open("2027-06-20T12:00:00");
  const auto effect = Effect();
  Transform& at = effect->GetTransform();
  const Ref<CanvasGroup> fade = effect->GetComponent<CanvasGroup>();
  // A wrong size on purpose: the effect must put it back to 1 itself before any time passes.
  at.SetLocalScale(3);
  effect->SetEffectAsync("30", Vector3(40, 50, 0), false).Forget();
  EXPECT_EQ(at.Position(), Vector3(40, 50, 0));
  EXPECT_FLOAT_EQ(at.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(fade->Alpha(), 0);
  RunSeconds(0.3f);
  EXPECT_NEAR(fade->Alpha(), 1, 0.05f);
  EXPECT_NEAR(at.LocalScale().x, 1.2f, 0.02f);
  RunSeconds(0.3f);
  EXPECT_NEAR(at.LocalScale().x, 1, 0.02f);
  EXPECT_NEAR(at.Position().y, 50, 0.5f) << "it rises only once settled";
  // 1.15 seconds in, just short of the end, so rise and fade are nearly complete and the limits
  // are loose.
  RunSeconds(0.55f);
  EXPECT_NEAR(at.Position().y - 50, 100, 5) << "in world units of its canvas";
  EXPECT_LT(fade->Alpha(), 0.3f) << "fading out";
}

TEST_F(PointEffectTest, NoBadgeOutsideTheWindow) {
  Open("2027-06-20T12:00:00");
  const auto effect = Effect();
  effect->SetEffectAsync("30", {}, true).Forget();
  EXPECT_FALSE(Get("Multiple")->IsActiveSelf());
}

TEST_F(PointEffectTest, APassNumberWearsTheTicketOnceTheRunsGoldenTicketIsBought) {
  Open("2027-06-20T12:00:00");
  const auto spawn = [this] {
    return Spawn(R"(<Object use="lobby/seasonal/effect_text_pass" kind="Spring_0" point="seasonal/point_Petal"/>)");
  };
  // Nothing starts the animation here: the ticket is settled by spawning alone, so the purchase
  // needs a second spawn to show.
  const auto plain = spawn();
  EXPECT_FALSE(Get("Ticket")->IsActiveSelf());
  plain->DestroyNow();
  User().LobbyEventLocal->SetPassVip("Spring_9");
  spawn();
  EXPECT_TRUE(Get("Ticket")->IsActiveSelf());
}

}  // namespace
