/*
 * Builds small canvases from markup, each holding one or more small UI components, and checks what
 * these do to the objects they sit on or point to. Some components act by themselves, so the test
 * changes something, runs frames or seconds and looks again; others are called directly, such as
 * FadeTo, Adaptive and GetPosX. The player's id and the language are not part of the canvas: one
 * test sets the id before it builds its canvas, and another puts the language back when it is
 * done.
 */
#include "lobby/ui/widgets/small_behaviours.h"
#include "backend/environment.h"
#include "backend/player_ids.h"
#include "engine/content/content_element.h"
#include "engine/localization/localization.h"
#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "support/ui_test.h"

namespace {

using SmallBehavioursTest = UiTest;

TEST_F(SmallBehavioursTest, LateObjectsComeAfterTheirDelayAndAnEarlyHideKeepsThemHidden) {
  OpenCanvas(R"(<Object name='Host'><DelayedObjOnOff Delay='1' Objects='@Late'/>
                  <Object name='Late' active='false'/></Object>)");
  const auto host = Get<SceneObject>("Host");
  const auto late = Get<SceneObject>("Host/Late");
  // The two runs bracket the delay of one second: after 0.9 the object is still off, after 1.1 it
  // is on.
  RunSeconds(0.9);
  EXPECT_FALSE(late->IsActiveSelf());
  RunSeconds(0.2);
  EXPECT_TRUE(late->IsActiveSelf());

  host->SetActive(false);
  RunFrames(2);
  EXPECT_FALSE(late->IsActiveSelf()) << "hidden with its host";
  host->SetActive(true);
  // Half the delay passes before the hide, so the timer is cut short with 0.5 seconds to go.
  RunSeconds(0.5);
  host->SetActive(false);
  RunSeconds(2);
  host->SetActive(true);
  // The two hidden seconds would have finished a timer that ran on, and this half second is too
  // short for a fresh delay of one second. The late object is therefore still off for either
  // reason but one: a timer that outlived the hide.
  RunSeconds(0.5);
  EXPECT_FALSE(late->IsActiveSelf()) << "a timer cut short by a hide does not fire later";
}

TEST_F(SmallBehavioursTest, AMarkShowsOnlyWhileItsTargetIsHiddenAndNeverWithoutOne) {
  OpenCanvas(R"(<Object name='Target'/><Object name='Mark'><OffActiveWhenTargetOn Target='@../Target'/></Object>
                <Object name='Lost'><OffActiveWhenTargetOn/></Object>)");
  // The mark starts active and has to switch itself off, as its target is on; Lost has no Target
  // attribute and goes off as well.
  RunFrames(2);
  EXPECT_FALSE(Get<SceneObject>("Mark")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Lost")->IsActiveSelf()) << "no target, no mark";
  Get<SceneObject>("Target")->SetActive(false);
  // The mark's own object is inactive at this point, so the watch on the target has to go on
  // without it.
  RunFrames(3);
  EXPECT_TRUE(Get<SceneObject>("Mark")->IsActiveSelf());
  Get<SceneObject>("Target")->SetActive(true);
  RunFrames(3);
  EXPECT_FALSE(Get<SceneObject>("Mark")->IsActiveSelf());
}

TEST_F(SmallBehavioursTest, ANewTextFadesInOnceAndTheSameTextAgainChangesNothing) {
  OpenCanvas("<Object name='Label'><TransitionText/></Object>");
  const auto label = Get<TransitionText>("Label");
  label->FadeTo("Ready");
  // The fade takes between 0.1 and 0.3 seconds: the first look falls inside it, the second after
  // its end.
  RunSeconds(0.1);
  EXPECT_GT(label->Alpha(), 0.1f);
  EXPECT_LT(label->Alpha(), 0.9f);
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(label->Alpha(), 1);
  // No frame runs before the check. A restarted fade would show at once as a low alpha, as it does
  // for the empty text below.
  label->FadeTo("Ready");
  EXPECT_FLOAT_EQ(label->Alpha(), 1);
  // An empty text counts as a new one: it replaces the old text and starts a fade from near 0.
  label->FadeTo("");
  EXPECT_EQ(label->GetText(), "");
  EXPECT_LT(label->Alpha(), 0.1f);
}

TEST_F(SmallBehavioursTest, ArtStretchesToTheCanvasAboveItButNotToOneFarAbove) {
  OpenCanvas(R"(<Object name='Art' size='540 960' scale='1 2 1'><Scale_Adaptation Standard='540 960'/></Object>
                <Object name='A'><Object name='B'><Object name='C'>
                  <Object name='Deep' scale='1 1 1'><Scale_Adaptation/></Object></Object></Object></Object>)");
  // The expected factor is 2 on both axes, so the object's scale of 1 by 2 becomes 2 by 4, while z
  // is written as 0.
  Get<Scale_Adaptation>("Art")->Adaptive();
  EXPECT_EQ(Get<Transform>("Art")->LocalScale(), Vector3(2, 4, 0)) << "its own scale is kept as a factor, depth goes";
  // A, B and C lie between this object and the canvas, which is too far up for the search, so the
  // call leaves the scale as it was.
  Get<Scale_Adaptation>("A/B/C/Deep")->Adaptive();
  EXPECT_EQ(Get<Transform>("A/B/C/Deep")->LocalScale(), Vector3(1, 1, 1)) << "four levels down, no canvas is found";
}

TEST_F(SmallBehavioursTest, ThePlayersIdLineFollowsEachNewIdAndHidesWithoutOne) {
  // The id is held by a singleton and not by the canvas, so it is emptied first to make the line
  // start without one.
  UidController::Instance().SetId("");
  OpenCanvas("<Object name='Id'><Text/><UserIdText/></Object>");
  RunFrames(2);
  EXPECT_FALSE(Get<SceneObject>("Id")->IsActiveSelf());
  UidController::Instance().SetId("p-42");
  // The line is hidden when the id arrives, so it must hear of the new id while its object is
  // inactive.
  RunFrames(2);
  EXPECT_TRUE(Get<SceneObject>("Id")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Id")->GetText(), "UID.p-42");
}

TEST_F(SmallBehavioursTest, TheVersionLineIsTheShortFormInEveryLanguage) {
  OpenCanvas("<Object name='Version'><Text/><GameVersionText/></Object>");
  const std::string text = Get<Text>("Version")->GetText();
  EXPECT_TRUE(text.starts_with("Ver." + GlobalVars::Version())) << text;
}

// A term's parameter and its frame come from the template, and stay through a change of language.
TEST_F(SmallBehavioursTest, TemplateParametersAndFramesOfATermFollowTheLanguage) {
  // The German template takes the parameter at {0}, so 2 gives "2-fach" where English gives "x2".
  Localization::AddSource(ContentElement::Parse(R"(<Terms language="German">
      <Term key="Shop_EventPoints_Times">{0}-fach</Term><Term key="ChristmasShopPack_Title">Winterangebot</Term></Terms>)",
                                                "german.terms.xml"));
  // Bare has a LocalizedText but no term, so it shows the not-found text and its Parameter has no
  // effect. Filled takes both a frame and a value: 3 goes into the template first and the brackets
  // around the result.
  OpenCanvas(R"(<Object name='Times' term='Shop_EventPoints_Times'><LocalizeParamSetterView Parameter='2'/></Object>
                <Object name='Bare'><Text/><LocalizedText/><LocalizeParamSetterView Parameter='2'/></Object>
                <Object name='Title' term='ChristmasShopPack_Title'><I2KeyReplenish Prefix='* ' Suffix=' *'/></Object>
                <Object name='Filled' term='Shop_EventPoints_Times'><I2KeyReplenish Prefix='(' Suffix=')' Formats='3'/></Object>)");
  RunFrames(2);
  EXPECT_EQ(Get<Text>("Times")->GetText(), "x2");
  EXPECT_EQ(Get<Text>("Bare")->GetText(), "<color=red>Localization Not Found</color>");
  EXPECT_EQ(Get<Text>("Title")->GetText(), "* Winter offer *") << "framed, though the object's own term came first";
  EXPECT_EQ(Get<Text>("Filled")->GetText(), "(x3)");
  // Nothing is set on the components again. They have to rebuild their texts from the new
  // templates with the parameters and frames they already hold.
  Localization::SetLanguage("German");
  RunFrames(2);
  EXPECT_EQ(Get<Text>("Times")->GetText(), "2-fach");
  EXPECT_EQ(Get<Text>("Title")->GetText(), "* Winterangebot *");
  EXPECT_EQ(Get<Text>("Filled")->GetText(), "(3-fach)");
  // The language is shared by the whole program, so it is put back for later tests. The checks
  // above are EXPECTs, which do not leave the test, so this line is reached even when one of them
  // fails.
  Localization::SetLanguage("English");
}

// Placed from the screen: the middle of it wherever the parent stands, a share of the canvas, a point between two.
TEST_F(SmallBehavioursTest, LayoutHelpersPlaceByTheScreenTheCanvasOrTwoPoints) {
  OpenCanvas(R"(<Object name='Moved' at='100 50'><Object name='Middle'><FullScreenRectTransform/></Object></Object>
                <Object name='Hint'><SetRelativeScreenPosition Rate='0.5 0.25'/></Object>
                <Object name='Bar'><SetRelativeScreenSize Rate='0 0.1'/></Object>
                <Object name='A' at='0 0'/><Object name='B' at='100 200'/>
                <Object name='Between'><RatePosBetweenObjView A='@../A' B='@../B'/></Object>)");
  RunFrames(2);
  const Ref<Transform> middle = Get<Transform>("Moved/Middle");
  // The anchored position is relative to the parent, which stands off at 100 50, so it goes
  // through the parent's transform before it is compared with the middle of the screen.
  const Vector3 centre = middle->Parent()->LocalToWorld(Vector3(middle->AnchoredPosition(), 0));
  EXPECT_NEAR(centre.x, Screen::Size().x / 2, 0.5f);
  EXPECT_NEAR(centre.y, Screen::Size().y / 2, 0.5f);

  const Vector2 canvas = Get<Transform>("Hint")->GetComponentInParent<Canvas>()->GetTransform().Size();
  // Rate is a share of the canvas on each axis: on a canvas of 1080 by 1920, 0.5 0.25 would give
  // 540 and 480.
  EXPECT_EQ(Get<Transform>("Hint")->AnchoredPosition(), Vector2(canvas.x * 0.5f, canvas.y * 0.25f));
  EXPECT_EQ(Get<Transform>("Bar")->AnchoredPosition(), Vector2(0, canvas.y * 0.1f)) << "its position, not its size";

  const auto between = Get<RatePosBetweenObjView>("Between");
  const Vector3 a = Get<Transform>("A")->Position(), b = Get<Transform>("B")->Position();
  // The argument runs from A to B, so 0.25 lies a quarter of the way: between x values of 0 and
  // 100 it would give 25.
  EXPECT_FLOAT_EQ(between->GetPosX(0.25f), a.x * 0.75f + b.x * 0.25f);
  EXPECT_FLOAT_EQ(between->GetPosY(0.25f), a.y * 0.75f + b.y * 0.25f);
}

// A mask's cut reaches the pictures below it that show as it wakes; one switched off keeps drawing whole.
TEST_F(SmallBehavioursTest, AMaskCutReachesOnlyThePicturesThatShowAsItWakes) {
  OpenCanvas(R"(<Object name='Cut'><ShaderMaskController Masking='VisibleOutsideMask'/>
                  <Object name='Shown'><SpriteRenderer/></Object>
                  <Object name='Off' active='false'><SpriteRenderer/></Object></Object>)");
  RunFrames(1);
  EXPECT_EQ(Get<SpriteRenderer>("Cut/Shown")->Masking(), MaskInteraction::VisibleOutsideMask);
  // The picture under the inactive object is passed over when the mask wakes and keeps its default
  // of None.
  EXPECT_EQ(Get<SpriteRenderer>("Cut/Off")->Masking(), MaskInteraction::None);
}

}  // namespace
