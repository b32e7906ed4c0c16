#include <gtest/gtest.h>

#include "analytics/analytics_controller.h"
#include "analytics/app_event_data_local.h"

#include "base/format.h"
#include "base/message_broker.h"
#include "cooking/state/campaign/controller_progress.h"
#include "economy/adverts/ads_controller.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/features/cook_ad/lobby_adverts.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/map/interaction_objects.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/reward_ads_interaction_obj.h"
#include "lobby/map/reward_ads_interactions.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/story/full_dialogue_view.h"
#include "platform/advert_kit.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

/// The canvas child that holds it: under one canvas a later child is drawn over an earlier one.
const Transform& CanvasLayer(const Transform& of) {
  const Transform* at = &of;
  while (at->Parent() && !at->Parent()->GetComponent<Canvas>()) at = at->Parent().Get();
  return *at;
}

/// As a tap on a gift does: the advert first, then the claim.
Task<> TapGift(Ref<RewardAdsInteractionObj> gift) {
  if (co_await gift->interactableFuncAsync()) gift->OnClicked();
}

/// A gift spot of the real lobby, offered by hand, and the ends that it reports to the map controller.
class AdvertGiftsTest : public LobbyTest {
 protected:
  AdvertGiftsTest() {
    OpenGameScene();
    RunSeconds(1);
    RewardAdsInteractions::Instance().ReadRows();
    _ends = MapObjInteraction::Receive(MapObjInteraction::MapObjType::RewardAds)
                .Subscribe([this](const MapObjInteraction& end) { _ended.push_back(end.data); });
  }

  static Ref<RewardAdsInteractionObj> Gift() { return Get<RewardAdsInteractionObj>("CH_Hall/AdvertGifts/Gift0"); }

  /// Shows the gift, taps it and lets its advert end watched to the end or closed early; the adverts shown are counted.
  int TapGiftWithAdvert(bool watchedToTheEnd) {
    int shown = 0;
    const ListenerToken card = AdvertKit::Current().AdvertRequested.Add(
        this, [&](AdvertKit::Kind, const std::function<void(bool)>& closed) { ++shown, closed(watchedToTheEnd); });
    AdsController::CheckInit();
    Gift()->StartShow();
    RunSeconds(1);
    TapGift(Gift()).Forget();
    RunSeconds(1);
    AdvertKit::Current().AdvertRequested.Remove(card);
    return shown;
  }
  void Skip(std::string_view time) { RunScript(Format("skip {0}\nwait 1", time)); }

  Disposable _ends;
  std::vector<std::string> _ended;
};

TEST_F(AdvertGiftsTest, AnUntappedGiftLeavesAfterItsMinutes) {
  ASSERT_EQ(RewardAdsInteractions::ChangeTime(), 30);
  // A spot starts hidden and unlisted until something offers it.
  EXPECT_FALSE(Gift()->IsOnOff());
  EXPECT_FALSE(Gift()->GetObject().IsActiveSelf());
  EXPECT_TRUE(LobbyAdverts::Shown().empty());
  Gift()->StartShow();
  RunSeconds(1);
  EXPECT_TRUE(Gift()->IsOnOff());
  EXPECT_TRUE(Gift()->GetObject().IsActiveSelf());
  EXPECT_EQ(LobbyAdverts::Shown().size(), 1u);

  Skip("29m");
  EXPECT_TRUE(Gift()->IsOnOff());
  Skip("2m");
  EXPECT_FALSE(Gift()->IsOnOff());
  EXPECT_FALSE(Gift()->GetObject().IsActiveSelf());
  EXPECT_TRUE(LobbyAdverts::Shown().empty());
  EXPECT_EQ(_ended, std::vector<std::string>{"CH_Hall"});
}

// The timer went on after a claim, so that the map controller heard of one gift twice and removed another area's.
TEST_F(AdvertGiftsTest, AClaimedGiftEndsOnce) {
  Gift()->StartShow();
  Skip("10m");
  Gift()->OnClicked();
  EXPECT_FALSE(Gift()->IsOnOff());
  EXPECT_TRUE(LobbyAdverts::Shown().empty());
  EXPECT_EQ(_ended, std::vector<std::string>{"CH_Hall"});

  // A claim of a gift no longer offered does nothing.
  Gift()->OnClicked();
  EXPECT_EQ(_ended.size(), 1u);

  // Offered again, it keeps its own minutes past those of the claimed offer.
  Skip("5m");
  Gift()->StartShow();
  Skip("20m");
  EXPECT_TRUE(Gift()->IsOnOff());
  EXPECT_EQ(_ended.size(), 1u);
}

