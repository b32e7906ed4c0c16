#include <gtest/gtest.h>

#include <string>

#include "base/date_time.h"
#include "base/frame_time.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/ui/hud/event_column.h"
#include "support/charity_drive_config.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

const std::string Config = CharityDriveConfig("(NewYork,0,0)");

class CharityPopupsTest : public LobbyTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/CharityEventConfig.xml", Config);
    OpenGameScene(R"({"IsFirstPlay":1})");
    RunSeconds(2);
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
    ASSERT_TRUE(Drive().IsEventActive());
  }
  static Controller_Charity_Event& Drive() { return *Controller_Charity_Event::Instance(); }
  static void Skip(TimeSpan span) {
    Clock::Advance(span);
    FrameTime::SkipRealTime(span.TotalSeconds());
    RunSeconds(1);
  }
  static void Show(const std::string& view) {
    UIViewController::ShowView(view);
    RunSeconds(1.5f);
  }
  static bool Shown(const std::string& path) { return Get<Transform>(path)->GetObject().IsActiveSelf(); }
  /// Which of the three steps show `mark` ("Due" or "Check"), as "1 2".
  static std::string Marked(const char* mark) {
    std::string marked;
    for (int step = 1; step <= 3; ++step) {
      const std::string path = "Charity/Panel/Body/Track/Steps/Step" + std::to_string(step);
      if (Get<Transform>(path)->Find(mark)->GetObject().IsActiveSelf())
        marked += (marked.empty() ? "" : " ") + std::to_string(step);
    }
    return marked;
  }
};

// The drive's entry in the lobby's column opens it; with nothing earned, it counts no wins of the player's and its
// button leads to the levels.
TEST_F(CharityPopupsTest, WithNothingEarnedItsButtonLeadsToTheLevels) {
  EventColumnEntry::Find("Charity")->Open();
  RunSeconds(1.5f);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::Charity));
  EXPECT_EQ(Get<Text>("Charity/Panel/Body/Self")->PlainText(), AppUtils::TermFormat("Integra_text_6", 0));
  EXPECT_EQ(Marked("Due"), "");
  ASSERT_TRUE(Shown("Charity/Panel/Body/Play"));
  Get<Button>("Charity/Panel/Body/Play")->Click();
  RunSeconds(1.5f);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Regional));
  EXPECT_EQ(Drive().CurRewardedStep(), -1);
}

// The marks show the steps reached since the last claim; a claim pays them all, shows them, and checks them.
TEST_F(CharityPopupsTest, TheMarksShowTheStepsReachedSinceTheLastClaim) {
  Drive().ApplyProgress(1);
  Skip(TimeSpan::FromHours(68));  // the total reaches the second step
  ASSERT_EQ(Drive().CurRewardStep(), 1);
  Show(ViewDB::Charity);
  EXPECT_EQ(Marked("Due"), "1 2");
  EXPECT_EQ(Marked("Check"), "");
  EXPECT_FALSE(Shown("Charity/Panel/Body/Play"));
  Get<Button>("Charity/Panel/Body/Receive")->Click();
  RunSeconds(1.5f);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
  EXPECT_EQ(Drive().CurRewardedStep(), 1);
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  Show(ViewDB::Charity);
  EXPECT_EQ(Marked("Due"), "");
  EXPECT_EQ(Marked("Check"), "1 2");
}

// One bubble at a time, and each closes by itself three seconds after it opened.
TEST_F(CharityPopupsTest, OneStepsBubbleAtATimeClosingByItself) {
  Show(ViewDB::Charity);
  Get<Button>("Charity/Panel/Body/Track/Steps/Step1")->Click();
  RunSeconds(0.5f);
  EXPECT_TRUE(Shown("Charity/Panel/Body/Bubbles/Bubble1"));
  Get<Button>("Charity/Panel/Body/Track/Steps/Step2")->Click();
  RunSeconds(0.5f);
  EXPECT_FALSE(Shown("Charity/Panel/Body/Bubbles/Bubble1"));
  EXPECT_TRUE(Shown("Charity/Panel/Body/Bubbles/Bubble2"));
  RunSeconds(2.8f);
  EXPECT_FALSE(Shown("Charity/Panel/Body/Bubbles/Bubble2"));
}

// Its start page's button leads to the drive, and closing it counts the player in.
TEST_F(CharityPopupsTest, TheStartPagesButtonLeadsToTheDriveAndCountsThePlayerIn) {
  ASSERT_FALSE(Drive().ParticipatedInEvent());
  Show(ViewDB::CharityStart);
  Get<Button>("CharityStart/Panel/Body/Go")->Click();
  RunSeconds(1.5f);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Charity));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CharityStart));
  EXPECT_TRUE(Drive().ParticipatedInEvent());
}

// A drive that ran out with steps left unclaimed granted them; its end popup shows them once, and only its button
// closes it meanwhile. Without such steps it closes as any popup.
TEST_F(CharityPopupsTest, TheEndShowsWhatTheDriveGrantedAsItRanOutOnce) {
  Drive().ApplyProgress(1);
  Skip(TimeSpan::FromDays(12));
  ASSERT_FALSE(Drive().IsEventActive());
  ASSERT_TRUE(Drive().UnclaimedExpiredRewardComponents());
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  Show(ViewDB::CharityEnd);
  EXPECT_EQ(Get<Text>("CharityEnd/Panel/Body/Receive/Label")->PlainText(), AppUtils::TermFormat("Integra_button_2"));
  const auto popup = Get<Transform>("CharityEnd")->GetObject().GetComponent<BasePopup>();
  EXPECT_FALSE(popup->CanHide());
  EXPECT_FALSE(Drive().CanEndWindowShow());
  Get<Button>("CharityEnd/Panel/Body/Receive")->Click();
  RunSeconds(1.5f);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CharityEnd));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  Show(ViewDB::CharityEnd);
  EXPECT_EQ(Get<Text>("CharityEnd/Panel/Body/Receive/Label")->PlainText(), AppUtils::TermFormat("Integra_button_3"));
  EXPECT_TRUE(popup->CanHide());
  TakeErrors();
}

}  // namespace
