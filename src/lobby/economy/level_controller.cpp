/*
 * Adds experience to the profile, turns it into levels, and pays for and celebrates them. AddExp
 * raises the total and the progress within the level, then repeats LevelUp until the progress no
 * longer covers the level's need or no next level exists. The need, the percentage and the maximum
 * flag are derived from the profile's Level and CurrentExp, so writing those two is enough to
 * update them. However many levels one gain brings, the celebration starts once, after the last.
 */
#include "lobby/economy/level_controller.h"

#include "analytics/analytics_controller.h"
#include "base/math.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "lobby/data/level_data.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"

namespace {

constexpr int ProfileTutorialLevel = 3;
constexpr int HighestGeneratedLevel = 100;

const LobbyController<LevelController> Bound{LobbySlot::LevelController};

int ExpOf(int level, int withoutRow) {
  const auto* row = LevelData::GetData(level);
  return row ? row->Exp : withoutRow;
}

void PayInKitchen(const RewardInfo& reward) {
  if (const auto& progress = Controller_Progress::Instance()) progress->ApplyReward(reward, 0, "PlayerLevelUpgrade");
  if (const auto& immortality = Controller_Immortality::Instance()) immortality->ApplyReward_Immortality();
}

}  // namespace

LevelController::LevelController(Container& container) {
  // Must come first, since the properties below are derived from `_user`.
  container.Fill(_user);
  Global<Ref<LevelController>>() = this;

  _nextExp = Level().Select([](int level) { return ExpOf(level, -1); }).ToReadOnlyReactiveProperty(this);
  _isMaxLevel =
      Level().Select([](int level) { return !LevelData::GetNextLevel(level); }).ToReadOnlyReactiveProperty(this);
  // Progress of 30 with a need of 120 gives 0.25. A level without a row has a need of -1, and the
  // percentage is then 0.
  _percent =
      StartExp()
          .CombineLatest(_nextExp, [](int exp, int next) { return next > 0 ? Math::InverseLerp(0, next, exp) : 0; })
          .ToReadOnlyReactiveProperty(this);
}

Ref<LevelController> LevelController::Instance() { return Global<Ref<LevelController>>(); }

ReadOnlyReactiveProperty<int> LevelController::Level() const { return _user->Level; }

ReadOnlyReactiveProperty<int> LevelController::Exp() const { return _user->Exp; }

ReadOnlyReactiveProperty<int> LevelController::StartExp() const { return _user->CurrentExp; }

void LevelController::AddExp(int amount, float delay) {
  // Taken before the writes below, since the celebration counts up from the old level and
  // progress.
  const Gain gain{Level().Value(), StartExp().Value(), amount};
  _user->Exp = Math::SaturatingAdd(Exp().Value(), amount);
  _user->CurrentExp = Math::SaturatingAdd(gain.ExpBefore, amount);
  while (StartExp().Value() >= _nextExp.Value() && LevelData::GetNextLevel(Level().Value())) LevelUp();
  if (Level().Value() > gain.LevelBefore) AsyncStartLevelupUE(gain, delay).Forget();
}

void LevelController::LevelUp() {
  const int level = Level().Value() + 1;
  // Must come before the new level is written, as `_nextExp` follows Level. With progress of 120
  // and needs of 50 and then 60, the first call leaves 70 and the second 10.
  _user->CurrentExp = StartExp().Value() - _nextExp.Value();
  {
    // The new level and its kitchen reward reach the disk together, or the reward's spoons would be saved without
    // its boosters.
    Group_Claim claim(GameState::Instance());
    _user->Level = level;
    // The new level must have a reward record; AddExp calls only after finding that a next level
    // exists.
    PayInKitchen(*LevelData::GetRewardInfo(level));
  }
  AnalyticsController::LogEvent_levelUP(level);
  // The second level's reward is the first-play funnel's step after the first tasks: no lesson of ours stops there.
  if (level == 2) AnalyticsController::ReportProgressV2(AnalyticsController::FirstProgress_V2::Receive_Reward_Level2);
}

Task<> LevelController::AsyncStartLevelupUE(Gain gain, float delay) {
  const int level = Level().Value();
  // Tests for at least 3, so that a jump from 2 to 4 sets the flag too. The exchange gives the old
  // value, so the save happens only the first time.
  if (level >= ProfileTutorialLevel && !std::exchange(_user->GameLockSetting->ProfileTutorialComplete, true)) {
    UserProfileSaveController::Instance()->Save(true);
  }
  if (level == ProfileTutorialLevel) {
    if (const auto buttons = LobbyUIController::Instance()) buttons->Show(LobbyBtnType::Default, 0.5f);
    if (const auto& tutorials = Controller_Tutorial::Instance()) tutorials->TryBeginTutorial("Profile");
  }
  if (const auto& hub = UIEventHandleManage::Instance()) {
    hub->ProgressLevelUp->Init(gain.ExpBefore, gain.Amount, gain.LevelBefore, delay).Forget();
  }
  co_return;
}

int LevelController::NeedExp(int level) { return ExpOf(level, -2); }

int LevelController::GetLevelByExp(int experience) {
  for (int level = 1; level < HighestGeneratedLevel; ++level) {
    // Levels without a row are passed over. The lower bound is included and the upper is not:
    // between rows of 100 and 150, 149 still gives the lower level.
    const auto* row = LevelData::GetData(level);
    if (row && row->Exp <= experience && experience < LevelData::GetDataNextLevel(level)->Exp) return level;
  }
  return HighestGeneratedLevel;
}