// A second offer kept the first one's timer, which cut it short.
TEST_F(AdvertGiftsTest, ASecondOfferHasItsFullMinutes) {
  Gift()->StartShow();
  Skip("20m");
  Gift()->StartShow();
  Skip("20m");
  EXPECT_TRUE(Gift()->IsOnOff());
  EXPECT_TRUE(_ended.empty());
  Skip("11m");
  EXPECT_FALSE(Gift()->IsOnOff());
  EXPECT_EQ(_ended.size(), 1u);
}

// The gift's scaling is decoration: a fault inside it is told in full, and the offer stands and still runs out.
TEST_F(AdvertGiftsTest, AFaultWhileTheGiftScalesIsToldInFullAndTheOfferStands) {
  const ListenerToken failing =
      LobbyAdverts::Changed().Add(this, [] { throw InvalidOperationException("the gift counter broke"); });
  Gift()->StartShow();
  RunSeconds(1);
  LobbyAdverts::Changed().Remove(failing);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].substr(0, errors[0].find('\n', errors[0].find('\n') + 1)),
            "InvalidOperationException\nthe gift counter broke");
  EXPECT_TRUE(Gift()->IsOnOff());
  EXPECT_EQ(Gift()->GetTransform().LocalScale().x, 0) << "nothing after the fault runs";
  Skip("31m");
  EXPECT_FALSE(Gift()->IsOnOff());
  EXPECT_EQ(_ended, std::vector<std::string>{"CH_Hall"});
}

// One offer counts as seen once, however often the player looks away and back; the next offer counts again.
TEST_F(AdvertGiftsTest, AnOfferIsCountedSeenOnceHoweverOftenItComesBackIntoView) {
  CameraController& camera = *CameraController::Main();
  const auto look = [&](const Ref<Transform>& at) {
    camera.MoveTo(at);
    RunSeconds(2);
  };
  const Ref<Transform> gift(&Gift()->GetTransform());
  const Ref<Transform> away = MapController::Instance()->GetArea("CH_Pier");
  const int& seen = User().AppEventData->LobbyRewardAds_ExposeCount;
  const int before = seen;
  look(away);
  Gift()->StartShow();
  RunSeconds(1);
  EXPECT_EQ(seen, before) << "offered out of sight";
  look(gift);
  look(away);
  look(gift);
  EXPECT_EQ(seen, before + 1);
  Skip("31m");
  look(away);
  Gift()->StartShow();
  look(gift);
  EXPECT_EQ(seen, before + 2);
  // The report gives the day's icons: a new day counts from nothing, clicks too.
  Skip("24h");
  look(away);
  Gift()->StartShow();
  look(gift);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(User().AppEventData->LobbyRewardAds_ClickCount, 0);
}

