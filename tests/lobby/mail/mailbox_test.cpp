/*
 * Takes the mailbox from a delivered list through the open box, the claim and its bubbles to the
 * side panel and the notification dots. Tests hand MailBoxController a server answer, open the
 * game, show the MailBox view and then tap objects by name. The list is held by the controller and
 * outlives the opening of a scene, so it can be delivered before the lobby exists. What the player
 * did with each mail is kept apart from it, in the profile's MailDataLocal, and the counts and
 * dots come from both together. The last test covers the list of guild help requests, which has
 * its own controller.
 */
#include <gmock/gmock.h>

#include <optional>

#include "analytics/app_event_data_local.h"
#include "backend/channel/packets.h"
#include "base/format.h"
#include "base/json.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/features/guild/guild_controller.h"
#include "lobby/mail/mail_box_controller.h"
#include "lobby/mail/mail_box_detail_item.h"
#include "lobby/ui/rewards/store_bubble.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "lobby/ui/widgets/notification.h"
#include "lobby/ui/widgets/small_behaviours.h"
#include "support/lobby_test.h"
#include "support/profile_writes.h"
#include "utils/lobby/game_time.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Supplies the three mails that many of the tests share: 7 carries a gift, 8 is about to end and 9
// is switched off.
class MailBoxTest : public LobbyTest {
 protected:
  /// A gift of 50 gems that lasts, and a letter that ends half a minute from now.
  static void Deliver() {
    // Game time includes the local offset while a mail's end is sent without it. The offset is
    // taken off first, or the half minute would be wrong by that many hours.
    const std::string soon = (AppUtils::GetGameTime() - Clock::UtcOffset()).AddSeconds(30).ToString("s");
    MailBoxController::SetMailList(FromJson<GetMailsResponse>(Format(
        R"({{"status": "ok", "mails": [
          {{"id": 7, "product": "1001", "amount": 50, "end_time": "2031-12-31T00:00:00", "switch": true,
            "ingame_title": {{"en": "A gift"}}, "ingame_description": {{"en": "Gems for you"}}}},
          {{"id": 8, "end_time": "{0}", "switch": true,
            "ingame_title": {{"en": "News"}}, "ingame_description": {{"en": "Soon gone"}}}},
          {{"id": 9, "end_time": "2031-12-31T00:00:00", "switch": false,
            "ingame_title": {{"en": "Hidden"}}, "ingame_description": {{"en": "Not listed"}}}}]}})",
        soon)));
  }
  // A tab that was never made and one that is hidden, itself or through a parent, both read as not
  // listed. A check for false therefore holds for either.
  static bool Listed(int id) {
    const auto tab = SceneObject::Find(Format("Mail{0}", id));
    return tab && tab->IsActiveInHierarchy();
  }
};

