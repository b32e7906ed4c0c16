/*
 * Holds, taps and releases a simulated pointer on one button at a time and checks when and how
 * often its handler runs. The fixture builds an object named B around a component, and handlers
 * report back through its counter or its log. The last test presses nothing until its end: it sets
 * states and reads the label and sprite they give.
 */
#include "utils/lobby/press_buttons.h"

#include <string>

#include "base/frame_time.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "support/ui_test.h"
#include "utils/lobby/button_common.h"

namespace {

class PressButtonsTest : public UiTest {
 protected:
  template <class T>
  Ref<T> Open(const std::string& component) {
    OpenCanvas("<Object name='B' size='100'><Image/>" + component + "</Object>");
    return Get<T>("B");
  }
  // Counts from zero and runs one more second after the release, so a repeat that outlived the
  // hold would be counted too. Tests that log instead of counting use it just as a press of a
  // given length.
  int CallsAfterHolding(double seconds) {
    _calls = 0;
    Press({});
    RunSeconds(seconds);
    Release();
    RunSeconds(1);
    return _calls;
  }

  int _calls = 0;
  std::string _log;
};

TEST_F(PressButtonsTest, HoldToRepeatKeepsItsBeatInRealTime) {
  const auto button = Open<PressedButton>("<PressedButton/>");
  button->DoWhilePressed = [this] { ++_calls; };
  // With game time stopped, the repeats can come from real time alone. Held for 0.4 s the button
  // acts at the press; held for 1 s it acts at 0, 0.5 and 0.8 s, and 1.1 s is past the release.
  FrameTime::SetTimeScale(0);
  EXPECT_EQ(CallsAfterHolding(0.4), 1);
  EXPECT_EQ(CallsAfterHolding(1), 3);
  // Quick taps inside the first delay: one call each, and no repeat after them.
  _calls = 0;
  for (int tap = 0; tap < 2; ++tap) {
    Press({});
    RunSeconds(0.1);
    Release();
  }
  RunSeconds(1);
  EXPECT_EQ(_calls, 2);
  // The handler switches its own button off during the call, which has to end the repeat though
  // the pointer stays down.
  button->DoWhilePressed = [&] { ++_calls, button->SetActive(false); };
  EXPECT_EQ(CallsAfterHolding(1), 1);
}

TEST_F(PressButtonsTest, LongPressActsOnceAfterItsDelayAndClosesAtTheRelease) {
  const auto button = Open<PressingButton>("<PressingButton/>");
  button->DoWhenPressed = [this](bool pressed) { _log += pressed ? "+" : "-"; };
  CallsAfterHolding(0.1);
  EXPECT_EQ(_log, "");
  CallsAfterHolding(2);
  EXPECT_EQ(_log, "+-");
  // Hidden mid-hold: the timer goes, and what opened is told to close.
  _log.clear();
  Press({});
  RunSeconds(0.1);
  button->SetActive(false);
  RunSeconds(1);
  EXPECT_EQ(_log, "");
  button->SetActive(true);
  Press({});
  RunSeconds(0.5);
  button->SetActive(false);
  EXPECT_EQ(_log, "+-");
  button->SetActive(true);
  _log.clear();
  button->OnPressFirstDelay = 0;
  Press({});
  EXPECT_EQ(_log, "+");
  // Let go inside the test: the release reaches a handler that lives no longer than the fixture.
  Release();
  EXPECT_EQ(_log, "+-");
}

TEST_F(PressButtonsTest, DelayedPressWaitsAFrameEvenWithoutADelay) {
  Open<ButtonDelayedButton>("<ButtonDelayedButton OnPressFirstDelay='0'/>")->DoWhenPressed = [this] { ++_calls; };
  Press({});
  EXPECT_EQ(_calls, 0);
  RunFrames();
  EXPECT_EQ(_calls, 1);
}

TEST_F(PressButtonsTest, ButtonCommonChangesItsLabelOnlyForStatesThatHaveOne) {
  AddFile("test.terms.xml", "<Terms language='English'><Term key='Test_Wait'>Wait</Term></Terms>");
  const auto button = Open<ButtonCommon>(R"(<Object name="Label" text="Go"/>
    <ButtonCommon Image="@." Outline="@Label"><Options><Item State="Gray" Key="Test_Wait"/></Options></ButtonCommon>)");
  RunFrames(2);
  EXPECT_EQ(Get<Image>("B")->GetSprite().ShortName(), "") << "no look before a state is set";
  int clicks = 0;
  // B carries no clickable button, so the listener is registered but the tap below has nothing to
  // set it off.
  button->AddListener({this, [&clicks] { ++clicks; }});
  button->SetState(ButtonCommon::State::Red);
  EXPECT_EQ(Get<Text>("Label")->GetText(), "Go");
  EXPECT_EQ(Get<Image>("B")->GetSprite().ShortName(), "UI_btn_button_02");
  button->SetState(ButtonCommon::State::Gray);
  EXPECT_EQ(Get<Text>("Label")->GetText(), "Wait");
  EXPECT_EQ(ToText(Get<Text>("Label")->Style().OutlineColor), "#383838FF");
  RunScript("tap B");
  EXPECT_EQ(clicks, 0) << "without a button nothing listens";
}

}  // namespace