// The gifts' shop entry was missing, so that a claim granted nothing and the day's limit never counted.
TEST_F(AdvertGiftsTest, ATapWatchesAndGrantsAndTheDaysGiftsAreCountedUntilTheNext) {
  const int gold = User().Gold.Value(), energy = User().Energy.Value();
  EXPECT_EQ(TapGiftWithAdvert(true), 1);
  EXPECT_FALSE(Gift()->IsOnOff());
  EXPECT_TRUE(User().Gold.Value() > gold || User().Energy.Value() > energy);
  EXPECT_EQ(LobbyAdverts::TakenToday(), 1);
  EXPECT_EQ(_ended, std::vector<std::string>{"CH_Hall"});
  const std::vector<Ref<Transform>> counts = UIPoolsManager::Instance()->GetSpawnedItems("TextView");
  ASSERT_EQ(counts.size(), 1u) << "the count rises over the gift";
  EXPECT_EQ(counts[0]->GetComponentInChildren<Text>()->GetText().substr(0, 1), "x");
  // The count belongs to the map: the reward window that opens with it covers it.
  const Ref<UIView> reward = UIViewController::CheckView<UIView>(ViewDB::CookReward);
  ASSERT_TRUE(reward && UIViewController::CheckView(ViewDB::CookReward));
  EXPECT_EQ(counts[0]->GetComponentInParent<Canvas>(), reward->GetComponentInParent<Canvas>());
  EXPECT_LT(CanvasLayer(*counts[0]).SiblingIndex(), CanvasLayer(reward->GetTransform()).SiblingIndex());

  // Past the level that opens them, with the day used up none stands, and the next day counts from 0.
  Controller_Progress& progress = *Controller_Progress::Instance();
  while (!RewardAdsInteractions::IsUnlocked())
    progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  for (int i = 0; i < 4; ++i) LobbyAdverts::CountTaken();
  const auto start = [] {
    RewardAdsInteractions::Instance().Init_InteractionAsync(*MapController::Instance());
    RunSeconds(2);
  };
  start();
  EXPECT_TRUE(LobbyAdverts::Shown().empty());
  EXPECT_EQ(LobbyAdverts::TakenToday(), 5);
  Skip("24h");
  start();
  EXPECT_EQ(LobbyAdverts::TakenToday(), 0);
  // The next day's start stands one gift or two in the hall, whose town is open.
  EXPECT_GE(LobbyAdverts::Shown().size(), 1u);
  EXPECT_LE(LobbyAdverts::Shown().size(), 2u);
}

// The free gifts' popup offers the gifts standing on the map, with what the day has left of them, and a watched
// advert claims the first.
TEST_F(AdvertGiftsTest, TheFreeGiftsPopupWatchesForTheFirstGiftOnTheMap) {
  const ListenerToken card = AdvertKit::Current().AdvertRequested.Add(
      this, [](AdvertKit::Kind, const std::function<void(bool)>& closed) { closed(true); });
  AdsController::CheckInit();
  const auto open = [] {
    UIViewController::ShowView(ViewDB::CookAd);
    RunSeconds(1);
    return Get("Body/List/LobbyAd");
  };
  EXPECT_FALSE(open()->IsActiveSelf()) << "no gift stands";
  UIViewController::HideView(ViewDB::CookAd);
  RunSeconds(1);
  Gift()->StartShow();
  RunSeconds(1);
  const Ref<SceneObject> entry = open();
  ASSERT_TRUE(entry->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Body/List/LobbyAd/Count")->GetText(), "2 left today") << "two may stand at once";
  entry->GetTransform().Find("Watch")->GetObject().GetComponent<Button>()->OnClick();
  RunSeconds(1);
  EXPECT_EQ(LobbyAdverts::TakenToday(), 1);
  EXPECT_FALSE(Gift()->IsOnOff()) << "the gift on the map is claimed";
  UIViewController::HideView(ViewDB::CookReward);
  UIViewController::HideView(ViewDB::CookAd);
  RunSeconds(1);
  for (int i = 0; i < 3; ++i) LobbyAdverts::CountTaken();
  Gift()->StartShow();
  RunSeconds(1);
  ASSERT_TRUE(open()->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Body/List/LobbyAd/Count")->GetText(), "1 left today") << "one of the day's five is left";
  AdvertKit::Current().AdvertRequested.Remove(card);
}

// A claim reports the gift as shown and the advert as watched, naming what it gave; the gift's count rises over it.
TEST_F(AdvertGiftsTest, AClaimReportsTheGiftShownAndTheAdvertWatchedWithItsReward) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  analytics.Calls.clear();
  const int clicks = User().AppEventData->LobbyRewardAds_ClickCount;
  ASSERT_EQ(TapGiftWithAdvert(true), 1);
  EXPECT_EQ(User().AppEventData->LobbyRewardAds_ClickCount, clicks + 1);
  std::vector<std::string> names;
  std::string given, count;
  for (const AnalyticsCall& call : analytics.Calls) {
    names.push_back(call.Name);
    if (call.Name == "REWARD_AD_WATCHING_COMPLETED") {
      given = call.Values.At("REWARD_TYPE").ToString();
      count = call.Values.At("HOW_MANY_REWARDS").ToString();
    }
  }
  EXPECT_THAT(names, testing::Contains("LOBBY_AD_ICON_EXPOSED"));
  EXPECT_THAT(names, testing::Contains("REWARD_AD_WATCHING_COMPLETED"));
  EXPECT_FALSE(given.empty());
  const std::vector<Ref<Transform>> texts = UIPoolsManager::Instance()->GetSpawnedItems("TextView");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->GetComponentInChildren<Text>()->GetText(), "x" + count);
}

