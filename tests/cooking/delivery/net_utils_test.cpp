/*
 * Checks the addresses from which bundles, configs and pictures are read, and the check that asks
 * a server for the bundle catalogue. The fixture installs a device that calls itself Android and
 * reads the game's version at run time, so the expected links follow the version being built.
 */
#include "cooking/delivery/net_utils.h"

#include "cooking/delivery/utility_cdn_debug.h"
#include "framework/context/project_context.h"
#include "platform/device.h"
#include "support/engine_test.h"
#include "support/fake_http.h"

namespace {

// Fixes the platform for calls that name none: GetBundlesLink() must then begin with "android"
// whatever machine runs the test.
struct AndroidPhone final : Device {
  std::string PlatformName() const override { return "Android"; }
};

class NetUtilsTest : public EngineTest {
 protected:
  NetUtilsTest() { Device::Install(std::make_unique<AndroidPhone>()); }
  const std::string version = ProjectContextResolver::Version().ClientShortVerString();
};

TEST_F(NetUtilsTest, EachVersionOfTheGameReadsItsOwnTree) {
  EXPECT_EQ(NetUtils::GetBundlesLink("android", "4.12.1"), "android/bundles/4.12.1/CookBundles/bundles.xml");
  EXPECT_EQ(NetUtils::GetBundlesLink(), "android/bundles/" + version + "/CookBundles/bundles.xml");
  EXPECT_EQ(NetUtils::GetCdnURLByBundleName("pa_cafe1"), "android/bundles/" + version + "/CookBundles/pa_cafe1");
  EXPECT_EQ(NetUtils::GetConfigsPackLink(ConfigsPack::Events),
            "android/bundles/" + version + "/CookBundles/Configs/events.zip");
  // The last pair shows the fallback: a platform without a prefix of its own gets "UNK".
  for (const auto& [platform, prefix] :
       {std::pair{"IPhonePlayer", "ios"}, {"WebGLPlayer", "WEBGL"}, {"Linux", "UNK"}}) {
    EXPECT_EQ(NetUtils::GetRuntimePlatformPrefix(platform), prefix);
  }
  // With null as the second argument the link is built on the first.
  EXPECT_EQ(NetUtils::GetLargeFoodTruckSharingImageLink("https://origin", nullptr),
            "https://origin/fb/mega_food_truck.jpg");

  // A pack is named as written; a name that is no pack is logged and read as the main configs.
  EXPECT_EQ(
      std::pair(Factory_Configs_Pack::Parse("Events"), Factory_Configs_Pack::ConvertToString(ConfigsPack::Events)),
      std::pair(ConfigsPack::Events, std::string("Events")));
  EXPECT_EQ(Factory_Configs_Pack::Parse("Nothing"), ConfigsPack::Configs);
  // Exactly one error in all, so parsing "Events" logged nothing and only "Nothing" did.
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(NetUtilsTest, TheCdnCheckAsksTheOriginForThisVersionsCatalogueAndTellsHowItWent) {
  FakeHttp& http = FakeHttp::Install();
  const std::string catalogue = "https://origin/android/bundles/" + version + "/CookBundles/bundles.xml";
  http.Answer(catalogue, {.Status = 404});
  // Makes a new check at each call, so the second one asks the server again. The platform is
  // passed as "Android" and still has to appear in lower case in the address.
  const auto check = [&] {
    return Await(Utility_Cdn_Debug::CheckBundles("Android", "https://origin", version).Check());
  };
  Utility_Cdn_Debug::Result_Check missing = check();
  EXPECT_EQ(missing.ToString(), "Url: '" + catalogue + "', Success: False, Message: 'HTTP 404 (404)'");

  // A second answer for the same address takes the place of the 404.
  http.Answer(catalogue, {.Status = 200, .Body = "<bundles/>"});
  Utility_Cdn_Debug::Result_Check found = check();
  EXPECT_TRUE(found.Success);
  EXPECT_EQ(found.Message, "OK (200)");
}

}  // namespace
