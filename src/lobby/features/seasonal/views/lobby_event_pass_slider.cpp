// The bar that pops up at the top when a seasonal pass earns points: the gain, the step and its fill, then it fades.

#include "lobby/features/seasonal/views/lobby_event_pass_slider.h"

#include <algorithm>

#include "base/format.h"
#include "base/task.h"
#include "engine/content/resources.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/ui/rewards/reward_views.h"
#include "utils/lobby/term_format.h"

// Plays one gain of points as a timed sequence on a pooled object. ShowLobbyEventPassSlider spawns
// the prefab named after the event's kind and passes on the run's key with the point totals before
// and after. Run first writes the state before the gain, then fades the group in, moves the bar,
// brings the step, rate and next reward up to date, and fades out. Its last act is to give the
// object back to the pool.
class LoadingSlider_LobbyEventPass final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Group", _group).Required();
    f("Bar", _bar).Required();
    f("Gain", _gain).Required();
    f("Rate", _rate).Required();
    f("Level", _level).Required();
    f("NextReward", _nextReward);
  }
  void SetEffectAsync(std::string eventKey, int from, int to) { _run = Run(std::move(eventKey), from, to); }

 private:
  Task<> Run(std::string eventKey, int from, int to) {
    // The step table is read by the kind's name, while the ticket is asked for by the run's key,
    // so both strings go on to ShowNext.
    const auto kind = LobbyEventController::KindOf(eventKey);
    const std::string key = kind ? std::string(EnumName(*kind)) : std::string();
    if (key.empty() || LobbyEventPassStepData::GetAllData(key).empty()) co_return ObjectPool::Despawn(GetObject());
    // A span holds the points into a step and the points the step takes: 30 of 120 gives 0.25. A
    // step of size zero counts as full, which also avoids dividing by zero.
    const auto fraction = [](std::pair<int, int> span) {
      return span.second > 0 ? std::clamp(static_cast<float>(span.first) / static_cast<float>(span.second), 0.f, 1.f)
                             : 1.f;
    };
    const auto fromSpan = LobbyEventPassStepData::GetStepCurrentMax(key, from);
    const auto toSpan = LobbyEventPassStepData::GetStepCurrentMax(key, to);
    const int fromStep = LobbyEventPassStepData::GetDataByExp(key, from).Step;
    const int toStep = LobbyEventPassStepData::GetDataByExp(key, to).Step;
    _gain->SetText(Format("+{0}", to - from));
    _level->SetText(Format("{0}", fromStep));
    _rate->SetText(Format("{0}/{1}", std::min(fromSpan.first, fromSpan.second), fromSpan.second));
    ShowNext(eventKey, key, fromStep);
    _bar->SetValue(fraction(fromSpan));
    co_await Fade(0, 1);
    // A gain over several steps still fills the bar just once: from step 2 to 5 it runs to the
    // end, the label goes straight to 5 and the bar starts again from empty.
    if (toStep > fromStep) {
      co_await Fill(_bar->Value(), 1, 0.5f);
      _level->SetText(Format("{0}", toStep));
      ShowNext(eventKey, key, toStep);
      _bar->SetValue(0);
    }
    // Two halves of 0.5 seconds or one run of 1 second, so the movement lasts as long whether or
    // not a step is passed.
    co_await Fill(_bar->Value(), fraction(toSpan), toStep > fromStep ? 0.5f : 1.f);
    _rate->SetText(Format("{0}/{1}", std::min(toSpan.first, toSpan.second), toSpan.second));
    co_await Wait::Seconds(0.5);
    co_await Fade(1, 0);
    ObjectPool::Despawn(GetObject());
  }
  Task<> Fade(float from, float to) {
    // The clock moves by 1/60 a frame, not by measured time, so the fade is about 15 frames long
    // at any frame rate.
    for (float t = 0; t < 0.25f; t += 1.f / 60) {
      _group->SetAlpha(from + (to - from) * t / 0.25f);
      co_await Wait::NextFrame();
    }
    _group->SetAlpha(to);
  }
  Task<> Fill(float from, float to, float seconds) {
    for (float t = 0; t < seconds; t += 1.f / 60) {
      _bar->SetValue(from + (to - from) * t / seconds);
      co_await Wait::NextFrame();
    }
    // The loop ends before t reaches the full time, so the exact end value is set here.
    _bar->SetValue(to);
  }
  /// The reward of the next step, on the ticket's side once the ticket is bought.
  void ShowNext(const std::string& eventKey, const std::string& kind, int step) {
    if (!_nextReward) return;
    const auto events = LobbyEventController::Instance();
    const bool vip = events && events->IsVip(eventKey);
    auto reward = LobbyEventPassStepData::GetReward(kind, step + 1, vip);
    if (!reward) reward = LobbyEventPassStepData::GetReward(kind, step + 1, false);
    // With no reward on the ticket's side the free side was tried; when that has none either, the
    // old caption must not stay.
    if (!reward) return _nextReward->SetCaption("");
    if (const auto* currency = std::get_if<Currencies>(&reward->Reward)) {
      _nextReward->SetData(*currency, reward->Count);
      _nextReward->SetCount(reward->Count);
    } else if (const auto* item = std::get_if<ItemType>(&reward->Reward)) {
      _nextReward->SetData(*item);
      _nextReward->SetCount(std::max(1, reward->Count));
    }
  }

  Ref<CanvasGroup> _group;
  Ref<Slider> _bar;
  Ref<Text> _gain, _rate, _level;
  Ref<ItemRewardView> _nextReward;
  Task<> _run;
};
REGISTER_COMPONENT(LoadingSlider_LobbyEventPass);

void ShowLobbyEventPassSlider(const Ref<Transform>& parent, std::string_view eventKey, int from, int to) {
  const auto kind = LobbyEventController::KindOf(eventKey);
  if (!parent || !kind) return;
  const auto original = Resources::Load("Effect/LoadingSlider_" + std::string(EnumName(*kind)));
  if (!original) return;
  const auto slider = ObjectPool::Spawn(*original, parent);
  if (const auto view = slider ? slider->GetComponent<LoadingSlider_LobbyEventPass>() : nullptr) {
    view->SetEffectAsync(std::string(eventKey), from, to);
  }
}
