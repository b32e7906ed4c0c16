#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/hub.h"
#include "boot/profile/profile_records.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/settings/profile_image_controller.h"
#include "lobby/ui/profile/profile_image_scroller_view.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// The town's pictures of the profile popup, opened as a player opens it: by the picture in the settings.
class ProfilePicturesTest : public LobbyTest {
 protected:
  /// The built-in picture and the guidebook star's are owned.
  void OpenProfile(const std::string& profile = R"({"IsFirstPlay":1,"ProfileData":{"ProfileImageList":[2]}})") {
    OpenGameScene(profile);
    UIViewController::ShowView(ViewDB::Settings);
    RunSeconds(1);
    Get<Button>("Settings/Panel/Body/Well/ProfileAvatar")->Click();
    RunSeconds(1);
    ASSERT_TRUE(UIViewController::CheckView(ViewDB::SetProfile));
  }
  static ProfileImageScrollerView& Pictures() {
    return *Get<ProfileImageScrollerView>("SetProfile/Panel/Body/TownPictures");
  }
  /// Each shown picture as "index", with "+" when owned and "*" when chosen.
  static std::vector<std::string> Shown() {
    std::vector<std::string> shown;
    for (const auto& item : Pictures().Items()) {
      if (!item->GetObject().IsActiveSelf()) continue;
      shown.push_back(std::to_string(item->Index()) + (item->IsOwned() ? "+" : "") + (item->IsSelected() ? "*" : ""));
    }
    return shown;
  }
  static void TapPicture(int index) {
    for (const auto& item : Pictures().Items()) {
      if (item->GetObject().IsActiveSelf() && item->Index() == index) return item->GetComponent<Button>()->Click();
    }
    FAIL() << "no picture " << index;
  }
  static std::string Toasted() {
    std::string toasted;
    for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
      toasted += text->PlainText();
    }
    return toasted;
  }
  static void Confirm() {
    Get<Button>("SetProfile/Panel/Body/Avatars/Ok")->Click();
    RunSeconds(1);
  }
};

// Owned ones first, each group by its order; the saved one is chosen. A locked one tells how it is won and chooses
// nothing; an owned one is chosen, but kept only by OK.
TEST_F(ProfilePicturesTest, OwnedPicturesComeFirstAndALockedOneTellsHowItIsWon) {
  OpenProfile();
  EXPECT_THAT(Shown(), ElementsAre("0+*", "2+", "1", "3", "4", "5"));

  TapPicture(5);
  RunSeconds(0.2f);
  EXPECT_THAT(Toasted(), HasSubstr(ProfileImageController::Instance()->GetDescription(5)));
  EXPECT_THAT(Toasted(), HasSubstr("Reach level 10"));
  EXPECT_EQ(Pictures().Selected(), 0);

  TapPicture(2);
  EXPECT_THAT(Shown(), ElementsAre("0+", "2+*", "1", "3", "4", "5"));
  EXPECT_EQ(User().ProfileData->Profile.Value(), 0) << "not before OK";
}

// OK keeps the choice, stored at once, through a restart and reports it once, with where the popup was opened from; OK
// with the same picture again changes and reports nothing.
TEST_F(ProfilePicturesTest, TheChosenPictureIsKeptOnOkAndReportedOnce) {
  OpenProfile(R"({"IsFirstPlay":1,"Level":7,"ProfileData":{"ProfileImageList":[2],"profileChangeCount":3}})");
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  TapPicture(2);
  Confirm();
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::SetProfile));
  EXPECT_EQ(User().ProfileData->Profile.Value(), 2);
  EXPECT_EQ(User().ProfileData->profileChangeCount.Value(), 4);
  EXPECT_EQ(UserProfileSaveController::Load(false)->ProfileData->Profile.Value(), 2) << "what a kill now leaves";

  std::vector<std::string> keys;
  const AnalyticsCall* report = nullptr;
  for (const AnalyticsCall& call : analytics.Calls) {
    if (call.Name == "PROFILE_PICTURE_SET") report = &call;
  }
  ASSERT_TRUE(report) << analytics.Take();
  for (const auto& [key, value] : report->Values) keys.push_back(key);
  EXPECT_THAT(
      std::vector(keys.end() - 14, keys.end()),
      ElementsAre("USER_LEVEL", "DID_PLAYER_EVER_PAY", "CONNECTED_DAYS", "COUNT", "NUMBER", "CATEGORY", "GUILD_ID",
                  "NAME", "MEMBER_COUNT", "TYPE", "REQUIRED_LEVEL", "TASK_SEQUENCE", "DATE_KEY", "WHERE"));
  const auto value = [&](const char* key) { return report->Values.At(key).ToString(); };
  EXPECT_EQ(value("USER_LEVEL"), "7");
  EXPECT_EQ(value("COUNT"), "3") << "the changes before this one";
  EXPECT_EQ(value("NUMBER"), "2");
  EXPECT_EQ(value("CATEGORY"), "No Reset") << "the name is not edited here";
  EXPECT_EQ(value("WHERE"), "Option");
  analytics.Calls.clear();

  OpenProfile("");
  EXPECT_THAT(Shown(), ElementsAre("0+", "2+*", "1", "3", "4", "5"));
  Confirm();
  EXPECT_EQ(User().ProfileData->profileChangeCount.Value(), 4);
  EXPECT_THAT(analytics.Take(), testing::Not(HasSubstr("PROFILE_PICTURE_SET")));
}

// The popup of new pictures shows those it is given, and empties the list of pictures waiting for it.
TEST_F(ProfilePicturesTest, TheNewPicturesPopupShowsThoseItIsGivenAndEmptiesTheWaitingList) {
  OpenGameScene(R"({"IsFirstPlay":1})");
  User().ProfileData->RecentProfileImageList.Add(2);
  UIViewController::ShowView(ViewDB::NewProfile, std::vector<int>{1, 5});
  RunSeconds(1);
  const auto picture = [](int item) {
    const Ref<SceneObject> shown = Get(Format("NewProfile/Panel/Body/Well/Items/Item{0}", item));
    return shown->IsActiveSelf()
               ? Get<Image>(Format("NewProfile/Panel/Body/Well/Items/Item{0}/Picture", item))->GetSprite()
               : Sprite();
  };
  EXPECT_EQ(picture(1), AtlasConfig::Instance().GetProfileIcon(1));
  EXPECT_EQ(picture(2), AtlasConfig::Instance().GetProfileIcon(5));
  EXPECT_FALSE(picture(3));
  EXPECT_TRUE(User().ProfileData->RecentProfileImageList.empty());
}

}  // namespace
