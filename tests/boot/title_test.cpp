#include <gmock/gmock.h>

#include "boot/title/develop_account.h"
#include "boot/title/fake_loading.h"
#include "boot/title/loading_progress_slider_view.h"
#include "cooking/state/core/configs.h"
#include "engine/render/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/slider.h"
#include "support/ui_test.h"

namespace {

class TitleTest : public UiTest {
 protected:
  static std::vector<std::string> CoverTexts() {
    std::vector<std::string> texts;
    for (const Task<> cover = Get<FakeLoading>("FakeLoading")->AsyncWaitHide(); !cover.IsCompleted(); RunFrames()) {
      const std::string& text = Get<Text>("Bar/Label")->GetText();
      if (texts.empty() || texts.back() != text) texts.push_back(text);
    }
    return texts;
  }
};

TEST_F(TitleTest, TheBarGlidesFromWhereItIsAndJumpsToTheEnd) {
  OpenCanvas("<Object use='kit/bar'><LoadingProgressSliderView Slider='@.' ProgressText='@Label'/></Object>");
  const auto bar = Get<LoadingProgressSliderView>("Bar");
  bar->OnDownloadProgress(0.1f);
  RunSeconds(1.1);
  EXPECT_EQ(Get<Text>("Label")->GetText(), "10.0 %");
  bar->OnDownloadProgress(0.9f);
  RunFrames(2);
  EXPECT_NEAR(Get<Slider>("Bar")->Value(), 0.11f, 0.01f);
  bar->OnDownloadComplete();
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("Label")->GetText(), "100.0 %");
}

TEST_F(TitleTest, TheCoverCountsToTheEndUnlessTheRegionIsShown) {
  OpenCanvas("<Object use='title/fake_loading'/>");
  EXPECT_EQ(CoverTexts().size(), 10u);
  EXPECT_FALSE(Get("FakeLoading")->IsActiveSelf());

  Scenes::OpenEmpty("GameScene");
  Spawn(
      "<Object><Object name='Regional'><UIView Start='PlayShowAnimation'/></Object>"
      "<Object use='title/fake_loading'/></Object>");
  RunFrames(2);
  EXPECT_THAT(CoverTexts(), testing::ElementsAre("95.5%", "96%"));
}

TEST_F(TitleTest, HintsChangeAndTheLastOneStays) {
  OpenCanvas("<Object name='Hint' text=''><TextLoad Terms='Update_Now Update_Later'/></Object>");
  EXPECT_EQ(Get<Text>("Hint")->GetText(), "Update");
  RunSeconds(7);
  EXPECT_EQ(Get<Text>("Hint")->GetText(), "Later");
  EXPECT_EQ(Get<Text>("Hint")->GetColor().a, 1);
}

TEST_F(TitleTest, TheTestersSwitchesReadAsOffOutsideTheDebugGate) {
  Spawn(
      "<Object name='Account'><DevelopAccount Uid='tester-1' UnloadServerData='true' TestMode='true' "
      "Day='3'/></Object>");
  EXPECT_FALSE(DevelopAccount::UnloadServerData());
  EXPECT_FALSE(DevelopAccount::TestMode());
  EXPECT_EQ(DevelopAccount::Uid(), "");
  EXPECT_EQ(DevelopAccount::AddedDays(), 0);

  Configs::Current().EnableDebugGUI = true;
  EXPECT_TRUE(DevelopAccount::UnloadServerData());
  EXPECT_TRUE(DevelopAccount::TestMode());
  EXPECT_EQ(DevelopAccount::Uid(), "tester-1");
  EXPECT_EQ(DevelopAccount::AddedDays(), 3);
  Get<DevelopAccount>("Account")->Reset();
  EXPECT_EQ(DevelopAccount::Uid(), "");
  EXPECT_FALSE(DevelopAccount::TestMode());
  EXPECT_TRUE(DevelopAccount::UnloadServerData()) << "not among the switches that a reset clears";
  Configs::Current().EnableDebugGUI = false;
}

}  // namespace
