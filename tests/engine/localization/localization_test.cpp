/*
 * Loads terms from several files and checks what labels and lookups read as the language changes.
 * A change of language writes the term's text again, even over text set by hand, and English
 * stands in where a translation is lacking.
 */
#include "engine/localization/localization.h"

#include "engine/render/text.h"
#include "support/engine_test.h"

namespace {

using LocalizationTest = EngineTest;

TEST_F(LocalizationTest, TextsFollowTheLanguageAndFallBackToEnglish) {
  AddFile("t/a.terms.xml", R"(<Terms language="English"><Term key="T_Left">{0} left</Term></Terms>)");
  // In a raw string \n stays two characters; the lookup turns it into a line break.
  AddFile("t/b.terms.xml",
          R"(<Terms language="English"><Term key="T_Tea">Hot\ntea</Term><Term key="T_Cup">Cup</Term></Terms>)");
  AddFile("t/c.terms.xml",
          R"(<Terms language="Elvish" code="el"><Term key="T_Left">{0} lemya</Term><Term key="T_Cup"></Term></Terms>)");
  Spawn(R"(<Object><Object name="Shown" term="T_Left"/><Object name="Hidden" term="T_Left"/></Object>)");
  const auto shown = Get<Text>("Shown"), hidden = Get<Text>("Hidden");
  EXPECT_EQ(shown->GetText(), "{0} left");

  shown->SetText("3 left");
  shown->SetActive(false);
  shown->SetActive(true);
  EXPECT_EQ(shown->GetText(), "3 left");

  hidden->SetActive(false);
  EXPECT_FALSE(Localization::SetLanguage("Dwarvish"));
  EXPECT_TRUE(Localization::SetLanguage("elvish"));
  // It was inactive during the change, so it has to catch up when shown.
  hidden->SetActive(true);
  EXPECT_EQ(shown->GetText(), "{0} lemya");
  EXPECT_EQ(hidden->GetText(), "{0} lemya");
  EXPECT_EQ(Localization::LanguageCode(), "el");
  EXPECT_EQ(Localization::Find("T_Tea"), "Hot\ntea");
  // Naming a language switches the fallback off.
  EXPECT_EQ(Localization::Find("T_Tea", "Elvish"), std::nullopt);
  EXPECT_EQ(Localization::Find("T_Cup"), "Cup") << "an empty translation is an unwritten one";
}

}  // namespace
