#include "lobby/delivery/i2_loader.h"

#include <gmock/gmock.h>

#include "engine/localization/localization.h"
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
};

TEST_F(I2LoaderTest, ALanguageComesFromItsOwnBundleOnceAndOneWithoutABundleChangesNothing) {
  ASSERT_FALSE(Known("Klingon"));
  I2Loader::Load("KLINGON", true);
  EXPECT_TRUE(Known("Klingon"));
  const uint32_t loaded = Localization::Revision();

  // Already there: no second reading and no refresh of the texts.
  I2Loader::Load("Klingon", true);
  EXPECT_EQ(Localization::Revision(), loaded);
  I2Loader::Load("Elvish", true);
  EXPECT_FALSE(Known("Elvish"));
  EXPECT_EQ(Localization::Revision(), loaded);
}

TEST_F(I2LoaderTest, ARequestWhileALoadRunsIsDropped) {
  const Task<> running = I2Loader::LoadAsync("Klingon", false);
  I2Loader::Load("Klingon", false);
  EXPECT_FALSE(Known("Klingon"));
  RunFrames(2);
  EXPECT_TRUE(running.IsCompleted());
  EXPECT_TRUE(Known("Klingon"));
}

// Before, the saved language was set first, which a language without texts refuses, and then English was loaded.
TEST_F(I2LoaderTest, ASavedLanguageOfItsOwnBundleIsLoadedAndChosenWithTheProfile) {
  OpenLobby(R"({"Settings": {"SelectedLanguage": "Klingon"}})");
  EXPECT_EQ(Localization::Language(), "Klingon");
  EXPECT_EQ(Localization::Find("Common/Ok"), "Qapla'");
}

}  // namespace
