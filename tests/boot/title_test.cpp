/*
 * Drives the parts of the title one at a time, some in the real scene and others alone on a
 * canvas, and reads the results off the widgets: texts, sprites, alphas and which buttons are
 * active. Several parts return a task when shown; a test starts it, runs frames or scripted taps,
 * and then asks whether it is completed. Time passes only through the frames a test runs, so
 * delays are pinned down by a check shortly before and another shortly after the expected moment.
 */
#include <gmock/gmock.h>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/title/fake_loading.h"
#include "boot/title/title_popups.h"
#include "boot/title/title_views.h"
#include "boot/title/user_profile_select_popup.h"
#include "cooking/state/core/configs.h"
#include "engine/content/content_element.h"
#include "engine/localization/localization.h"
#include "engine/render/canvas.h"
#include "engine/render/drawable.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/slider.h"
#include "engine/views/ui_view.h"
#include "framework/context/service_settings.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/title/develop_account.h"
#include "lobby/title/loading_progress_slider_view.h"
#include "platform/device.h"
#include "support/fake_analytics.h"
#include "support/ui_test.h"

namespace {

class TitleTest : public UiTest {
 protected:
  // Plays the cover to its end and returns its labels in order. Repeats in a row are dropped, so
  // the number of frames spent on each step does not matter. Completion is tested before the label
  // is read, so a text set as the task completes is not in the list.
  static std::vector<std::string> CoverTexts() {
    std::vector<std::string> texts;
    for (const Task<> cover = Get<FakeLoading>("FakeLoading")->AsyncWaitHide(); !cover.IsCompleted(); RunFrames()) {
      const std::string& text = Get<Text>("Bar/Label")->GetText();
      if (texts.empty() || texts.back() != text) texts.push_back(text);
    }
    return texts;
  }
};

// The title's plaque is the picture its term names in the language shown, and follows a change of language.
TEST_F(TitleTest, TheTitlesPlaqueIsThePictureItsLanguageNames) {
  Scenes::LoadNow("StartScene");
  RunFrames(2);
  const auto logo = Get<Image>("TitleCanvas/Logo");
  EXPECT_EQ(logo->GetSprite(), Sprite::Find("title/plaque"));
  Localization::AddSource(ContentElement::Parse(
      R"(<Terms language="German"><Term key="Title_Logo">title/bell[wide]</Term></Terms>)", "german.terms.xml"));
  // The term's text is title/bell[wide], and the sprite is looked up as title/bell. The plaque has
  // to follow without the scene being loaded again.
  Localization::SetLanguage("German");
  RunFrames(2);
  EXPECT_EQ(logo->GetSprite(), Sprite::Find("title/bell")) << "cut at the bracket";
  EXPECT_TRUE(logo->IsEnabled());
  Localization::SetLanguage("English");
  RunFrames(2);
  EXPECT_EQ(logo->GetSprite(), Sprite::Find("title/plaque"));
}

// The hint and the bar stand at their shares of the canvas's height above its bottom.
TEST_F(TitleTest, TheHintAndTheBarStandAtTheirSharesOfTheScreensHeight) {
  Scenes::LoadNow("StartScene");
  RunFrames(2);
  const float height = Get<Canvas>("TitleCanvas")->GetTransform().Size().y;
  EXPECT_NEAR(Get<Transform>("TitleCanvas/Hint")->AnchoredPosition().y, height * 0.099f, 0.01f);
  EXPECT_NEAR(Get<Transform>("TitleCanvas/Loading")->AnchoredPosition().y, height * 0.0547f, 0.01f);
  // With a height of 0 both expected positions would be 0 as well and would prove nothing.
  EXPECT_GT(height, 0);
}

TEST_F(TitleTest, TheBarGlidesFromWhereItIsAndJumpsToTheEnd) {
  OpenCanvas("<Object use='kit/bar'><LoadingProgressSliderView Slider='@.' ProgressText='@Label'/></Object>");
  const auto bar = Get<LoadingProgressSliderView>("Bar");
  // For a target of 0.1 the glide lasts one second: it is still under way at 0.5 and has arrived
  // at 1.1.
  bar->OnDownloadProgress(0.1f);
  RunSeconds(0.5);
  EXPECT_LT(Get<Slider>("Bar")->Value(), 0.095f) << "the glide lasts ten times its target, in seconds";
  RunSeconds(0.6);
  EXPECT_EQ(Get<Text>("Label")->GetText(), "10.0 %");
  // A glide to 0.9 lasts nine seconds. Two frames in, the bar is barely past 0.1, so it went on
  // from where it stood, neither starting again at 0 nor jumping ahead.
  bar->OnDownloadProgress(0.9f);
  RunFrames(2);
  EXPECT_NEAR(Get<Slider>("Bar")->Value(), 0.11f, 0.01f);
  // Does not wait for the rest of the nine seconds: the bar is full within one.
  bar->OnDownloadComplete();
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("Label")->GetText(), "100.0 %");
}

