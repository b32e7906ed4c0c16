/*
 * Drives small view components through scenes written in the tests: presses, toggles, followers,
 * counters, grey images, particles, timed removal and localized texts. A test spawns its objects,
 * acts on them by input, by event or by a direct call, and then runs frames or seconds, because
 * many of these components act only as time passes. Where the order of callbacks matters, each
 * handler appends a word to one string, which is compared as a whole. Components that do testers'
 * work are tried both with and without the debug setting.
 */
#include "cooking/utils/view_behaviours.h"

#include "base/console.h"
#include "base/reactive_collection.h"
#include "cooking/state/core/configs.h"
#include "engine/input/input.h"
#include "engine/localization/localization.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "events/app_events.h"
#include "events/level_events.h"
#include "framework/events/event_manager.h"
#include "lobby/utils/reactive_assistant.h"
#include "support/engine_test.h"
#include "utils/cooking/button_toggle.h"
#include "utils/cooking/counter_scrolling.h"
#include "utils/cooking/trigger_long_press_event.h"
#include "utils/core/disposables.h"
#include "utils/lobby/term_format.h"

namespace {

using ViewBehavioursTest = EngineTest;

TEST_F(ViewBehavioursTest, LongAndShortPresses) {
  Spawn(R"(<Object><Canvas/><Object name="Pan" size="300"><HitArea/><Trigger_Long_Press_Event/></Object></Object>)");
  const auto trigger = Get<Trigger_Long_Press_Event>("Pan");
  std::string trace;
  trigger->OnShortPress.Add([&] { trace += "short "; });
  trigger->OnClick.Add([&] { trace += "click "; });
  trigger->OnLongPress.Add([&] { trace += "long "; });
  trigger->OnUpAfterLongPress.Add([&] { trace += "up"; });
  // Half a second counts as short and is followed by a click. A second and a half counts as long,
  // and its release raises OnUpAfterLongPress in place of a click.
  RunScript("hold Pan 0.5\nhold Pan 1.5");
  EXPECT_EQ(trace, "short click long up");
}

TEST_F(ViewBehavioursTest, APressThatEndsAtOnceOnlyClicksAndOneThatLeavesIsNeverLong) {
  Spawn(R"(<Object><Canvas/><Object name="Pan" size="300"><HitArea/><Trigger_Long_Press_Event/></Object>
               </Object>)");
  const auto trigger = Get<Trigger_Long_Press_Event>("Pan");
  std::string trace;
  trigger->OnShortPress.Add([&] { trace += "short "; });
  trigger->OnClick.Add([&] { trace += "click "; });
  trigger->OnLongPress.Add([&] { trace += "long "; });
  using Type = InputEvent::Type;
  const Vector2 middle = Screen::Size() / 2;
  // Down, up and click before any frame runs.
  const PointerEvent at{.Position = middle};
  // The handlers are called directly so that no frame passes between them. A short press needs a
  // frame to be noticed, so only the click is heard.
  trigger->OnPointerDown(at);
  trigger->OnPointerUp(at);
  trigger->OnPointerClick(at);
  EXPECT_EQ(trace, "click ");
  trace.clear();
  Input::Post({Type::Down, middle});
  RunSeconds(0.5);
  // The pan reaches 150 from its middle, so a move of 400 each way leaves it. The button then
  // stays down for two seconds in all, longer than the long press above, and still no long press
  // may come.
  Input::Post({Type::Move, middle + Vector2(400, 400)});
  RunSeconds(1.5);
  Input::Post({Type::Up, middle + Vector2(400, 400)});
  RunFrames(1);
  EXPECT_EQ(trace, "short ") << "released away from it, so no click either";
}

TEST_F(ViewBehavioursTest, AToggleWaitsForItsPicturesAndFlipsOnClick) {
  Spawn(R"(<Object name="Music"><Button/><Button_Toggle/><Object name="On"/><Object name="Off"/></Object>)");
  const auto toggle = Get<Button_Toggle>("Music");
  int changes = 0;
  toggle->OnChanged.Add([&] { ++changes; });
  // The state is set before there are pictures to show it. It has to be remembered over the two
  // frames and applied in the first one after both pictures are given.
  toggle->ChangeState(true);
  RunFrames(2);
  toggle->OnSprite = Get("On");
  toggle->OffSprite = Get("Off");
  RunFrames(1);
  EXPECT_TRUE(Get("On")->IsActiveSelf() && !Get("Off")->IsActiveSelf());
  Get<Button>("Music")->Click();
  EXPECT_TRUE(!Get("On")->IsActiveSelf() && Get("Off")->IsActiveSelf());
  // One change is counted over the whole test, so setting the state, receiving the pictures and
  // clicking do not each raise OnChanged.
  EXPECT_EQ(changes, 1);
}

// One that gets no pictures in time stops looking; one without a button says so and stays as it is.
TEST_F(ViewBehavioursTest, AToggleGivesUpOnPicturesAfterSixtyFramesAndNeedsAButton) {
  Spawn(R"(<Object name="Sound"><Button/><Button_Toggle/><Object name="On"/><Object name="Off"/></Object>)");
  const auto toggle = Get<Button_Toggle>("Sound");
  toggle->ChangeState(true);
  // One frame beyond the limit of sixty. Pictures that come after that are not picked up, and both
  // objects stay active as they were spawned.
  RunFrames(61);
  toggle->OnSprite = Get("On");
  toggle->OffSprite = Get("Off");
  RunFrames(2);
  EXPECT_TRUE(Get("On")->IsActiveSelf() && Get("Off")->IsActiveSelf());
  // Giving up stops the waiting but keeps the state: a direct call still shows the "on" picture.
  toggle->OnStateChanged();
  EXPECT_TRUE(Get("On")->IsActiveSelf() && !Get("Off")->IsActiveSelf());

  Spawn(R"(<Object name="Bare"><Button_Toggle/></Object>)");
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Button_Toggle: Can't find button component!"), std::string::npos);
}

TEST_F(ViewBehavioursTest, AFollowerCopiesTheAnchoredOrTheWorldPositionAndTheScaleIfAsked) {
  Spawn(R"(<Object><Canvas/><Object name="Frame"><Object name="Leader"/></Object>
    <Object name="Anchored"><Copy_Position CopyFrom="@../Frame/Leader"/></Object>
    <Object name="World"><Copy_Position CopyFrom="@../Frame/Leader" Local="false" CopyScale="true"/></Object>
    </Object>)");
  // The frame is moved so that the two ways of copying differ. The leader's anchored 20 30 is
  // relative to the frame, so the first follower has the same numbers but stands elsewhere, while
  // the second stands on the leader and has other numbers.
  Get<Transform>("Frame")->SetAnchoredPosition({100, 0});
  const auto leader = Get<Transform>("Leader");
  leader->SetAnchoredPosition({20, 30});
  leader->SetLocalScale(2);
  RunFrames(1);
  EXPECT_EQ(Get<Transform>("Anchored")->AnchoredPosition(), Vector2(20, 30));
  EXPECT_EQ(Get<Transform>("Anchored")->LocalScale(), Vector3(1, 1, 1));
  EXPECT_EQ(Get<Transform>("World")->Position(), leader->Position());
  EXPECT_NE(Get<Transform>("World")->AnchoredPosition(), Vector2(20, 30));
  EXPECT_EQ(Get<Transform>("World")->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(ViewBehavioursTest, ACounterArrivesWhateverTheDistance) {
  Spawn(R"(<Object name="Gold"><Text/><Counter_Scrolling TmpTargetText="@."/></Object>)");
  // The repeated 1 is a distance of zero, which has no logarithm. The last value is some twenty
  // million away, with a logarithm to base 3 above 15, so its time must be limited for it to
  // arrive within the five seconds.
  for (const int value : {1, 1, 100, 20'000'001}) {
    Get<Counter_Scrolling>("Gold")->SetValue(value);
    RunSeconds(5);
    EXPECT_EQ(Get<Text>("Gold")->GetText(), std::to_string(value));
  }
  // A hundred more is given four seconds (the distance's logarithm to base 3), so half a second in it has not gone far.
  Get<Counter_Scrolling>("Gold")->SetValueImmediate(0);
  // Starting from a value set at once makes the distance exactly 100.
  Get<Counter_Scrolling>("Gold")->SetValue(100);
  RunSeconds(0.5);
  const int shown = std::stoi(Get<Text>("Gold")->GetText());
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 60);
}

TEST_F(ViewBehavioursTest, AGreyImageKeepsItsDefaultPicture) {
  Spawn(R"(<Object name="Icon" sprite="icons/coin"><Image_UI_Grayscale/></Object>)");
  const auto image = Get<Image>("Icon");
  const auto grey = Get<Image_UI_Grayscale>("Icon");
  EXPECT_TRUE(image->IsGrey()) << "it starts grey";
  // A sprite set directly on the image does not become the default. Turning the grey off brings
  // the coin back.
  image->SetSprite(Sprite::Get("icons/gift"));
  grey->SetGrayscale(false);
  EXPECT_FALSE(image->IsGrey());
  EXPECT_EQ(image->GetSprite().ShortName(), "coin");
  grey->SetGrayscale(true);
  // Setup is what replaces the default. Called while the image is grey it leaves it grey, and the
  // gift is there once the grey is turned off.
  grey->Setup(Sprite::Get("icons/gift"));
  EXPECT_TRUE(image->IsGrey());
  grey->SetGrayscale(false);
  EXPECT_EQ(image->GetSprite().ShortName(), "gift");
}

TEST_F(ViewBehavioursTest, FollowersCopyTheirTargetsStateAndAScrolledAreaClipsItsParticles) {
  Spawn(R"(<Object><Canvas/><Object name="Badge"/><Object name="Glow"><State_Copy_Active Target="@../Badge"/></Object>
    <Object name="List" size="400 300"><ScrollView/><Object name="Content" size="400 900"/>
      <Object name="Sparks"><ParticleSystem Looping="true"/></Object>
      <Border_Particles_Fade_On_Reach Scroll="@." Container="@." Particles="@Sparks"/></Object></Object>)");
  // The follower reads its target while frames run, so its own state changes only with the next
  // one.
  Get("Badge")->SetActive(false);
  RunFrames(1);
  EXPECT_FALSE(Get("Glow")->IsActiveSelf());
  const auto clip = Get<ParticleSystem>("List/Sparks")->WorldClip();
  ASSERT_TRUE(clip);
  EXPECT_EQ(*clip, Get<Transform>("List")->WorldRect());
  // The area is taken again on a change of focus and on each scroll.
  const auto list = Get<Transform>("List");
  // The list itself is moved, so the rectangle taken earlier no longer matches and the comparison
  // fails unless the event renews it.
  list->SetAnchoredPosition({50, 0});
  EventManager::Fire(State_AppFocus{true});
  EXPECT_EQ(Get<ParticleSystem>("List/Sparks")->WorldClip(), list->WorldRect());
  list->SetAnchoredPosition({-50, 20});
  Get<ScrollView>("List")->SetVerticalPosition(0);
  RunFrames(1);
  EXPECT_EQ(Get<ParticleSystem>("List/Sparks")->WorldClip(), list->WorldRect());
}

TEST_F(ViewBehavioursTest, ParticlesFollowTheKitchenPause) {
  Spawn(R"(<Object name="Steam"><ParticleSystem Rate="5" Looping="true"/><Pause_Particles_Action_On_Game/></Object>)");
  const auto steam = Get<ParticleSystem>("Steam");
  EventManager::Fire(Pause_OnPauseChanged{true});
  EXPECT_TRUE(steam->IsPaused());
  EventManager::Fire(Pause_OnPauseChanged{false});
  EXPECT_TRUE(steam->IsPlaying());
  // A system that was already stopped before the pause must stay stopped after it: the end of a
  // pause resumes only what the pause interrupted.
  steam->Stop();
  for (const bool paused : {true, false}) EventManager::Fire(Pause_OnPauseChanged{paused});
  EXPECT_TRUE(steam->IsStopped());

  // Set to stop, a pause stops it and the end of the pause starts it again.
  Spawn(R"(<Object name="Smoke"><ParticleSystem Rate="5" Looping="true"/>
    <Pause_Particles_Action_On_Game OnPauseActionType="Stop"/></Object>)");
  const auto smoke = Get<ParticleSystem>("Smoke");
  EventManager::Fire(Pause_OnPauseChanged{true});
  EXPECT_TRUE(smoke->IsStopped());
  EventManager::Fire(Pause_OnPauseChanged{false});
  EXPECT_TRUE(smoke->IsPlaying());
}

TEST_F(ViewBehavioursTest, ClicksAreThrottledAndChangesBatched) {
  const auto button = Spawn("<Object><Button/></Object>")->GetComponent<Button>();
  const auto bag = MakeRef<SceneDisposable>();
  ReactiveCollection<int> orders;
  int refreshes = 0;
  // Each click let through changes the collection twice, by Assign and by Add, and both changes
  // should reach the observer as one refresh.
  ReactiveAssistant::OnClickSoundAsObservable(button, 0.25f)
      .Subscribe([&] { orders.Assign({1, 2}), orders.Add(3); })
      .AddTo(bag);
  ReactiveAssistant::ObserveChange(orders).Subscribe([&] { ++refreshes; }).AddTo(bag);
  // The clicks fall at about 0, 0.1, 0.2 and 0.3 seconds. With a gap of 0.25 the first and the
  // last get through, which makes two refreshes.
  for (int i = 0; i < 4; ++i, RunSeconds(0.1)) button->Click();
  EXPECT_EQ(refreshes, 2);
}

// A flying icon goes with its whole object once its flight is over, and not a frame before; a deactivated one still
// goes, since nothing else would clear it away.
TEST_F(ViewBehavioursTest, AnEngagedEffectIsDestroyedWithItsObjectAfterItsDelay) {
  for (const bool hidden : {false, true}) {
    const Ref<SceneObject> icon = Spawn(R"(<Object name="Icon"><Object name="Sparkle"/><FXDestroy/></Object>)");
    // The child is held separately to show that the whole object goes and not just the component.
    // A Ref tests as false once its object is destroyed.
    const Ref<SceneObject> sparkle = Get("Icon/Sparkle");
    icon->GetComponent<FXDestroy>()->Engage(0.5f);
    if (hidden) icon->SetActive(false);
    // 0.45 is just short of the delay of 0.5, and the 0.1 that follows goes past it.
    RunSeconds(0.45);
    EXPECT_TRUE(icon && sparkle) << hidden;
    RunSeconds(0.1);
    EXPECT_FALSE(icon || sparkle) << hidden;
  }
  // Through an event list, as content calls it.
  const Ref<SceneObject> coin = Spawn(R"(<Object name="Coin"><FXDestroy/></Object>)");
  // The method is called by name and its argument arrives as text. A delay of "0" removes the
  // object within the next frame.
  EXPECT_TRUE(coin->GetComponent<FXDestroy>()->Call("Engage", "0"));
  RunFrames(1);
  EXPECT_FALSE(coin);
}

// Behind the testers' gate, it names each image below it, hidden or not, that shows a listed sprite.
TEST_F(ViewBehavioursTest, TheSpriteCheckerNamesWhereEachListedSpriteIsUsed) {
  std::vector<std::string> infos;
  // Only infos are kept, so other messages cannot disturb the comparison. The handler holds infos
  // by reference and has to be removed before that list goes out of scope.
  const ListenerToken listening = Console::Written().Add([&](Severity severity, std::string_view text) {
    if (severity == Severity::Info) infos.emplace_back(text);
  });
  Spawn(R"(<Object name="Shop"><Cheker_Image Sprites="icons/coin"/><Object name="Coin" sprite="icons/coin"/>
    <Object name="Row" active="false"><Object name="Price" sprite="icons/coin"/></Object>
    <Object name="Gift" sprite="icons/gift"/></Object>)");
  const auto checker = Get<Cheker_Image>("Shop");
  // Three runs follow. The listed coin is found twice, once under an inactive row; the cake is on
  // no image and gives the single line "Sprites unused"; with the setting off the last run writes
  // nothing. The gift is never listed and so never named.
  Configs::Current().EnableDebugGUI = true;
  checker->StartFindUsedSprites();
  checker->Sprites = {Sprite::Get("icons/cake")};
  checker->StartFindUsedSprites();
  Configs::Current().EnableDebugGUI = false;
  checker->StartFindUsedSprites();
  Console::Written().Remove(listening);
  EXPECT_EQ(infos, (std::vector<std::string>{"Sprite icons/coin used in /Shop/Coin",
                                             "Sprite icons/coin used in /Shop/Row/Price", "Sprites unused"}));
}

TEST_F(ViewBehavioursTest, TermsOnTexts) {
  using namespace AppUtils;
  AddFile("test.terms.xml", R"(<Terms language="English"><Term key="Left">{0} cakes are left now</Term></Terms>)");
  const auto text = Spawn("<Object><Text/></Object>")->GetComponent<Text>();
  TermFormat(text, "Left", 5);
  // Only the parameter is given. The text remembers its term from the call before, so 5 becomes 4
  // in the same sentence.
  TermFormatSetParams(text, 4);
  RunFrames(1);
  EXPECT_EQ(text->GetText(), "4 cakes are left now");

  // "Mia" is no key in the terms file and is shown as it stands. The refresh checks that the
  // earlier term has been let go and does not come back over it.
  TermSetFont(text, "Mia");
  Localization::Refresh();
  EXPECT_EQ(text->GetText(), "Mia");

  // The sentence has 20 characters and appears bit by bit, so after 0.3 seconds the limit is
  // between 0 and 20. After 0.75 seconds it is negative and no longer tied to the length of this
  // text.
  TermFormatAnimation(text, "Left", 3);
  RunSeconds(0.3);
  EXPECT_GT(text->MaxVisibleCharacters(), 0);
  EXPECT_LT(text->MaxVisibleCharacters(), 20);
  RunSeconds(0.45);
  EXPECT_EQ(text->GetText(), "3 cakes are left now");
  EXPECT_LT(text->MaxVisibleCharacters(), 0);
}

}  // namespace