// Follows one visit to the box: the newest mail is read on opening, the gift is claimed, a second
// claim is tried, and the letter runs out while the box stays open.
TEST_F(MailBoxTest, AGiftIsClaimedOnceAndAMailThatEndsLeavesTheOpenBox) {
  Deliver();
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  ASSERT_TRUE(MailBoxController::MailCount());
  // The count takes in mail 9 as well, although its switch keeps it out of the box.
  EXPECT_EQ(MailBoxController::MailCount()->Value(), 3);
  // The gift is measured against the balance before the claim, so the test does not depend on what
  // a new profile starts with.
  const int jewels = User().Jewel.Value();

  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  EXPECT_TRUE(Listed(7));
  EXPECT_TRUE(Listed(8));
  EXPECT_FALSE(Listed(9));
  // The newest mail is chosen and read at once and counts its last seconds; the gift waits unread, its days shown.
  EXPECT_EQ(Get<Image>("Mail8/Icon")->GetSprite().Name(), "icons/mail_read");
  EXPECT_THAT(Get<Text>("Mail8/TimeOn/Text")->GetText(), testing::MatchesRegex("[0-9]+s"));
  EXPECT_EQ(Get<Image>("Mail7/Icon")->GetSprite().Name(), "icons/mail_unread");
  EXPECT_THAT(Get<Text>("Mail7/Time/Text")->GetText(), testing::MatchesRegex("[0-9]+d [0-9]+h"));
  EXPECT_EQ(User().MailDataLocal->GetMid(8)->RewardType, MailRewardType::None) << "a letter has nothing to claim";
  // Opening the box chose mail 8, so mail 7 has to be chosen before the claim button belongs to
  // the gift.
  RunScript("tap Mail7/Hit\nwait 1\ntap Claim");
  RunSeconds(2);
  EXPECT_EQ(User().Jewel.Value(), jewels + 50);
  EXPECT_EQ(User().MailDataLocal->GetMid(7)->RewardType, MailRewardType::Received);

  // The claim button is gone; a claim that reaches the mail anyway grants nothing.
  EXPECT_FALSE(Get("MailBox/Panel/Body/Have/Detail/Reward/Claim")->IsActiveInHierarchy());
  Get<MailBoxDetailItem>("MailBox/Panel/Body/Have/Detail/Reward")->Click_ClaimReward();
  EXPECT_EQ(User().Jewel.Value(), jewels + 50);

  // Mail 8 had thirty seconds from its delivery, so this wait carries it past its end. The box is
  // not reopened: the tab has to leave by itself.
  RunSeconds(35);
  EXPECT_FALSE(Listed(8));
  EXPECT_TRUE(Listed(7));
}

// The ids 1000, 1001 and 1002 become the lobby's names, and an id such as Chest_1 passes through
// unchanged. The entry with the empty id goes together with its amount of 9, so keys and counts
// still match by position: Diamonds is second in one list and 50 second in the other.
TEST(MailBoxData, TheCurrenciesGetTheLobbysNamesAndARewardWithoutAnIdIsDropped) {
  MailBoxData mail;
  mail.SetRewardInfos({{"1000", 1}, {"", 9}, {"1001", 50}, {"1002", 3}, {"Chest_1", 2}});
  EXPECT_THAT(mail.ItemKeyList, testing::ElementsAre("Coins", "Diamonds", "Energy", "Chest_1"));
  EXPECT_THAT(mail.GetItemCountList(), testing::ElementsAre(1, 50, 3, 2));
  // A new set of rewards replaces the old one, so an empty set leaves nothing behind.
  mail.SetRewardInfos({});
  EXPECT_FALSE(mail.CheckHasItem());
}

// Replays a claim from each state of the profile that reached the disk on the way, as if the game
// had been killed at that point. Whichever state it starts from, the player must end with the gift
// paid exactly once.
TEST_F(MailBoxTest, AKillAfterAnyWriteOfAClaimLeavesTheGiftPaidOnceOrStillToClaim) {
  Deliver();
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  const int jewels = User().Jewel.Value();
  // The claim must work from both sides of the payment. If the restored state already has the gift
  // claimed, the button is hidden and only the visit to the mail is repeated.
  const auto claim = [this] {
    UIViewController::ShowViewWith("MailBox", {});
    RunSeconds(1);
    RunScript("tap Mail7/Hit\nwait 1");
    if (Get("MailBox/Panel/Body/Have/Detail/Reward/Claim")->IsActiveInHierarchy()) RunScript("tap Claim");
    RunSeconds(1);
  };
  const std::vector<std::string> states = KillStates(claim);
  ASSERT_EQ(User().Jewel.Value(), jewels + 50);
  // With a single state there would be no write to be killed after, and the loop would prove
  // nothing.
  ASSERT_GT(states.size(), 1u) << "the claim reached the disk";
  for (size_t k = 0; k < states.size(); ++k) {
    // The state is saved before the scene opens, so the lobby starts from it as it would after a
    // kill.
    UserProfileSaveController::Save(states[k], false);
    OpenGameScene("");
    RunSeconds(2);
    claim();
    // A state from before the payment gains its 50 now and one from after it gains nothing, so
    // both end at the same sum.
    EXPECT_EQ(User().Jewel.Value(), jewels + 50) << "after write " << k << " of " << states.size() - 1;
  }
}

