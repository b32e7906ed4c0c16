/*
 * Drives buttons, toggles, sliders and input fields as a finger and a keyboard would. Each test
 * builds its canvas from markup, fetches controls by object name, sends presses, drags or keys,
 * and compares the state and the events that came out. Points and areas are measured from the
 * middle of the canvas, so Tap({}) hits an object placed there. Several tests count events as well
 * as reading values, because a change made silently or a value that stays the same must not be
 * announced.
 */
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_streams.h"
#include "support/ui_test.h"

namespace {

using ControlsTest = UiTest;

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractableAndKeepsItsScale) {
  OpenCanvas(R"(<CanvasGroup/><Object name="Buy" size="200" scale="2"><Image/><Button/></Object>)");
  const Ref<Button> button = Get<Button>("Buy");
  int clicks = 0;
  button->OnClick.Add([&] { ++clicks; });
  // A size of 200 at scale 2 reaches 200 from the middle, so 198 is just inside the edge. If the
  // squash shrank the real object by more than 1 %, the finger would be outside on release and the
  // click lost.
  Press({0, 198});
  RunSeconds(0.3);
  EXPECT_EQ(button->GetTransform().LocalScale().y, 2) << "the squash is only for drawing";
  Release();
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Tap({});
  EXPECT_TRUE(Get<Image>("Buy")->IsGrey());
  button->SetInteractable(true);
  // Switching off a whole group stops the click as well but, unlike switching off the button
  // itself, does not turn the image grey.
  Get<CanvasGroup>("Canvas")->SetInteractable(false);
  Tap({});
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Get<Image>("Buy")->IsGrey());
}

TEST_F(ControlsTest, APressTintsTheButtonUnlessItsTintIsOff) {
  OpenCanvas(R"(<Object name="Close" size="100"><Image/><Button/></Object>)");
  const Ref<Button> button = Get<Button>("Close");
  const Ref<Image> image = Get<Image>("Close");
  Press({});
  EXPECT_LT(image->StateTint().r, 1) << "the default darkens under the finger";
  button->SetPressTint(false);
  EXPECT_EQ(image->StateTint(), Color::White()) << "switching it off mid-press lets go at once";
  Release();
  Press({});
  EXPECT_EQ(image->StateTint(), Color::White());
  Release();
  button->SetPressTint(true);
  Press({});
  EXPECT_LT(image->StateTint().r, 1);
  Release();
  EXPECT_EQ(image->StateTint(), Color::White());
}

TEST_F(ControlsTest, AGroupKeepsExactlyOneToggleOn) {
  OpenCanvas(R"(<ToggleGroup/>
    <Object name="A" size="100"><Image/><Toggle IsOn="true" On="@Lit"/><Object name="Lit"/></Object>
    <Object name="B" size="100" at="200 0"><Image/><Toggle/></Object>)");
  std::string log;
  for (const std::string name : {"A", "B"}) {
    // Subscribing delivers the current value at once, which gives "A+B-". The name is captured by
    // copy because the loop's string is gone before later changes arrive.
    Streams::Values(*Get<Toggle>(name)).Subscribe(Get(name).Get(), [&, name](bool on) {
      log += name + (on ? "+" : "-");
    });
  }
  Tap({200, 0});
  // A second tap on the toggle that is already on must not switch it off, since the group would be
  // left with none; the log gains nothing.
  Tap({200, 0});
  EXPECT_FALSE(Get("Lit")->IsActiveSelf());
  // Silent only means unannounced: the group still switches B off, and that too stays out of the
  // log.
  Get<Toggle>("A")->SetOnSilently(true);
  EXPECT_EQ(log, "A+B-A-B+");
  EXPECT_FALSE(Get<Toggle>("B")->IsOn());
}

