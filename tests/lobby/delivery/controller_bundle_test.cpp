#include "lobby/delivery/controller_bundle.h"

#include "cooking/state/core/context_cooking.h"
#include "cooking/ui/clans/clan_windows.h"
#include "cooking/ui/content_packs/content_setups.h"
#include "framework/delivery/bundles_loader.h"
#include "support/cooking_test.h"
#include "support/fake_http.h"

namespace {

using testing::IsEmpty;

class ControllerBundleTest : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    bundles = Spawn("<Object><Controller_Bundle/></Object>")->GetComponent<Controller_Bundle>();
  }
  Task<Ref<SceneObject>> Get(const char* bundle, const char* object) { return bundles->GetContent(bundle, object); }
  static std::string NameOf(const Task<Ref<SceneObject>>& request) {
    return request.IsCompleted() && request.Result() ? request.Result()->Name() : "";
  }

  Ref<Controller_Bundle> bundles;
};

// Before, one shared slot took whichever bundle arrived first, and a refused download left its request waiting.
TEST_F(ControllerBundleTest, EachRequestEndsWithItsOwnBundleOrAFailure) {
  const auto winter = Get("content_pack_winter_lights", "Preview_Content");
  const auto summer = Get("content_pack_tropical_summer", "Preview_Content");
  const auto missing = Get("no_such_bundle", "Preview_Content");
  RunSeconds(30);
  TakeErrors();
  ASSERT_TRUE(winter.IsCompleted() && summer.IsCompleted());
  EXPECT_NE(winter.Result(), summer.Result());
  EXPECT_EQ(NameOf(winter), "Preview_Content");
  EXPECT_ANY_THROW(missing.Result());

  // Kept: the next request loads at once.
  const auto again = Get("content_pack_winter_lights", "Preview_Content");
  EXPECT_TRUE(again.IsCompleted());
  EXPECT_EQ(again.Result(), winter.Result());
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

// An unnamed bundle has no row, so the loader took it for a served one and asked the content server's catalogue.
TEST_F(ControllerBundleTest, ARequestThatNamesNoBundleFailsAtOnceAndAsksNobody) {
  FakeHttp& http = FakeHttp::Install();
  const auto unnamed = Get("", "Holder_Content_Preview_Window");
  ASSERT_TRUE(unnamed.IsCompleted());
  EXPECT_ANY_THROW(unnamed.Result());
  bundles->DownloadBundle("");
  RunSeconds(2);
  EXPECT_EQ(http.Count("bundles.xml"), 0);
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

// A delivery without a bundle is logged and fails the request that waited for it; the typed form finds the object
// named like its type.
TEST_F(ControllerBundleTest, ADeliveryWithoutABundleFailsItsRequestAndTheTypedFormFindsItsObject) {
  const auto lost = Get("content_pack_tropical_summer", "Preview_Content");
  bundles->OnBundleDownloaded("content_pack_tropical_summer", nullptr);
  ASSERT_TRUE(lost.IsCompleted());
  EXPECT_ANY_THROW(lost.Result());
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("bundle download fail")));

  const auto typed = bundles->GetContent<Holder_Content_Preview_Window>("content_pack_winter_lights");
  RunSeconds(5);
  ASSERT_TRUE(typed.IsCompleted());
  ASSERT_TRUE(typed.Result());
  EXPECT_EQ(typed.Result()->GetObject().Name(), "Holder_Content_Preview_Window");
  TakeErrors();
}

TEST_F(ControllerBundleTest, ARequestJoinsADownloadThatSomebodyElseStarted) {
  Context_Cooking::Instance().BundleLoader().DownloadBundle("content_pack_winter_lights");
  const auto winter = Get("content_pack_winter_lights", "Preview_Content");
  RunSeconds(2);
  EXPECT_EQ(NameOf(winter), "Preview_Content");
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace

namespace {

TEST_F(ControllerBundleTest, ThePackagedLoaderCachesABundleWhateverTheCaseOfItsName) {
  const Ref<SceneObject> mixed = AssetBundleManager::Load<SceneObject>("Content_Pack_Winter_Lights", "Preview_Content");
  ASSERT_TRUE(mixed);
  EXPECT_EQ(AssetBundleManager::Load<SceneObject>("content_pack_winter_lights", "Preview_Content"), mixed);
  EXPECT_FALSE(AssetBundleManager::Load<SceneObject>("content_pack_winter_lights", "Nothing"));
  EXPECT_FALSE(AssetBundleManager::Load<SceneObject>("no_such_bundle", "Preview_Content"));
  // Any kind of asset, not templates alone.
  EXPECT_TRUE(AssetBundleManager::Load<Container_Clans_Icons>("windows", "Container_Clans_Icons"));
  EXPECT_FALSE(AssetBundleManager::Load<SceneObject>("windows", "Container_Clans_Icons")) << "the asset is no template";
  AssetBundleManager::Clear();
}

}  // namespace