// Two bubbles take part. The lobby's own bubble holds the reward unseen while the box is open, and
// the one inside the mail shows it meanwhile; closing the box shows the first and empties both.
TEST_F(MailBoxTest, AClaimedGiftWaitsInTheBubbleUntilTheBoxCloses) {
  Deliver();
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  RunScript("tap Mail7/Hit\nwait 1\ntap Claim");
  RunSeconds(1.5);
  Store_Bubble& bubble = *UIEventHandleManage::Instance()->GetComponentInChildren<Store_Bubble>();
  // The reward is already queued here, but an alpha of 0 keeps it from being seen behind the box.
  ASSERT_EQ(bubble.BubbleTargets.size(), 1u);
  EXPECT_EQ(bubble.BubbleTargets[0].second, BubbleTarget::Jewel);
  EXPECT_EQ(bubble.Group->Alpha(), 0);
  // What the player sees meanwhile: the gem has flown from the reward row into the mail's own bubble.
  Store_Bubble& shown = *Get<Store_Bubble>("MailBox/Panel/Body/Have/Detail/Reward/Bubble");
  ASSERT_EQ(shown.SceneObjects.size(), 1u);
  EXPECT_EQ(shown.Group->Alpha(), 1);
  EXPECT_TRUE(shown.IsCarousel);
  EXPECT_TRUE(shown.SceneObjects[0]->IsActiveSelf());
  EXPECT_EQ(shown.SceneObjects[0]->GetTransform().Position(), shown.GObj->GetTransform().Position());
  EXPECT_FLOAT_EQ(shown.bubbleIcon->GetTransform().LocalScale().x, 0.6f) << "the shell has wobbled back to rest";

  // Opening another mail keeps them; closing the box lets them go, once.
  RunScript("tap Mail8/Hit\nwait 1\nback");
  // Twenty frames after the box closes the bubble is up; the two seconds that follow let it finish
  // and empty itself.
  RunFrames(20);
  EXPECT_EQ(bubble.Group->Alpha(), 1);
  RunSeconds(2);
  EXPECT_TRUE(bubble.SceneObjects.empty());
  EXPECT_EQ(bubble.Group->Alpha(), 0);
  EXPECT_TRUE(shown.SceneObjects.empty());
  EXPECT_EQ(shown.Group->Alpha(), 0);

  // Closing the box again with nothing claimed in between must not bring the bubble back.
  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  RunScript("back");
  RunFrames(20);
  EXPECT_EQ(bubble.Group->Alpha(), 0);
}

// Each reward of a mail gets its own icon in the bubble, and the bubble shows them in turn, four seconds each.
TEST_F(MailBoxTest, ABubbleOfThreeRewardsShowsEachInTurn) {
  // A payload carries several rewards in one mail, where product and amount carry a single one.
  MailBoxController::SetMailList(FromJson<GetMailsResponse>(R"({"status": "ok", "mails": [
      {"id": 3, "end_time": "2031-12-31T00:00:00", "switch": true,
       "payload": [{"id": "1000", "amount": 100}, {"id": "1001", "amount": 5}, {"id": "1002", "amount": 10}],
       "ingame_title": {"en": "Three"}, "ingame_description": {"en": "For you"}}]})"));
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  RunScript("tap Mail3/Hit\nwait 1\ntap Claim");
  RunSeconds(1.5);
  Store_Bubble& shown = *Get<Store_Bubble>("MailBox/Panel/Body/Have/Detail/Reward/Bubble");
  ASSERT_EQ(shown.SceneObjects.size(), 3u);
  ASSERT_TRUE(shown.IsCarousel);
  // One digit for each icon in order, 1 for active. Comparing the whole string also proves that
  // the other icons are off: 010 is the second icon and no other.
  const auto showing = [&shown] {
    std::string on;
    for (const Ref<SceneObject>& icon : shown.SceneObjects) on += icon->IsActiveSelf() ? '1' : '0';
    return on;
  };
  // The cycle began with the fly-in's end, less than a second ago.
  EXPECT_EQ(showing(), "100");
  // Steps as long as one turn keep each check at the same early point of its turn, well away from
  // the moment the icons change.
  RunSeconds(4);
  EXPECT_EQ(showing(), "010");
  RunSeconds(4);
  EXPECT_EQ(showing(), "001");
  RunSeconds(4);
  EXPECT_EQ(showing(), "100") << "after the last, the first again";
}