TEST_F(TitleTest, TheCoverCountsToTheEndUnlessTheRegionIsShown) {
  OpenCanvas("<Object use='title/fake_loading'/>");
  // Half a percent at a time, 95.5% to 100% makes ten texts.
  EXPECT_EQ(CoverTexts().size(), 10u);
  EXPECT_EQ(Get<Canvas>("FakeLoading")->GetSortingLayer(), SortingLayer::Cook_UI) << "over the kitchen's windows";
  EXPECT_FALSE(Get("FakeLoading")->IsActiveSelf());

  // The lobby alone is not enough: its region view must be on screen.
  Scenes::OpenEmpty("GameScene");
  Spawn("<Object><Object use='title/fake_loading'/></Object>");
  EXPECT_EQ(CoverTexts().size(), 10u);

  Scenes::OpenEmpty("GameScene");
  Spawn(
      "<Object><Object name='Regional'><UIView Start='PlayShowAnimation'/></Object>"
      "<Object use='title/fake_loading'/></Object>");
  RunFrames(2);
  // The region is on screen from the start, so the count breaks off after two texts. The 100% is
  // set as the cover completes, which is why it is checked separately and is not in the list.
  EXPECT_THAT(CoverTexts(), testing::ElementsAre("95.5%", "96%"));
  EXPECT_EQ(Get<Text>("Bar/Label")->GetText(), "100%") << "and it ends full";
  EXPECT_FLOAT_EQ(Get<Slider>("Bar")->Value(), 1);
}

// The region view coming up while the cover counts lets it take one more step, and then it ends full.
TEST_F(TitleTest, TheRegionShownMidwayEndsTheCoverAfterOneMoreStep) {
  Scenes::OpenEmpty("GameScene");
  Spawn(
      "<Object><Object name='Regional' active='false'><UIView Start='PlayShowAnimation'/></Object>"
      "<Object use='title/fake_loading'/></Object>");
  RunFrames(2);
  std::vector<std::string> texts;
  const Task<> cover = Get<FakeLoading>("FakeLoading")->AsyncWaitHide();
  // The limit of 600 frames lets a cover that does not finish fail the test instead of hanging it.
  for (int frame = 0; !cover.IsCompleted() && frame < 600; ++frame) {
    const std::string& text = Get<Text>("Bar/Label")->GetText();
    if (texts.empty() || texts.back() != text) texts.push_back(text);
    // The region comes up while 96.5% is shown. One more step, 97%, follows, and the jump to full
    // comes with the completion and so is not collected.
    if (text == "96.5%" && !Get("Regional")->IsActiveSelf()) Get("Regional")->SetActive(true);
    RunFrames();
  }
  EXPECT_THAT(texts, testing::ElementsAre("95.5%", "96%", "96.5%", "97%"));
  EXPECT_FLOAT_EQ(Get<Slider>("Bar")->Value(), 1);
}

TEST_F(TitleTest, HintsChangeAndTheLastOneStays) {
  OpenCanvas("<Object name='Hint' text=''><TextLoad Terms='Update_Now Update_Later'/></Object>");
  EXPECT_EQ(Get<Text>("Hint")->GetText(), "Update");
  // The change begins at about two seconds: at 2.1 the old line is still there but fading, and at
  // 2.35 the next one has replaced it.
  RunSeconds(2.1);
  EXPECT_EQ(Get<Text>("Hint")->GetText(), "Update") << "the line fades out for a quarter second first";
  EXPECT_LT(Get<Text>("Hint")->GetColor().a, 1);
  RunSeconds(0.25);
  EXPECT_EQ(Get<Text>("Hint")->GetText(), "Later");
  // Long enough for several more changes. The last line neither gives way to the first nor stays
  // faded.
  RunSeconds(7);
  EXPECT_EQ(Get<Text>("Hint")->GetText(), "Later");
  EXPECT_EQ(Get<Text>("Hint")->GetColor().a, 1);
}

