/*
 * Plays one session from the lobby through the language list into a kitchen, with the German terms
 * file put in place before the scene opens. At each stop it reads one label whose term the file
 * has and one it lacks, so both the new language and the fall back to English are seen. The
 * language is set through static calls and outlives a test, which is why TearDown puts English
 * back.
 */
#include <gtest/gtest.h>

#include "cooking/state/core/controller_locale.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/localization/localization.h"
#include "engine/render/text.h"
#include "support/cooking_test.h"

namespace {

/// A language that arrives as one terms file, and nothing else: no list, config or font names it.
class SecondLanguageTest : public CookingTest {
 protected:
  void SetUp() override {
    CookingTest::SetUp();
    AddFile("texts/german.terms.xml", R"(<Terms language="German" code="de">
  <Term key="Settings_Button">Optionen</Term>
  <Term key="Cook/KitchenUI/WinWindow/Title">Gut gemacht!</Term>
</Terms>)");
    OpenGameScene(R"({"IsFirstPlay": 1, "Jewel": 100})");
    RunSeconds(2);
  }
  void TearDown() override { Localization::SetLanguage("English"); }
  static std::string Shown(std::string_view path) { return Get<Text>(path)->GetText(); }
};

TEST_F(SecondLanguageTest, ChosenInTheSettingsItChangesTheLobbyAndTheKitchensAndFallsBackToEnglish) {
  EXPECT_EQ(Shown("SettingsButton/Label"), "Settings");
  RunScript("tap InboxSide/Toggle\nwait 1\ntap SettingsButton\nwait 1\ntap LanguageButton\nwait 1");
  ASSERT_EQ(Shown("Item2/Choose/Label"), "Deutsch");
  // The choice leads back through StartScene and loads GameScene anew, so the labels are read only
  // after both have been waited for.
  RunScript("tap Item2/Choose\nwait-for StartScene\nwait-for GameScene 60\nwait 2");
  ASSERT_EQ(Localization::Language(), "German");
  EXPECT_EQ(Controller_Locale::Instance()->CurrentLocale(), SystemLanguage::German);

  EXPECT_EQ(Shown("SettingsButton/Label"), "Optionen");
  EXPECT_EQ(Shown("QuestButton/Label"), "Tasks") << "a term the file lacks reads in English";

  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("FixTask");
  Controller_Map::Instance()->SumulatorEnterMap("NewYork");
  Controller_Map::Instance()->GoToLevel({"NewYork", 0, 0}, {});
  RunScript("wait-for Kitchen_NewYork_0 30\nwait 3\ncook\nwait-for WinWindow 10\nwait 3");
  EXPECT_EQ(Shown("WinWindow/Page/Panel/Title/Label"), "Gut gemacht!");
  EXPECT_EQ(Shown("WinWindow/Page/Panel/Body/Main/Caption"), "Here is what you earned");
}

}  // namespace