// A mail with more rewards than its row holds runs them past like a ticker, the first leaving for the end; a mail of
// one reward stands still.
TEST_F(MailBoxTest, MoreRewardsThanTheRowHoldsRunPastAndAFewStandStill) {
  // Mail 3 has seven rewards, more than its row can hold, and mail 4 has one, so the same row is
  // seen both running and at rest.
  MailBoxController::SetMailList(FromJson<GetMailsResponse>(R"({"status": "ok", "mails": [
      {"id": 3, "end_time": "2031-12-31T00:00:00", "switch": true,
       "payload": [{"id": "1000", "amount": 100}, {"id": "1001", "amount": 5}, {"id": "1002", "amount": 10},
                   {"id": "1000", "amount": 1}, {"id": "1001", "amount": 2}, {"id": "1002", "amount": 3},
                   {"id": "1000", "amount": 4}],
       "ingame_title": {"en": "Seven"}, "ingame_description": {"en": "For you"}},
      {"id": 4, "end_time": "2031-12-31T00:00:00", "switch": true, "product": "1001", "amount": 5,
       "ingame_title": {"en": "One"}, "ingame_description": {"en": "For you"}}]})"));
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  const auto content = Get<Transform>("MailBox/Panel/Body/Have/Detail/Reward/Rewards/Scroll/Content");
  // The name of the first active child, skipping inactive ones, or an empty string if there is
  // none. When the leading reward is moved to the end, another name comes first.
  const auto firstShown = [&content] {
    for (int i = 0; i < content->ChildCount(); ++i) {
      if (content->GetChild(i)->GetObject().IsActiveSelf()) return content->GetChild(i)->GetObject().Name();
    }
    return std::string();
  };
  // Compares the row's position before and after the given number of frames; any shift counts as
  // running.
  const auto runs = [&content](int frames) {
    const float start = content->AnchoredPosition().x;
    RunFrames(frames);
    return content->AnchoredPosition().x != start;
  };
  RunScript("tap Mail3/Hit\nwait 1");
  const std::string first = firstShown();
  EXPECT_TRUE(runs(10));
  RunSeconds(3);
  EXPECT_NE(firstShown(), first) << "the first reward has left for the end";

  RunScript("tap Mail4/Hit\nwait 1");
  // Watched for three times as many frames as were enough to see the long row move.
  EXPECT_FALSE(runs(30)) << "one reward";
}