TEST_F(TitleTest, TheTestersSwitchesReadAsOffOutsideTheDebugGate) {
  Spawn(
      "<Object name='Account'><DevelopAccount Uid='tester-1' UnloadServerData='true' TestMode='true' "
      "Day='3'/></Object>");
  // The component holds other values for all four, but with the debug flag off the readers answer
  // false, an empty text and 0.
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
  // The configuration is shared, so the flag is put back for whatever runs next.
  Configs::Current().EnableDebugGUI = false;
}

TEST_F(TitleTest, ThePreludeEndsOnceAtItsEndOrAtASkipWhileItPlays) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  OpenCanvas("<Object name='Title'><Object use='title/prelude'/><Object name='Hint'/></Object>");
  const auto prelude = Get<VideoPlayerPopup>("Prelude");
  const std::string start = "complete_noviceguide guide_step=PreludeStart";
  const std::string end = "complete_noviceguide guide_step=PreludeEnd";

  const Task<> played = prelude->Show();
  // The prelude comes first in the markup, with index 0; showing it moves it behind its one
  // sibling in the list, which draws it on top.
  EXPECT_EQ(prelude->GetTransform().SiblingIndex(), 1) << "in front of the rest of the title";
  RunSeconds(1);
  // Taking the record empties it, so the start is dropped and the comparison after the skip sees
  // the end alone.
  analytics.Take();
  RunScript("tap Skip");
  RunSeconds(0.6);
  EXPECT_TRUE(played.IsCompleted());
  EXPECT_EQ(analytics.Take(), end);
  EXPECT_FALSE(Get("Prelude")->IsActiveSelf());

  // The second showing runs to its own end without a tap and reports one start and one end, so the
  // earlier skip has left nothing behind.
  const Task<> watched = prelude->Show();
  while (!watched.IsCompleted()) RunFrames();
  EXPECT_EQ(analytics.Take(), start + " | " + end);
  // Brings back only the view, without starting the prelude again, so that Skip can be tapped
  // while nothing plays.
  prelude->GetComponent<UIView>()->Show(true);
  RunScript("tap Skip");
  EXPECT_EQ(analytics.Take(), "") << "a skip after the end is no second end";
}

TEST_F(TitleTest, APictureFitsTheFullHeightOfAWiderAreaAndTheFullWidthOfAnyOther) {
  struct Case {
    const char* area;
    AspectMode mode;
  };
  // The picture is 16 by 9, about 1.78. An area of 1200 by 900 is narrower at 1.33 and sets the
  // width; 2100 by 900 is wider at 2.33 and sets the height. An area of exactly the same shape,
  // 1600 by 900, goes with the width.
  for (const auto& [area, mode] :
       {Case{"1200 900", AspectMode::WidthControlsHeight}, Case{"2100 900", AspectMode::HeightControlsWidth},
        Case{"1600 900", AspectMode::WidthControlsHeight}}) {
    OpenCanvas(
        Format("<Object name='Area' size='{0}'><Object name='Picture'><AspectFitter enabled='false'/>"
               "<AutoSizeFitter Area='@..' Fitter='@.' Width='16' Height='9'/></Object></Object>",
               area));
    const auto fitter = Get<AspectFitter>("Picture");
    EXPECT_EQ(fitter->Mode, mode) << area;
    EXPECT_FLOAT_EQ(fitter->Ratio, 16 / 9.0f);
    // The markup has the fitter disabled, so the sizer must have switched it on after setting its
    // mode and ratio.
    EXPECT_TRUE(fitter->IsEnabled());
  }
}

