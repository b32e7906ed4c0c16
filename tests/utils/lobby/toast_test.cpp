/*
 * Raises short notices and checks which are on screen, in what order and for how long. The fixture
 * puts a stack view on an empty canvas, the static Toast call reaches it, and Shown reads the
 * stack back as one string. The last two tests use the separate system toast, once directly and
 * once through a save that fails.
 */
#include <sys/resource.h>

#include <algorithm>
#include <csignal>

#include "cooking/state/core/configs.h"
#include "engine/content/resources.h"
#include "engine/render/text.h"
#include "engine/scene/application.h"
#include "engine/scene/instantiate.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/ui_test.h"
#include "utils/core/save_load_tool.h"
#include "utils/lobby/toast_utils.h"

namespace {

class ToastTest : public UiTest {
 protected:
  ToastTest() {
    OpenCanvas("");
    _view = Instantiate(Resources::Get<BubbleupNoticeView>("common/toast_stack"), Get<Transform>("Canvas"));
  }

  /// From the bottom up.
  std::string Shown() const {
    // Sorted by height because the order of the children need not match the order on screen.
    auto texts = _view->GetComponentsInChildren<Text>();
    std::ranges::sort(texts, {}, [](const Ref<Text>& text) { return text->GetTransform().Position().y; });
    std::string shown;
    for (const Ref<Text>& text : texts) shown += text->GetText();
    return shown;
  }

  Ref<BubbleupNoticeView> _view;
};

TEST_F(ToastTest, AFullStackDropsItsOldestEvenInTheFirstFrame) {
  // All four are raised before a frame has run. Disposing the returned handle does not take the
  // toast away: three of them still show.
  for (const char* text : {"a", "b", "c", "d"}) BubbleupNoticeView::Toast(text).Dispose();
  RunSeconds(0.6);
  EXPECT_EQ(Shown(), "dcb");
}

TEST_F(ToastTest, AFourthToastPushesOutTheOldestOfThree) {
  RunFrames(2);
  for (const char* text : {"a", "b", "c"}) {
    BubbleupNoticeView::Toast(text);
    RunSeconds(0.3);
  }
  BubbleupNoticeView::Toast("d");
  RunSeconds(0.6);
  EXPECT_EQ(Shown(), "dcb");
}

TEST_F(ToastTest, EachToastKeepsItsOwnTimeAndMovesWithTheOffset) {
  RunFrames(2);
  const float firstSlot = AreaOf("Toast1").y;
  BubbleupNoticeView::Toast("a");
  RunSeconds(1.9);
  // At 2.45 s "a" is still up, moved by the new offset and one place of 130 above "b". At 2.6 s it
  // is gone while "b" is 0.7 s old, so a new toast does not extend an older one.
  BubbleupNoticeView::Toast("b", {0, 370});
  RunSeconds(0.55);
  EXPECT_EQ(AreaOf("Toast2").y, firstSlot + 370);
  EXPECT_EQ(AreaOf("Toast1").y, firstSlot + 370 + 130);
  RunSeconds(0.15);
  EXPECT_EQ(Shown(), "b");
}

TEST_F(ToastTest, WithTwoPlacesEachToastPushesOutTheOneBefore) {
  // Removed at once, before the two-place stack is built, so the static call cannot land on the
  // old view.
  _view->GetObject().DestroyNow();
  AddFile("test/two_toasts.xml", R"(<Object name="Two" size="960 240"><BubbleupNoticeView/><VerticalLayout/>
    <Object name="Toast$n" repeat="2" size="960 120"><BubbleupNoticeItemView/>
      <Object name="Text" text="" stretch="both" active="false"/></Object></Object>)");
  _view = Instantiate(Resources::Get<BubbleupNoticeView>("test/two_toasts"), Get<Transform>("Canvas"));
  for (const char* text : {"a", "b", "c"}) {
    BubbleupNoticeView::Toast(text);
    RunSeconds(0.6);
    EXPECT_EQ(Shown(), text);
  }
}

TEST_F(ToastTest, DisablingEndsAllToastsAndAMissingViewIsHarmless) {
  _view->Test_Toast();
  RunSeconds(0.6);
  EXPECT_EQ(Shown(), "") << "the test entry acts only behind the debug gate";
  Configs::Current().EnableDebugGUI = true;
  _view->Test_Toast();
  _view->SetActive(false);
  _view->Test_Toast();
  RunSeconds(0.6);
  EXPECT_EQ(Shown(), "2_2asdf");
  _view->GetObject().DestroyNow();
  // With no view left the call still returns a handle, but its effect is empty, so callers have to
  // check it. The seconds run afterwards would bring out work still waiting on the destroyed view.
  EXPECT_FALSE(BubbleupNoticeView::Toast("lost").FX);
  RunSeconds(3);
}

TEST_F(ToastTest, TheSystemToastShowsAndLeaves) {
  Application::RunBootHooks(BootStage::BeforeFirstScene);
  ToastUtils::Show("Copied");
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("SystemToast/Pill/Text")->GetText(), "Copied");
  RunSeconds(2);
  EXPECT_FALSE(SceneObject::Find("SystemToast"));
}

TEST_F(ToastTest, ASaveThatFindsNoRoomSaysSo) {
  Application::RunBootHooks(BootStage::BeforeFirstScene);
  EXPECT_TRUE(SaveLoadTool::SaveKv("Small", 1));
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is lowered to 64 KiB. The hard limit stays, since an ordinary process
  // could not raise it again.
  const rlimit small{64 << 10, limit.rlim_max};
  // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
  // write fail with an error that the save can report.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool saved = SaveLoadTool::SaveKv("Big", std::string(1 << 20, 'n'));
  // Limit and handler belong to the whole process, so both are put back before the expectations,
  // whose own output may go to a file.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, handler);

  EXPECT_FALSE(saved);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Cannot save"));
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("SystemToast/Pill/Text")->GetText(), "There is no room left on this device to save.");
}

}  // namespace