// The chosen mail's title fades in as the player switches to it, and choosing the same mail again leaves it be.
TEST_F(MailBoxTest, TheChosenMailsTitleFadesInOnASwitch) {
  MailBoxController::SetMailList(FromJson<GetMailsResponse>(R"({"status": "ok", "mails": [
      {"id": 3, "end_time": "2031-12-31T00:00:00", "switch": true, "product": "1001", "amount": 5,
       "ingame_title": {"en": "First"}, "ingame_description": {"en": "For you"}},
      {"id": 4, "end_time": "2031-12-31T00:00:00", "switch": true, "product": "1000", "amount": 50,
       "ingame_title": {"en": "Second"}, "ingame_description": {"en": "For you"}}]})"));
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  const auto title = Get<TransitionText>("MailBox/Panel/Body/Have/Detail/Reward/Title");
  ASSERT_TRUE(title);
  // Reads the title two frames after the click, when a fade that has just begun is still below
  // half alpha. The flag in the pair is thus true only if this click started a fade.
  const auto choose = [&title](int mail) {
    Get<Button>(Format("Mail{0}/Hit", mail))->Click();
    RunFrames(2);
    return std::pair(title->GetText(), title->Alpha() < 0.5f);
  };
  // Opening the box chose mail 4, the newest. Going to mail 3 first makes the next choice of mail
  // 4 a real switch.
  const auto first = choose(3);
  RunSeconds(0.5);
  EXPECT_EQ(choose(4), std::pair(std::string("Second"), true)) << "fading in";
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(title->Alpha(), 1);
  // The fade has ended at alpha 1, so a restart would show here as a low alpha.
  EXPECT_EQ(choose(4), std::pair(std::string("Second"), false)) << "the same mail again";
  EXPECT_EQ(first.first, "First");
}

// Before the boot's fetch has answered there is no list: the box says so in the log and keeps what it showed.
TEST_F(MailBoxTest, WithoutAListTheBoxLogsItAndShowsNothingNew) {
  // The box is first filled by a normal visit, so that there are old tabs to keep.
  Deliver();
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  ASSERT_TRUE(Listed(7));
  RunScript("back");
  RunSeconds(1);
  // Removing the list is not the same as emptying it: this is the state before an answer has come,
  // while an empty list would be an answer with no mail.
  MailBoxController::MailDatas().reset();
  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  // Comparing with a whole list also checks that the error is logged once.
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"邮件数据加载错误"});
  EXPECT_TRUE(Listed(7));
  EXPECT_TRUE(Listed(8));
}

TEST_F(MailBoxTest, UnreadComeFirstThenPinnedAndAMailThatNeverEndsShowsNoClock) {
  // Mail 1 is read, 3 is pinned, 4 is not listed, 5 never ends.
  const auto mail = [](int id, bool pinned, bool listed, const char* end) {
    return Format(R"({{"id": {0}, "top_switch": {1}, "switch": {2}, "end_time": "{3}", "product": "1001", "amount": 5,
                      "ingame_title": {{"en": "M{0}"}}, "ingame_description": {{"en": ""}}}})",
                  id, pinned ? "true" : "false", listed ? "true" : "false", end);
  };
  const char* later = "2031-12-31T00:00:00";
  // The order in the answer matters: mail 1 stands second, so it can be marked as read by index 1
  // below. Mail 4 is pinned and comes first, yet its switch alone keeps it out of the box.
  MailBoxController::SetMailList(FromJson<GetMailsResponse>(
      Format(R"({{"status": "ok", "mails": [{0}, {1}, {2}, {3}, {4}]}})", mail(4, true, false, later),
             mail(1, false, true, later), mail(2, false, true, later), mail(3, true, true, later),
             mail(5, false, true, "0001-01-01T00:00:00"))));
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  (*MailBoxController::MailDatas())[1].IsReceived = true;

  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  // Each entry is a mail's id and its place among the tabs. Mail 3 is unread and pinned and takes
  // place 0; 5 and 2 are unread and follow, the newer first; mail 1 is read and comes last at 3.
  std::string order;
  for (int id : {1, 2, 3, 5}) order += Format("{0}@{1} ", id, Get<Transform>(Format("Mail{0}", id))->SiblingIndex());
  // Mails equal in that order come as the list keeps them, the newest first.
  EXPECT_EQ(order, "1@3 2@2 3@0 5@1 ");
  EXPECT_FALSE(Listed(4));
  EXPECT_TRUE(Get("Mail3/TimeOn")->IsActiveInHierarchy()) << "the first tab is chosen";
  EXPECT_TRUE(Get("Mail2/Time")->IsActiveInHierarchy());
  // An end in year 1 means that the mail never ends, so neither clock may show: Time on a tab at
  // rest, or TimeOn once the tab is chosen.
  EXPECT_FALSE(Get("Mail5/Time")->IsActiveInHierarchy());
  EXPECT_FALSE(Get("Mail5/TimeOn")->IsActiveInHierarchy());
  RunScript("tap Mail5/Hit\nwait 1");
  EXPECT_FALSE(Get("Mail5/TimeOn")->IsActiveInHierarchy());
  // Reading a mail that carries something records that its reward is still waiting, where the
  // plain letter of the first test was recorded with None.
  EXPECT_EQ(User().MailDataLocal->GetMid(5)->RewardType, MailRewardType::HasReward);
}