TEST_F(TitleTest, EachShowingOfTheDeletionDrawsANewCodeThatOnlyAnExactCopyMatches) {
  OpenCanvas("<Object name='DeleteAccountPopup' use='title/delete_account_popup'/>");
  const auto popup = Get<GameLeaveBannedPopup>("DeleteAccountPopup");
  popup->Show();
  RunFrames();
  const std::string code = Get<Text>("Code")->GetText();
  ASSERT_EQ(code.size(), 6u);
  std::string wrongCase = code;
  // Swaps the case of each letter and leaves digits alone. A code of digits only comes out
  // unchanged and would match, hence the condition below.
  for (char& c : wrongCase) c = std::isupper(c) ? std::tolower(c) : std::toupper(c);
  RunScript("tap Input");
  if (wrongCase != code) {
    RunScript("type " + wrongCase);
    EXPECT_FALSE(Get("DeleteAccountPopup/Panel/Body/Delete")->IsActiveSelf());
    EXPECT_TRUE(Get("DeleteGray")->IsActiveSelf());
  }

  std::vector<std::string> codes = {code};
  for (int i = 0; i < 3; ++i) {
    popup->Show();
    RunFrames();
    codes.push_back(Get<Text>("Code")->GetText());
    EXPECT_EQ(Get<InputField>("Input")->GetText(), "") << "a new showing starts from an empty field";
  }
  // Unique compares neighbours only, so the four codes are sorted first. It returns the leftover
  // part of the list, which is empty when no code occurs twice.
  std::ranges::sort(codes);
  EXPECT_EQ(std::ranges::unique(codes).size(), 0u) << "codes of 62^6 seldom repeat";
}

// The tracking note never shows on our platforms; shown, its OK hides it and half a second later it is done.
TEST_F(TitleTest, ThePermissionNoteIsDoneHalfASecondAfterItsOK) {
  OpenCanvas("<Object name='PermissionPopup' use='title/permission_popup'/>");
  const auto popup = Get<ApplePermissionPopup>("PermissionPopup");
  const auto view = popup->GetComponent<UIView>();
  // The task is already complete and the view stays hidden, which is why the rest of the test has
  // to show the view directly.
  EXPECT_TRUE(popup->CheckAndShow().IsCompleted());
  RunSeconds(1);
  EXPECT_TRUE(view->IsHidden());

  view->Show();
  RunSeconds(1);
  EXPECT_FALSE(popup->IsFinished());
  RunScript("tap OK");
  // The note is out of sight right after the tap, but finished only later: not yet at 0.4 seconds,
  // and by 0.6.
  EXPECT_FALSE(view->IsVisible());
  RunSeconds(0.4);
  EXPECT_FALSE(popup->IsFinished());
  RunSeconds(0.2);
  EXPECT_TRUE(popup->IsFinished());
  RunSeconds(1);
  EXPECT_TRUE(view->IsHidden());
}

TEST_F(TitleTest, AnOfferedUpdateCanBeClosedAndARequiredOneShownAfterItCannot) {
  OpenCanvas("<Object name='UpdatePopup' use='title/update_popup'/>");
  const auto popup = Get<UpdateTitlePopup>("UpdatePopup");
  popup->Show(false);
  RunSeconds(1);
  EXPECT_TRUE(Get("Later")->IsActiveSelf());
  EXPECT_FALSE(Get("Required")->IsActiveSelf());
  RunScript("tap Later");
  EXPECT_TRUE(popup->IsHiden().Value());

  // The same popup is used again on purpose: the required form must undo what the offered one
  // left, so Later and Close go, Required appears, and IsHiden returns to false.
  popup->Show(true);
  RunSeconds(1);
  EXPECT_FALSE(popup->IsHiden().Value());
  EXPECT_FALSE(Get("Later")->IsActiveSelf());
  EXPECT_FALSE(Get("UpdatePopup/Panel/Close")->IsActiveSelf());
  EXPECT_TRUE(Get("Required")->IsActiveSelf());
  EXPECT_TRUE(popup->IsOnScreen());
  // Its one way out is the store.
  struct Browser : Device {
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
  };
  const Browser& browser = Device::Install(std::make_unique<Browser>());
  RunScript("tap Buttons/Update");
  EXPECT_EQ(browser.Opened, std::vector{ServiceSettings::Current().GetString("store_url")});
}