// An advert closed before its end leaves the gift standing and grants nothing.
// A gift not on offer refuses the tap before any advert is asked for.
TEST_F(AdvertGiftsTest, AGiftNotOnOfferRefusesATapWithoutAnAdvert) {
  int shown = 0;
  const ListenerToken card = AdvertKit::Current().AdvertRequested.Add(
      this, [&](AdvertKit::Kind, const std::function<void(bool)>& closed) { ++shown, closed(true); });
  AdsController::CheckInit();
  ASSERT_FALSE(Gift()->IsOnOff());
  const Task<bool> asked = Gift()->interactableFuncAsync();
  RunSeconds(1);
  ASSERT_TRUE(asked.IsCompleted());
  EXPECT_FALSE(asked.Result());
  EXPECT_EQ(shown, 0);
  AdvertKit::Current().AdvertRequested.Remove(card);
}

TEST_F(AdvertGiftsTest, AnAdvertClosedEarlyGrantsNothingAndTheGiftStays) {
  const int gold = User().Gold.Value(), energy = User().Energy.Value();
  EXPECT_EQ(TapGiftWithAdvert(false), 1);
  EXPECT_TRUE(Gift()->IsOnOff());
  EXPECT_EQ(User().Gold.Value(), gold);
  EXPECT_EQ(User().Energy.Value(), energy);
  EXPECT_EQ(LobbyAdverts::TakenToday(), 0);
  EXPECT_TRUE(_ended.empty());
}

// The first gifts stand where the player's open quests lead, then anywhere on the map up to the number drawn.
TEST_F(AdvertGiftsTest, TheFirstGiftsGoToTheAreasOfOpenQuestsFirst) {
  Controller_Progress& progress = *Controller_Progress::Instance();
  while (!RewardAdsInteractions::IsUnlocked())
    progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  User().Quest->Opened.Clear();
  User().Quest->Opened.Add(2320);  // on the pier
  RewardAdsInteractions& gifts = RewardAdsInteractions::Instance();
  for (int start = 0; start < 4; ++start) {
    gifts.Init_InteractionAsync(*MapController::Instance());
    RunSeconds(2);
    const std::vector<std::string>& shown = gifts.GetCurrentAdsInteractionArea();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "CH_Pier");
    EXPECT_LE(shown.size(), 2u) << "no more at once than the table allows";
    if (shown.size() == 2) EXPECT_NE(shown[1], "CH_Pier");
  }
}

// The story's full-screen view stays made once it has shown: only while it is shown does it hold the gifts back.
TEST_F(AdvertGiftsTest, AFullScreenDialogueHoldsTheGiftsBackOnlyWhileItShows) {
  Controller_Progress& progress = *Controller_Progress::Instance();
  while (!RewardAdsInteractions::IsUnlocked())
    progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  const Ref<FullDialogueView> view = UIViewController::ShowView<FullDialogueView>(ViewDB::FullDialogue);
  ASSERT_TRUE(view);
  RunSeconds(1);
  RewardAdsInteractions::Instance().Init_InteractionAsync(*MapController::Instance());
  RunSeconds(3);
  EXPECT_TRUE(LobbyAdverts::Shown().empty());
  view->Hide(true);
  RunSeconds(1);
  ASSERT_EQ(FullDialogueView::Instance(), view);
  EXPECT_FALSE(LobbyAdverts::Shown().empty());
}

