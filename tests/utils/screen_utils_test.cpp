/*
 * Checks what depends on the screen's shape and on the language: insets around a notch, extra
 * camera width, side bars on wide screens, and the fonts with their glyph corrections. Most tests
 * set the screen's size, safe area or orientation first, then run frames so that the components
 * react, and compare the result with numbers worked out from that size. The font tests supply the
 * holder as a template file, which FontHolder::Instance looks up by its path.
 */
#include "cooking/state/core/configs.h"
#include "cooking/utils/font_holder.h"
#include "engine/render/canvas.h"
#include "engine/render/font.h"
#include "engine/render/text.h"
#include "events/map_events.h"
#include "framework/events/event_manager.h"
#include "platform/device.h"
#include "support/engine_test.h"
#include "utils/cooking/cam_data.h"
#include "utils/cooking/utility_aspect.h"
#include "utils/core/safe_area.h"

namespace {

using ScreenUtilsTest = EngineTest;

TEST_F(ScreenUtilsTest, ASafeAreaSlidesAwayFromTheNotchUpToItsCap) {
  Screen::SetSize(2000, 1000);
  Transform& shifted = Spawn(R"(<Object at="10 5"><SafeArea><Left Enabled="true" MaxOffset="80"/>
    <Right Enabled="true" MaxOffset="100"/></SafeArea></Object>)")
                           ->GetTransform();
  // The comma runs a frame before the position is read, which gives the component the chance to
  // move the object.
  const auto settled = [&] { return RunFrames(), shifted.LocalPosition().XY(); };

  SafeAreaUtils::SimulatedDevice() = SafeAreaUtils::SimulatedDeviceType::iPhoneX_Left;
  // The simulated notch takes about 214 of the 2000 pixels. The left cap of 80 cuts the shift, so
  // x goes from 10 to 90.
  EXPECT_NEAR(SafeAreaUtils::GetSafeArea().width, 1785.71f, 0.01f);
  EXPECT_EQ(settled(), Vector2(90, 5));
  SafeAreaUtils::SimulatedDevice() = SafeAreaUtils::SimulatedDeviceType::None;
  // The area ends at 1959.1, which leaves 40.9 on the right. That side does not count until the
  // orientation is LandscapeRight; then x becomes 10 - 40 = -30.
  Screen::SetSafeArea({0, 0, 1959.1f, 1000});
  EXPECT_EQ(settled(), Vector2(10, 5));
  Screen::SetOrientation(ScreenOrientation::LandscapeRight);
  EXPECT_EQ(settled(), Vector2(-30, 5));
  // 1959.1 / 2000 = 0.97955: the anchor is the area's right edge as a share of the width, not cut
  // to whole pixels.
  EXPECT_NEAR(Spawn("<Object><SafeAreaUtils/></Object>")->GetTransform().AnchorMax().x, 0.97955f, 1e-5f);
}

// A notchless screen is all safe; an inset is cut to whole pixels; the insets pair up as the Part lists them.
TEST_F(ScreenUtilsTest, InsetsAreWholePixelsAndANotchlessScreenHasNone) {
  Screen::SetSize(2000, 1000);
  SafeAreaUtils::SimulatedDevice() = SafeAreaUtils::SimulatedDeviceType::Notchless;
  EXPECT_EQ(SafeAreaUtils::GetSafeArea(), (Rect{0, 0, 2000, 1000}));
  EXPECT_EQ(std::pair(SafeAreaUtils::LeftOffset(), SafeAreaUtils::RightOffset()), std::pair(0.f, 0.f));
  EXPECT_EQ(SafeAreaUtils::GetNormalizedHeight(), 1);
  SafeAreaUtils::SimulatedDevice() = SafeAreaUtils::SimulatedDeviceType::None;

  // The other insets follow by subtraction: right is 2000 - 40.9 - 1900 = 59.1 and top is 1000 -
  // 30 - 960 = 10. Only the shift of the object is cut to whole pixels; the offsets keep their
  // fraction.
  Screen::SetSafeArea({40.9f, 30, 1900, 960});
  Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
  Transform& shifted =
      Spawn(R"(<Object at="10 5"><SafeArea><Left Enabled="true" MaxOffset="100"/></SafeArea></Object>)")
          ->GetTransform();
  RunFrames();
  EXPECT_EQ(shifted.LocalPosition().x, 50) << "40.9 pixels shift by 40";
  EXPECT_NEAR(SafeAreaUtils::HorizontalOffset().first, 59.1f, 0.001f) << "right, then left";
  EXPECT_NEAR(SafeAreaUtils::HorizontalOffset().second, 40.9f, 0.001f);
  EXPECT_EQ(SafeAreaUtils::VerticalOffset(), std::pair(10.f, 30.f)) << "top, then bottom";

  // The model identifier has other words around it, so the check has to find it within the text.
  struct Phone : Device {
    std::string Model() const override { return "Apple iPhone13,2 (test)"; }
  };
  EXPECT_FALSE(SafeArea::EqualOrGreatIphoneX());
  Device::Install(std::make_unique<Phone>());
  EXPECT_TRUE(SafeArea::EqualOrGreatIphoneX());
}

TEST_F(ScreenUtilsTest, CamDataCountsOnlyWidthWellBeyondSixteenToNine) {
  const Ref<Camera> camera = Spawn("<Object><Camera OrthographicSize='5'/></Object>")->GetComponent<Camera>();
  // Half a height of 5 makes the view 10 high and 17.78 wide at 16:9. This screen shows 17.8, and
  // so small a surplus counts as 0. At 2000 pixels the view is 20 wide, 2.222 more.
  Screen::SetSize(1780, 1000);
  EXPECT_EQ(CamData(*camera).CameraAdditionalWidth, 0);
  Screen::SetSize(2000, 1000);
  EXPECT_NEAR(CamData(*camera).CameraAdditionalWidth, 2.222f, 0.001f);
  // A screen narrower than 16:9 gives a negative extra width, 16 - 17.78 = -1.78, and is not
  // rounded up to 0.
  Screen::SetSize(1600, 1000);
  EXPECT_EQ(CamData(*camera).ToString(),
            "CameraLog: CameraViewDefaultWidth '17.777779'\nCameraViewHalfHeight '5'\nCameraAdditionalWidth "
            "'-1.7777786'\nCurrentAspect '1.6'\n");
}

TEST_F(ScreenUtilsTest, AWideScreenGetsSideBarsAndIsAnnouncedAFrameLater) {
  // At a height of 1080, 16:9 is 1920 wide. The 480 pixels left over are split into two bars of
  // 240.
  Screen::SetSize(2400, 1080);
  OpenScene(R"(<Scene><Object name="Eye"><Camera/><Utility_Aspect/></Object>
    <Object name="Ui"><Canvas Mode="Camera"/><Setup_Canvas_Camera/></Object></Scene>)");
  int announced = 0;
  EventManager::Subscribe<Camera_HasChanged>(Get("Eye").Get(), [&](const Camera_HasChanged&) { ++announced; });
  RunFrames();
  EXPECT_NEAR(Utility_Aspect::ScreenRect().x, 240, 0.01f);
  EXPECT_NEAR(Utility_Aspect::ScreenRect().width, 1920, 0.01f);
  EXPECT_TRUE(SceneObject::Find("BackgroundCam"));
  EXPECT_EQ(Get<Canvas>("Ui")->WorldCamera(), Get<Camera>("Eye"));
  // The bars are in place after one frame, but the event has not fired yet. Three frames after the
  // resize it has come twice.
  EXPECT_EQ(announced, 0);

  // This is exactly 16:9, so the camera fills the screen again and the extra background camera has
  // to go.
  Screen::SetSize(1920, 1080);
  RunFrames(3);
  EXPECT_EQ(Get<Camera>("Eye")->Viewport(), (Rect{0, 0, 1, 1}));
  EXPECT_FALSE(SceneObject::Find("BackgroundCam"));
  EXPECT_EQ(announced, 2);
}

TEST_F(ScreenUtilsTest, GlyphFixesApplyToTheirLanguageOnlyAndDoNotAddUp) {
  AddFile("Common/FontHolder.xml", R"(<Object><FontHolder Fonts="Medium"><OverrideSettings><Item LocaleName="Japanese">
    <GlyphOffsets><Item ID="65" Offset="18 36"/><Item ID="1114000"/></GlyphOffsets></Item></OverrideSettings></FontHolder></Object>)");
  // ID 65 in the file is the code of 'A'. The reference is taken before the updates, so they have
  // to change the glyph in place for it to show them.
  const Font::Glyph& glyph = Font::Find("Medium")->GlyphOf('A');
  FontHolder::Instance()->UpdateSettings_Font(SystemLanguage::Korean);
  EXPECT_EQ(glyph.Shift, Vector2());
  // Applied twice on purpose: a shift added to the previous one would come out at double the
  // expected values.
  for (int time = 0; time < 2; ++time) FontHolder::Instance()->UpdateSettings_Font(SystemLanguage::Japanese);
  EXPECT_NEAR(glyph.Shift.x, 0.5f, 0.06f);
  EXPECT_NEAR(glyph.Shift.y, 0.3f, 0.06f);
}

// Each script language prefers its own font; a template without a holder is told and answers nothing.
TEST_F(ScreenUtilsTest, ALanguagesFontIsNamedAndAMissingHolderIsTold) {
  // The three Chinese settings share one font, and English has no font of its own, shown by the
  // empty name.
  const std::pair<SystemLanguage, std::string_view> names[] = {
      {SystemLanguage::Chinese, "ChineseSimplified SDF"},
      {SystemLanguage::ChineseSimplified, "ChineseSimplified SDF"},
      {SystemLanguage::ChineseTraditional, "ChineseSimplified SDF"},
      {SystemLanguage::Japanese, "Japanese SDF"},
      {SystemLanguage::Korean, "Korean SDF"},
      {SystemLanguage::Russian, "Russian SDF"},
      {SystemLanguage::English, ""}};
  for (const auto& [language, name] : names) EXPECT_EQ(FontHolder::FontAssetName(language), name) << EnumName(language);

  // The template is found but has no holder in it. The answer is null, with a single error that
  // gives the path without its extension.
  AddFile("Common/FontHolder.xml", "<Object/>");
  EXPECT_FALSE(FontHolder::Instance());
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("FontHolder not found at path 'Common/FontHolder'!"), std::string::npos) << errors[0];
}

TEST_F(ScreenUtilsTest, AFontReplacerSwapsAndReverts) {
  const Ref<SceneObject> root =
      Spawn(R"(<Object><Replacer_Font OldFont="Bold" NewFont="Medium" NewFontSizeFactor="1.5"/>
    <Object name="T"><Text Size="21"/></Object></Object>)");
  root->Call("ReplaceFont");
  EXPECT_EQ(Get<Text>("T")->GetFont().Name(), "Bold") << "acts only behind the debug gate";
  Configs::Current().EnableDebugGUI = true;
  root->Call("ReplaceFont");
  EXPECT_EQ(Get<Text>("T")->GetFont().Name(), "Medium");
  // 21 * 1.5 = 31.5, cut to 31. Going back divides the cut size, 31 / 1.5 = 20.67, cut to 20, so a
  // swap and its reversal do not restore the 21 it began with.
  EXPECT_EQ(Get<Text>("T")->FontSize(), 31);
  root->Call("RevertOldFont");
  EXPECT_EQ(Get<Text>("T")->FontSize(), 20);
}

}  // namespace
