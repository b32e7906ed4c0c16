// The testers' season shortcuts in the lobby's test panel.

#include "boot/profile/user_data.h"
#include "cooking/map/cheats.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/passes/views/season_board_entry.h"

/// Ends the season now, unlocks steps without the board's items, or plays what follows a purchase of the pass.
class SeasonPass_Test final : public Component {
 public:
  void DescribeOperations(Operations& op) override {
    op("EndSeason", &SeasonPass_Test::EndSeason);
    op("ForceUnlockStep", &SeasonPass_Test::ForceUnlockStep);
    op("ForceUnlockAllStep", &SeasonPass_Test::ForceUnlockAllStep);
    op("TestShowEffect", &SeasonPass_Test::TestShowEffect);
  }

 private:
  static SeasonPassLocal* Local() {
    const auto& user = UserData::Instance();
    return Cheats::IsEnabled() && user ? user->SeasonPass.get() : nullptr;
  }
  void EndSeason() {
    if (const auto pass = SeasonPassController::Instance(); pass && Cheats::IsEnabled()) pass->EndSeason();
  }
  void ForceUnlockStep() {
    if (auto* local = Local()) SeasonPassSteps::ForceUnlockStep(*local);
  }
  void ForceUnlockAllStep() {
    if (auto* local = Local()) SeasonPassSteps::ForceUnlockAllStep(*local);
  }
  void TestShowEffect() {
    if (Cheats::IsEnabled()) SeasonPassAfterPurchase();
  }
};
REGISTER_COMPONENT(SeasonPass_Test);