// A tab holds the title twice, once for each look: Title is cut to fit, while TitleOn, used when
// the tab is chosen, keeps the full text.
TEST_F(MailBoxTest, ALongTitleIsCutInItsTabButShownWholeOnceChosen) {
  const std::string title = "A very long title that no tab of the mailbox could ever hold on one line";
  MailBoxController::SetMailList(FromJson<GetMailsResponse>(Format(R"({{"status": "ok", "mails": [
      {{"id": 6, "switch": true, "end_time": "2031-12-31T00:00:00", "ingame_title": {{"en": "{0}"}},
        "ingame_description": {{"en": ""}}}}]}})",
                                                                   title)));
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  const Ref<Text> cut = Get<Text>("Mail6/Title");
  EXPECT_TRUE(cut->GetText().ends_with("...")) << cut->GetText();
  EXPECT_LT(cut->GetText().size(), title.size());
  // Without its three dots, the cut title must be an exact beginning of the full one.
  EXPECT_TRUE(title.starts_with(cut->GetText().substr(0, cut->GetText().size() - 3)));
  EXPECT_EQ(Get<Text>("Mail6/TitleOn")->GetText(), title);
}

// The box counts as empty by what it can list and not by what was delivered: one mail arrived
// here, but it is switched off.
TEST_F(MailBoxTest, AListWithNothingToShowIsTheEmptyBox) {
  MailBoxController::SetMailList(FromJson<GetMailsResponse>(R"({"status": "ok", "mails": [
      {"id": 4, "switch": false, "end_time": "2031-12-31T00:00:00", "ingame_title": {}, "ingame_description": {}}]})"));
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  EXPECT_TRUE(Get("MailBox/Panel/Body/Nothing")->IsActiveInHierarchy());
  EXPECT_FALSE(Listed(4));
}

// A failed answer differs from no answer: the box turns to its empty page instead of keeping what
// it showed.
TEST_F(MailBoxTest, AFailedDeliveryShowsTheEmptyBox) {
  MailBoxController::SetMailList(FromJson<GetMailsResponse>(R"({"status": "fail"})"));
  // Takes whatever the failed answer logged before the lobby opens.
  TakeErrors();
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  UIViewController::ShowViewWith("MailBox", {});
  RunSeconds(1);
  EXPECT_TRUE(Get("MailBox/Panel/Body/Nothing")->IsActiveInHierarchy());
  EXPECT_FALSE(Get("MailBox/Panel/Body/Have")->IsActiveInHierarchy());
}

}  // namespace

