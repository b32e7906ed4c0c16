/*
 * Follows one link twice in an open lobby, then checks the return values and the profile that the
 * save controller loads.
 */
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "lobby/features/promotion/velkas_controller.h"
#include "support/lobby_test.h"

namespace {

using PromotionTest = LobbyTest;

TEST_F(PromotionTest, ALinkCountsOnceAndIsSaved) {
  OpenLobby("{}");
  EXPECT_TRUE(VelkasController::Instance()->Goto("https://example.invalid/app"));
  // The repeat returns false and adds nothing: ShownUrls below still holds one entry and
  // ClaimReward is 1, not 2.
  EXPECT_FALSE(VelkasController::Instance()->Goto("https://example.invalid/app"));

  const auto saved = UserProfileSaveController::Load(false)->VelkasData;
  EXPECT_THAT(saved->ShownUrls, testing::ElementsAre("https://example.invalid/app"));
  EXPECT_EQ(saved->ClaimReward, 1);
}

}  // namespace