TEST_F(TitleTest, ADownloadsBarCountsItsSizeAndAZeroSizeShowsZeroOnBothSides) {
  OpenCanvas(
      "<Object use='kit/bar'><LoadingProgressSliderView Slider='@.' ProgressText='@Label' SizeText='@Size'/>"
      "<Object name='Size' text=''/></Object>");
  const auto bar = Get<LoadingProgressSliderView>("Bar");
  // Nothing to download: both sides show the formatted zero, and the text is filled in before any
  // progress is reported.
  bar->OnDownloadStart(0);
  RunFrames(2);
  const std::string zero = AddressableController::DownloadSizeToString(0);
  EXPECT_EQ(Get<Text>("Size")->GetText(), zero + " / " + zero);

  bar->OnDownloadStart(4 << 20);
  bar->OnDownloadProgress(0.5f);
  // The glide to 0.5 takes five seconds, so this waits just beyond it. Half of 4 << 20 is 2 << 20,
  // and the text on the left must have reached exactly that.
  RunSeconds(5.1);
  EXPECT_EQ(Get<Text>("Size")->GetText(), AddressableController::DownloadSizeToString(2 << 20) + " / " +
                                              AddressableController::DownloadSizeToString(4 << 20));
  EXPECT_EQ(Get<Text>("Label")->GetText(), "50.0 %");
}

}  // namespace

TEST_F(TitleTest, TheSaveChoiceShowsBothCopiesAndGivesTheChosenOneOnlyOnceACardIsPicked) {
  OpenCanvas("<Object name='SaveChoice' use='title/save_choice_popup'/>");
  const auto device = UserProfileSaveController::Load(
      R"({"Gold": 10, "Jewel": 3, "Exp": 7, "DateTimeSave": "2026-12-31T09:05:00",
          "CookSaveData": "<root><progress level='12'/></root>"})");
  // A damaged kitchen save on one side still lets the player choose.
  const auto cloud = UserProfileSaveController::Load(R"({"Gold": 20, "Exp": 9, "CookSaveData": "<root><progress"})");
  const Task<UserProfileSelectPopup::Profile> choice =
      Get<UserProfileSelectPopup>("SaveChoice")->ShowFirst(device, cloud);
  // Covers the popup's opening; the cards are read while no choice has been made yet.
  RunSeconds(0.5);
  EXPECT_EQ(Get<Text>("Device/Gold/Value")->GetText(), "10");
  EXPECT_EQ(Get<Text>("Device/Jewel/Value")->GetText(), "3");
  EXPECT_EQ(Get<Text>("Device/Xp/Value")->GetText(), "7");
  EXPECT_EQ(Get<Text>("Device/Level/Value")->GetText(), "12");
  EXPECT_EQ(Get<Text>("Device/Date")->GetText(), "12/31/2026 09:05");
  EXPECT_EQ(Get<Text>("Cloud/Gold/Value")->GetText(), "20");
  EXPECT_EQ(Get<Text>("Cloud/Level/Value")->GetText(), "0");
  // Only the device's copy has a save date, and it gets the mark although the cloud has more
  // experience, 9 against 7.
  EXPECT_TRUE(Get("Device/New")->IsActiveSelf());
  EXPECT_FALSE(Get("Cloud/New")->IsActiveSelf());
  // Nothing chosen: both cards are dimmed and shrunk, and only the inert button shows.
  for (const char* card : {"Device", "Cloud"}) {
    EXPECT_FLOAT_EQ(Get<Transform>(card)->LocalScale().x, 0.97f) << card;
    EXPECT_NEAR(Get<Drawable>(std::string(card) + "/Shade")->Alpha(), 25 / 255.0f, 1e-4) << card;
  }
  EXPECT_TRUE(Get("NoSelect")->IsActiveSelf());
  EXPECT_FALSE(Get("Body/Select")->IsActiveSelf());

  // Picking a card brings it to full size and takes its shade away while the other stays shrunk.
  // The working button replaces the inert one, but the task is not completed by this tap.
  RunScript("tap Device");
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(Get<Transform>("Device")->LocalScale().x, 1);
  EXPECT_NEAR(Get<Drawable>("Device/Shade")->Alpha(), 0, 1e-4);
  EXPECT_FLOAT_EQ(Get<Transform>("Cloud")->LocalScale().x, 0.97f);
  EXPECT_TRUE(Get("Body/Select")->IsActiveSelf());
  EXPECT_FALSE(Get("NoSelect")->IsActiveSelf());

  RunScript("tap Body/Select");
  // The result comes after the confirming tap with a delay: not yet at 0.6 seconds, and by 0.75.
  RunSeconds(0.6);
  EXPECT_FALSE(choice.IsCompleted());
  RunSeconds(0.15);
  ASSERT_TRUE(choice.IsCompleted());
  // The result must be the copy handed in for the picked card, so the caller can go on with it
  // directly.
  EXPECT_EQ(choice.Result(), device);
}