// The dot of each mail and the open count, by whether it was read, when it ends, what it carries and what the
// profile remembers of it.
TEST_F(MailBoxTest, EachMailsDotAndTheOpenCountFollowItsStateAndRecord) {
  OpenLobby("{}");
  const int64_t now = AppUtils::GetGameTime().Ticks();
  const int64_t later = AppUtils::GetGameTime().AddDays(1).Ticks();
  // An empty record means that the profile knows nothing of the mail. The type is compared even
  // where no dot is expected, and is red in those rows.
  struct Case {
    const char* what;
    int64_t ends;
    bool read, items;
    std::optional<MailRewardType> record;
    bool dot;
    NotificationType type;
  };
  // In these rows greed marks a mail with something left to claim and red is the type otherwise.
  // An end that has passed outweighs being unread: with items the dot turns greed, without them it
  // goes out. For a read mail the record outweighs the items: Received puts the dot out although
  // items are listed, HasReward lights it although none are, and only without a record do the
  // items decide.
  const Case cases[] = {
      {"never ends, unread", 0, false, false, {}, true, NotificationType::red},
      {"ended, with items", now - 1, false, true, {}, true, NotificationType::greed},
      {"ended, nothing in it", now - 1, false, false, {}, false, NotificationType::red},
      {"read, claimed", later, true, true, MailRewardType::Received, false, NotificationType::red},
      {"read, still to claim", later, true, false, MailRewardType::HasReward, true, NotificationType::greed},
      {"read, no record, with items", later, true, true, {}, true, NotificationType::greed},
      {"open until tomorrow", later, false, false, {}, true, NotificationType::red},
  };
  std::vector<MailBoxData> mails;
  for (int i = 0; i < std::ssize(cases); ++i) {
    MailBoxData& mail = mails.emplace_back();
    // Numbers from 900 tie each row to its own dot, so row 3 is found at root/mail/903.
    mail.UniqueID = mail.UniqueServerID = 900 + i;
    mail.ExpiredDateTicks = cases[i].ends;
    mail.IsReceived = cases[i].read;
    if (cases[i].items) mail.ItemKeyList = {"Jewel"};
    // The profile's record is matched to the mail by its server id, so both must carry the same
    // number.
    if (cases[i].record) User().MailDataLocal->Mid.push_back({mail.UniqueServerID, cases[i].ends, *cases[i].record});
  }
  // The list is put in place directly and not through SetMailList, so the dots and the count have
  // to be brought up to date by the call that follows.
  MailBoxController::MailDatas() = mails;
  MailBoxController::CheckMailCount();
  for (int i = 0; i < std::ssize(cases); ++i) {
    const Notification& dot = NotificaionController::Instance().Find(Format("root/mail/{0}", 900 + i));
    EXPECT_EQ(dot.Value(), cases[i].dot) << cases[i].what;
    EXPECT_EQ(dot.Type(), cases[i].type) << cases[i].what;
  }
  ASSERT_TRUE(MailBoxController::MailCount());
  // Only the last row counts. The first is unread and has a dot too, but its end is zero ticks,
  // which is not later than now.
  EXPECT_EQ(MailBoxController::MailCount()->Value(), 1) << "only the unread mail that ends later is open";
}

// Unread mail brings its entry to the front and makes the closed side panel peek out by one entry and its gap.
TEST_F(MailBoxTest, TheClosedSidePanelPeeksOutByTheMailsEntryWhileMailIsUnread) {
  // The mail arrives before the lobby, as the boot fetches it.
  Deliver();
  MailBoxController::CheckMailCount();
  OpenGameScene();
  RunSeconds(0.5);
  const Ref<SceneObject> panel = Get("InboxSide/Clip/Panel");
  const Ref<SceneObject> mail = Get("Panel/MailBoxButton");
  EXPECT_EQ(mail->GetTransform().SiblingIndex(), 0);
  // The gap of 20 and the entry's width of 160 put the panel 180 out.
  EXPECT_FLOAT_EQ(panel->GetTransform().AnchoredPosition().x, 20 + 160);
  EXPECT_TRUE(panel->IsActiveSelf());
  // The entry opens the box, and counts as a tap on one of the lobby's other buttons.
  RunScript("tap MailBoxButton\nwait 1");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::MailBox));
  // Find gives null for a category with no taps yet, which the next check reads as 0.
  const int* taps = User().AppEventData->LobbyDailyData.LobbyHUDButtonClicked.Find(LobbyHUDButtonCategory::ETC);
  EXPECT_EQ(taps ? *taps : 0, 1);
  RunScript("back\nwait 1");

  // An empty list, unlike a missing one, is a valid answer of no mail. Counting it brings the
  // unread number to zero, and that sends the panel back.
  MailBoxController::MailDatas() = std::vector<MailBoxData>();
  MailBoxController::CheckMailCount();
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(panel->GetTransform().AnchoredPosition().x, 0);
  EXPECT_FALSE(panel->IsActiveSelf());
}