// A gift that ended is taken off the list at once and replaced a cool time later, unless the gifts still shown and
// the day's rewards already reach the daily limit.
TEST_F(AdvertGiftsTest, AnEndedGiftIsReplacedAfterTheCoolTimeWhileTheDayHasRoom) {
  Controller_Progress& progress = *Controller_Progress::Instance();
  while (!RewardAdsInteractions::IsUnlocked())
    progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  for (int i = 0; i < 4; ++i) LobbyAdverts::CountTaken();
  RewardAdsInteractions& gifts = RewardAdsInteractions::Instance();
  gifts.Init_InteractionAsync(*MapController::Instance());
  RunSeconds(2);
  const std::vector<std::string>& shown = gifts.GetCurrentAdsInteractionArea();
  ASSERT_EQ(shown.size(), 1u) << "one more allowed today";  // two at most at once, five a day
  const std::string first = shown.front();
  MapObjInteraction::Publish(MapObjInteraction::MapObjType::RewardAds, first);
  EXPECT_TRUE(shown.empty());
  RunSeconds(59);
  EXPECT_TRUE(shown.empty()) << "within the cool time";
  RunSeconds(2);
  EXPECT_EQ(shown.size(), 1u) << "none left, so exactly one comes";

  LobbyAdverts::CountTaken();
  MapObjInteraction::Publish(MapObjInteraction::MapObjType::RewardAds, shown.front());
  RunSeconds(61);
  EXPECT_TRUE(shown.empty()) << "the day's limit is reached";
}

// Before the level that opens them is won no gift is offered at all.
TEST_F(AdvertGiftsTest, NoGiftStandsBeforeTheLevelThatOpensThem) {
  ASSERT_FALSE(RewardAdsInteractions::IsUnlocked());
  RewardAdsInteractions& gifts = RewardAdsInteractions::Instance();
  gifts.Init_InteractionAsync(*MapController::Instance());
  RunSeconds(3);
  EXPECT_TRUE(gifts.GetCurrentAdsInteractionArea().empty());
  EXPECT_TRUE(LobbyAdverts::Shown().empty());
}

// Leaving the lobby during the cool time ends the wait: nothing is decided for a map that is gone.
TEST_F(AdvertGiftsTest, LeavingTheLobbyDuringTheCoolTimeDropsTheReplacement) {
  Controller_Progress& progress = *Controller_Progress::Instance();
  while (!RewardAdsInteractions::IsUnlocked())
    progress.ApplyFinishLevel(progress.MaxLevelId(), {}, true, false, 0, 0, false);
  RewardAdsInteractions& gifts = RewardAdsInteractions::Instance();
  gifts.Init_InteractionAsync(*MapController::Instance());
  RunSeconds(2);
  const std::vector<std::string>& shown = gifts.GetCurrentAdsInteractionArea();
  ASSERT_FALSE(shown.empty());
  const size_t left = shown.size() - 1;
  MapObjInteraction::Publish(MapObjInteraction::MapObjType::RewardAds, shown.front());
  ASSERT_EQ(shown.size(), left);
  RunSeconds(10);
  SceneGame::DestroySelf().Forget();
  RunSeconds(60);
  EXPECT_EQ(shown.size(), left);
}

}  // namespace

// The first fill stands gifts only in the areas of open towns, which the area's quests name.
TEST_F(AdvertGiftsTest, AnAreaBelongsToTheTownOfItsQuests) {
  const Controller_Progress& progress = *Controller_Progress::Instance();
  EXPECT_EQ(progress.GetMapNameByAreaName("CH_Hall"), "NewYork");
  EXPECT_TRUE(progress.IsCityOpenedByMapName("CH_Hall"));
  EXPECT_FALSE(progress.IsCityOpenedByMapName("Nowhere"));
}

TEST(AdvertGiftReplacement, FavoursTheAreasOfOpenQuests) {
  const struct {
    int Shown;
    size_t InQuests;
    std::vector<int> Added;
  } cases[] = {
      {1, 1, {2, 1, 0}},  // one left, in a quest area: two, one or none
      {2, 1, {1, 0}},     // two left, one in a quest area: one or none
      {2, 0, {1}},        // two left, neither in a quest area: one
      {0, 0, {1}},        // none left: one
  };
  for (const auto& test : cases)
    EXPECT_EQ(RewardAdsInteractions::ReplacementChoices(test.Shown, test.InQuests, 3), test.Added) << test.Shown;
}
