#include "lobby/delivery/i2_loader.h"

#include <gmock/gmock.h>

#include "base/format.h"
#include "base/strings.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/render/font.h"
#include "engine/render/text.h"
#include "platform/file_system.h"
#include "platform/font_files.h"
#include "support/lobby_test.h"

namespace {

class I2LoaderTest : public LobbyTest {
 protected:
  I2LoaderTest() {
    AddFile("test/i2subset_klingon/bundle.xml", R"(<Bundle name="i2subset_klingon"/>)");
    AddFile("test/i2subset_klingon/i2subset_klingon.language.xml",
            R"(<Terms language="Klingon" code="tlh"><Term key="Common/Ok">Qapla'</Term></Terms>)");
  }
  static bool Known(const std::string& language) {
    const std::vector<std::string> languages = Localization::Languages();
    return std::ranges::find(languages, language) != languages.end();
  }
  /// A language of its own bundle whose texts ask for that font.
  static void AddLanguage(const std::string& language, const std::string& font) {
    const std::string name = "i2subset_" + Strings::ToLower(language);
    AddFile(Format("test/{0}/bundle.xml", name), Format(R"(<Bundle name="{0}"/>)", name));
    AddFile(Format("test/{0}/{0}.language.xml", name),
            Format(R"(<Terms language="{0}" code="x"><Term key="Common/Ok">Ok</Term>)"
                   R"(<Term key="Font_Normal">{1}</Term></Terms>)",
                   language, font));
  }
  /// A font bundle as a language's fonts come: the bundle and its file named alike.
  static void AddFontBundle(const std::string& name, std::string_view bytes) {
    AddFile(Format("test/fonts/{0}/bundle.xml", name), Format(R"(<Bundle name="{0}"/>)", name));
    AddFile(Format("test/fonts/{0}/{0}.ttf", name), bytes);
  }
  static std::string SomeFontFile() { return *FileSystem::Current().TryRead(FindFontFile("Quicksand-Medium.ttf")); }
};

TEST_F(I2LoaderTest, ALanguageComesFromItsOwnBundleOnceAndOneWithoutABundleChangesNothing) {
  ASSERT_FALSE(Known("Klingon"));
  const uint32_t before = Localization::Revision();
  I2Loader::Load("KLINGON", true);
  EXPECT_TRUE(Known("Klingon"));
  const uint32_t loaded = Localization::Revision();
  EXPECT_NE(loaded, before) << "the texts are asked to refresh";

  // Already there: no second reading and no refresh of the texts.
  I2Loader::Load("Klingon", true);
  EXPECT_EQ(Localization::Revision(), loaded);
  I2Loader::Load("Elvish", true);
  EXPECT_FALSE(Known("Elvish"));
  EXPECT_EQ(Localization::Revision(), loaded);
}

// A request while a load runs is dropped; a load asked not to refresh the texts leaves them as they were.
TEST_F(I2LoaderTest, ARequestWhileALoadRunsIsDropped) {
  const uint32_t before = Localization::Revision();
  const Task<> running = I2Loader::LoadAsync("Klingon", false);
  I2Loader::Load("Klingon", false);
  EXPECT_FALSE(Known("Klingon"));
  RunFrames(2);
  EXPECT_TRUE(running.IsCompleted());
  EXPECT_TRUE(Known("Klingon"));
  EXPECT_EQ(Localization::Revision(), before) << "no refresh asked";
}

// Before, the saved language was set first, which a language without texts refuses, and then English was loaded.
TEST_F(I2LoaderTest, ASavedLanguageOfItsOwnBundleIsLoadedAndChosenWithTheProfile) {
  OpenLobby(R"({"Settings": {"SelectedLanguage": "Klingon"}})");
  EXPECT_EQ(Localization::Language(), "Klingon");
  EXPECT_EQ(Localization::Find("Common/Ok"), "Qapla'");
}

TEST_F(I2LoaderTest, ALanguageBringsItsFontFromTheFontsBundleAndItsTextsWearIt) {
  AddLanguage("Vulcan", "Font/VulcanScript");
  AddLanguage("Romulan", "Font/VulcanScript");
  AddFontBundle("vulcanscript", SomeFontFile());
  const Ref<Text> text = Spawn("<Object><Text/></Object>")->GetComponent<Text>();
  text->GetObject().AddComponent<LocalizedText>()->SetTerms("Common/Ok", "Font_Normal");
  const uint32_t fonts = Font::Revision();

  I2Loader::Load("Vulcan", true);
  Font* font = Font::Find("Font/VulcanScript");
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->Has('Q'));
  EXPECT_NE(Font::Revision(), fonts) << "so that laid out texts measure again";
  ASSERT_TRUE(Localization::SetLanguage("Vulcan"));
  EXPECT_EQ(&text->GetFont(), font);

  // Known by now: a second language with that font takes it as it is, and never reads the file again.
  AddFile("test/fonts/vulcanscript/vulcanscript.ttf", "no longer a font");
  I2Loader::Load("Romulan", true);
  EXPECT_TRUE(Known("Romulan"));
  EXPECT_EQ(Font::Find("Font/VulcanScript"), font);
}

TEST_F(I2LoaderTest, AFontThatCannotComeLeavesTheLanguageWithoutIt) {
  AddFontBundle("poetsenone-regular", SomeFontFile());
  AddFontBundle("broken", "not a font");
  struct Case {
    const char* Font;
    const char* Error;
  };
  const Case cases[] = {
      {"Font/POETSENONE-REGULAR", nullptr},  // built in, so never asked of a bundle
      {"Font/Nowhere", nullptr},             // no bundle: quietly nothing
      {"Nowhere", "is not Font/<name>"},
      {"Font/Broken", "the file is not a font"},
  };
  // The bundles are all there before the first is opened, as the game's are.
  for (int i = 0; i < std::ssize(cases); ++i) AddLanguage(Format("Lang{0}", i), cases[i].Font);
  for (int i = 0; i < std::ssize(cases); ++i) {
    const std::string language = Format("Lang{0}", i);
    SCOPED_TRACE(cases[i].Font);
    I2Loader::Load(language, true);
    EXPECT_TRUE(Known(language));
    EXPECT_EQ(Font::Find(cases[i].Font), nullptr);
    const std::vector<std::string> errors = TakeErrors();
    if (cases[i].Error) {
      EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr(cases[i].Error)));
    } else {
      EXPECT_THAT(errors, testing::IsEmpty());
    }
  }
}

}  // namespace
