/*
 * Plays experience gains on a level bar, one after another in the order in which their delays end.
 * `Init` queues a gain, opens the panel and starts `RemoveQueue` unless it already runs; that loop
 * hands each gain to `RollNumber` and also takes up those that arrive meanwhile. `Hide` flies the
 * rewards and closes the panel.
 */
#include "lobby/ui/level/progress_level_up.h"

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/animation/animator.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "ids/reward_info.h"
#include "lobby/data/level_data.h"
#include "lobby/economy/level_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/rewards/reward_views.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"

REGISTER_COMPONENT(Progress_LevelUp);

namespace {

int CurrentLevel() { return UserData::Instance()->Level.Value(); }

}  // namespace

void Progress_LevelUp::Describe(Fields& f) {
  f("Bar", _slider).Required();
  f("BigLevel", _bigLevel).Required();
  f("Level", _level).Required();
  f("Progress", _progress).Required();
  f("Rewards", _rewards);
  f("Animator", _animator).Required();
}

Task<> Progress_LevelUp::Init(int expBefore, int expGained, int levelBefore, float delay) {
  // A count and not a flag, since delayed calls can overlap: with two waiting it is 2, and the
  // first to open leaves 1.
  ++_coming;
  if (delay > 0) co_await Wait::Seconds(delay);
  --_coming;
  _queue.push_back({expBefore, expGained, levelBefore});
  SetActive(true);
  _animator->Play("levelUp");
  // A running loop finds the new gain by itself; a second one would roll the same bar at the same
  // time.
  if (!_isRolling) RemoveQueue().Forget();
}

Task<> Progress_LevelUp::RemoveQueue() {
  _isRolling = true;
  while (!_queue.empty()) {
    const Gain gain = _queue.front();
    _queue.pop_front();
    _level->SetText(ToText(gain.LevelBefore));
    ShowRewards();
    co_await UIEventHandleManage::Instance()->RollNumber(
        {gain.ExpBefore, gain.Amount, gain.LevelBefore, &LevelController::NeedExp, _level, _progress, _slider});
  }
  _isRolling = false;
}

// A gain of several levels rolls on after its first, and the big number must not stay behind.
void Progress_LevelUp::OnUpdate() { _bigLevel->SetText(_level->GetText()); }

void Progress_LevelUp::ShowRewards() {
  // The rewards belong to the level now in the profile, not to the gain's `LevelBefore`.
  const auto rows = LevelData::GetRewards(CurrentLevel());
  for (size_t i = 0; i < _rewards.size(); ++i) {
    _rewards[i]->SetActive(i < rows.size());
    if (i >= rows.size()) continue;
    _rewards[i]->SetData(rows[i].Icon);
    _rewards[i]->SetCaption(rows[i].Caption());
  }
}

void Progress_LevelUp::Hide() {
  LobbyClicks::PlaySound();
  for (const auto& slot : _rewards) slot->SetActive(false);
  UIEventHandleManage::Instance()->FlyUE(LevelData::GetRewards(CurrentLevel()), nullptr, Screen::Size() / 2);
  SetActive(false);
}