TEST_F(ControlsTest, SliderFollowsTheFingerButABarLetsPressesThrough) {
  OpenCanvas(R"(
    <Object name="Volume" size="400 40"><Image/><Slider Max="10" WholeNumbers="true" Handle="@Knob" Fill="@Fill"/>
      <Object name="Fill" stretch="both"/><Object name="Knob" size="60"><Image/></Object></Object>
    <Object name="Card" at="0 500"><Button/><Object name="Bar" size="400 40"><Image/><Slider FillImage="@."/></Object></Object>)");
  const Ref<Slider> volume = Get<Slider>("Volume");
  std::vector<float> heard;
  volume->OnValueChanged.Add([&](float value) { heard.push_back(value); });
  // The bar spans -200 to 200, so 85 stands for 285 / 400 * 10 = 7.125, rounded to 7. The fill is
  // then 0.7 * 400 = 280 wide.
  Tap({85, 0});
  EXPECT_EQ(AreaOf("Fill"), (Rect{-200, -20, 280, 40}));
  // The knob is centred at 80 and reaches to 110, so this press takes hold of it off-centre. The
  // value must not jump to the finger, or an 8 would be heard. The pull ends past the bar, at the
  // limit of 10.
  Pull({105, 0}, {505, 0}, 1);
  Release();
  // 99 is held to the maximum of 10, which is the value already, so nothing is announced.
  volume->SetValue(99);
  volume->SetValueSilently(2);
  EXPECT_EQ(heard, (std::vector<float>{7, 10}));

  bool clicked = false;
  Get<Button>("Card")->OnClick.Add([&] { clicked = true; });
  // This slider has no handle and serves as a progress bar; the press goes through it to the
  // button on its parent.
  Tap({0, 500});
  EXPECT_TRUE(clicked);
  // A value that is not a number must not reach the fill.
  Get<Slider>("Bar")->SetValue(NAN);
  EXPECT_EQ(Get<Image>("Bar")->FillAmount(), 0);
}

TEST_F(ControlsTest, InputFieldEditsByCharactersWithinItsLimit) {
  OpenCanvas(R"(<Object name="Name" size="600 100"><Image/><InputField CharacterLimit="5" Placeholder="@Hint"/>
    <Object name="Label" stretch="both" text=""/><Object name="Hint"/></Object>)");
  const Ref<InputField> field = Get<InputField>("Name");
  int backs = 0, ends = 0;
  Input::BackPressed().Add([&] { ++backs; });
  field->OnEndEdit.Add([&](const std::string&) { ++ends; });
  RunScript("tap Name\ntype Zoë<b>ignored");
  // The limit counts characters, not bytes: ë is one of the five although it takes two bytes. The
  // "<b" is shown as typed, not read as markup.
  EXPECT_EQ(Get<Text>("Label")->PlainText(), "Zoë<b");
  // Two steps left put the caret between ë and "<". Backspace takes the ë and Delete the "<",
  // leaving "Zo" and "b" around the caret, where é goes in.
  for (const Key key : {Key::Left, Key::Left, Key::Backspace, Key::Delete}) PressKey(key);
  RunScript("type é\nback");
  EXPECT_EQ(field->GetText(), "Zoéb");
  EXPECT_EQ(backs, 0) << "the first back only ends the typing";

  Tap({});
  // The first tap starts typing again and this one, outside the field, ends it, which makes the
  // second end. The hint stays hidden because the field has text.
  Tap({0, 500});
  EXPECT_FALSE(Input::IsTyping() || Get("Hint")->IsActiveSelf());
  EXPECT_EQ(ends, 2);
}

TEST_F(ControlsTest, InputFieldShowsTheEndOfALongTextWhileTyping) {
  OpenCanvas(
      R"(<Object name="Name" size="200 100"><Image/><InputField/><Object name="Label" stretch="both" text=""/></Object>)");
  RunScript("tap Name\ntype abcdefghijklmnopqrstuvwxyz");
  EXPECT_TRUE(Get<Text>("Label")->GetText().ends_with("xyz"));
  // While typing, the label is given only the tail that fits its 200 units; Enter brings the
  // beginning back.
  EXPECT_LE(Get<Text>("Label")->PreferredWidth(), 200);
  PressKey(Key::Enter);
  EXPECT_TRUE(Get<Text>("Label")->GetText().starts_with("abc"));
}

}  // namespace
