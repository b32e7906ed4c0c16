/*
 * Works out which reward of an event's pass can be taken, which comes next, and how full its
 * progress bar is. The public functions turn a run key or kind into a row, then use the row's own
 * key for the player's progress and its pass key for the steps. Slider builds on ChooseNextReward,
 * which in turn asks CanGetReward about each step. No reward is granted here.
 */
#include "lobby/features/seasonal/mini_pass.h"

#include <algorithm>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"

namespace MiniPass {
namespace {

using Row = LobbyEventPassStepData::Row;

SliderState Full() { return {1, std::string(), true}; }

// A span of zero or less counts as full, which also avoids dividing by zero. Only the bar is
// clamped: 150 of 120 fills it, yet the text reads "150 / 120".
SliderState Measure(int shown, int span) {
  const float value = span <= 0 ? 1.f : static_cast<float>(shown) / static_cast<float>(span);
  return {std::clamp(value, 0.f, 1.f), Format("{0} / {1}", shown, span)};
}

}  // namespace

// With checkVip false, a reached VIP reward counts as available even to a player without VIP.
bool CanGetReward(std::string_view eventKey, int step, bool isVip, bool checkVip) {
  const auto events = LobbyEventController::Instance();
  const auto* row = LobbyEventController::GetRow(LobbyEventController::KeyOf(eventKey));
  if (!events || !row) return false;
  const auto data = UserData::Instance()->LobbyEventLocal->TryAddLobbyEventData(row->Key);
  if (data->GetRewardPassStep() < step) return false;
  const auto& list = isVip ? data->GetRewardStepVip : data->GetRewardStep;
  // A missing list means that nothing was taken yet.
  if (list && list->Contains(step)) return false;
  return !(isVip && checkVip && !events->IsVip(row->Key));
}

std::optional<std::pair<int, bool>> ChooseNextReward(std::string_view eventKey) {
  const auto events = LobbyEventController::Instance();
  const auto* row = LobbyEventController::GetRow(LobbyEventController::KeyOf(eventKey));
  if (!events || !row || LobbyEventPassStepData::GetAllData(row->PassKey()).empty()) return std::nullopt;
  const int points = events->GetEventPoint(row->Key);
  // This step may lie beyond the points; CanGetReward then turns it down.
  const int last = LobbyEventPassStepData::GetNextDataByExp(row->PassKey(), points).Step;
  const bool vip = events->IsVip(row->Key);
  for (int step = 1; step <= last; ++step) {
    // The lowest step comes first, and its VIP reward before its free one.
    if (vip && CanGetReward(row->Key, step, true, true)) return std::pair(step, true);
    if (CanGetReward(row->Key, step, false, true)) return std::pair(step, false);
  }
  return std::nullopt;
}

SliderState Slider(std::string_view eventKey, const SliderOptions& options) {
  const auto events = LobbyEventController::Instance();
  const auto* event = LobbyEventController::GetRow(LobbyEventController::KeyOf(eventKey));
  if (!events || !event) return {};
  const std::string& pass = event->PassKey();
  if (LobbyEventPassStepData::GetAllData(pass).empty()) return Full();
  const int x = events->GetEventPoint(event->Key);
  // Null for a step that the pass lacks; the fallbacks below depend on it.
  const auto row = [&pass](int step) { return LobbyEventPassStepData::GetData(pass, step); };

  switch (options.Kind) {
    case SliderKind::Full: {
      const Row& p = LobbyEventPassStepData::GetDataByExp(pass, x);
      const Row* q = row(p.Step + 1);
      if (!q) q = &p;
      const Row& top = LobbyEventPassStepData::GetMaxData(pass);
      const int span = q->NeedXP - p.NeedXP;
      // At the highest step the last span counts as done, so the bar is full there.
      const float within = span <= 0 ? 1.f : static_cast<float>(x - p.NeedXP) / static_cast<float>(span);
      const float steps = static_cast<float>(std::max(1, top.Step));
      // Every step gets an equal share of the bar, whatever its points. Halfway through step 2 of
      // 4 gives 2/4 + 0.5/4 = 0.625. At the top the sum passes 1 and is clamped.
      const float value = static_cast<float>(p.Step) / steps + within / steps;
      return {std::clamp(value, 0.f, 1.f), Format("{0} / {1}", x, top.NeedXP)};
    }
    case SliderKind::NextReward: {
      // A waiting reward measures the step before it against its own, so its bar is full.
      const auto waiting = ChooseNextReward(event->Key);
      const Row* p = waiting ? row(waiting->first - 1) : &LobbyEventPassStepData::GetDataByExp(pass, x);
      // With no step before the waiting one, the waiting step itself becomes the start.
      if (!p && waiting) p = row(waiting->first);
      if (!p) return Full();
      const Row* q = row(options.TargetStep != -1 ? options.TargetStep : p->Step + 1);
      if (!q) {
        // Beyond the last step, the bar falls back to the span that led up to it.
        p = row(p->Step - 1);
        q = p ? row(p->Step + 1) : nullptr;
      }
      if (!p || !q) return Full();
      // A reward left waiting while the pass went on would read "195 / 15": its bar says no more than full.
      const int span = q->NeedXP - p->NeedXP;
      // With steps at 20 and 30 and 45 points, a waiting reward shows "10 / 10" and not "25 / 10".
      return Measure(waiting ? std::min(x - p->NeedXP, std::max(span, 0)) : x - p->NeedXP, span);
    }
    case SliderKind::Default:
    default: {
      const Row& p = LobbyEventPassStepData::GetDataByExp(pass, x);
      const Row* q = row(options.TargetStep != -1 ? options.TargetStep : p.Step + 1);
      // At the last step the row is measured against itself, and the zero span makes Measure
      // return a full bar.
      if (!q) q = row(p.Step);
      if (!q) return Full();
      return Measure(x - (options.ShowMaxExp ? 0 : p.NeedXP), q->NeedXP - p.NeedXP);
    }
  }
}

}  // namespace MiniPass