// The boot does not wait for the mail: a list that arrives once the lobby is open still makes the panel peek out.
TEST_F(MailBoxTest, MailThatArrivesAfterTheLobbyOpensStillShowsInTheSidePanel) {
  // No mail is delivered before the lobby opens, so the panel begins closed and hidden.
  OpenGameScene();
  RunSeconds(0.5);
  const Ref<SceneObject> panel = Get("InboxSide/Clip/Panel");
  EXPECT_FALSE(panel->IsActiveSelf());
  // The gift was opened in an earlier run: it arrives read.
  User().MailDataLocal->AddMid(7, 0, MailRewardType::Received);
  // The record for mail 7 has to be in the profile before this, because the arriving mails are
  // counted against it.
  Deliver();
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(panel->GetTransform().AnchoredPosition().x, 20 + 160);
  EXPECT_TRUE(panel->IsActiveSelf());
  ASSERT_TRUE(MailBoxController::MailCount());
  // Three mails arrived and one of them is recorded as opened, which leaves two.
  EXPECT_EQ(MailBoxController::MailCount()->Value(), 2);
}

// Mail fetched at the title is counted by the lobby to come, with its own records: one opened in an earlier run is
// read.
TEST_F(MailBoxTest, MailFetchedBeforeTheLobbyIsCountedWithTheRecordsOfEarlierRuns) {
  // The delivery comes before the profile that knows mail 7. A count fixed at this point would
  // miss that record, so it has to be made once the profile is there: three mails less one read
  // gives two.
  Deliver();
  OpenGameScene(R"({"MailDataLocal": {"Mid": [{"Id": 7, "ExpiredDateTicks": 0, "RewardType": 2}]}})");
  ASSERT_TRUE(MailBoxController::MailCount());
  EXPECT_EQ(MailBoxController::MailCount()->Value(), 2);
}

// Each request is held as a message id, a time and a user, and is removed by its message id. An id
// that is not in the list must leave the count alone and must not notify listeners either.
TEST_F(MailBoxTest, AGuildHelpGoesByItsMessageAndAnUnknownOneChangesNothing) {
  GuildHelpListController::GetHelps() = {{"m1", 1700000000123, "u1"}, {"m2", 1700000000456, "u2"}};
  // The count is kept beside the list and not derived from it here, so the test sets both to
  // agree.
  GuildHelpListController::GetHelpCnt() = 2;
  int heard = 0;
  const auto token = Observable<int>(GuildHelpListController::GetHelpCnt()).Subscribe([&](int) { ++heard; });
  // Zeroed after subscribing, so that a call made by the subscription itself is not taken for a
  // change.
  heard = 0;
  GuildHelpListController::RemoveGetHelpMembers("m9");
  EXPECT_EQ(GuildHelpListController::GetHelpCnt().Value(), 2);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(GuildHelpListController::GetReqHelpList(),
            (std::vector<std::string>{"1700000000123:u1", "1700000000456:u2"}));
  GuildHelpListController::RemoveGetHelpMembers("m1");
  EXPECT_EQ(GuildHelpListController::GetHelpCnt().Value(), 1);
  // The time goes with its message: removing m1 leaves only the one that belongs to m2.
  EXPECT_EQ(GuildHelpListController::GetHelpMembersTimestamp(), std::vector<int64_t>{1700000000456});
  GuildHelpListController::ClearGetHelpMembers();
  EXPECT_EQ(GuildHelpListController::GetHelpCnt().Value(), 0);
}
