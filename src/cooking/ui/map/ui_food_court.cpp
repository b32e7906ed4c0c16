#include "cooking/ui/map/ui_food_court.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/extra_map_events.h"

REGISTER_COMPONENT(UI_Food_Court);
REGISTER_COMPONENT(Balance_Food_Court);

namespace {

Controller_Food_Court& Court() { return *Controller_Food_Court::Instance(); }

}  // namespace

void UI_Food_Court::Describe(Fields& f) {
  f("RewardLevelTexts", RewardLevelTexts);
  f("IndicatorText", IndicatorText);
  f("Indicator", Indicator);
  f("ProgressBar", ProgressBar);
  f("ProgressBarMinHeight", ProgressBarMinHeight);
  f("ProgressBarMaxHeight", ProgressBarMaxHeight);
  f("IndicatorMinHeight", IndicatorMinHeight);
  f("IndicatorMaxHeight", IndicatorMaxHeight);
  f("Holder_Reward", Holder_Reward);
  f("RewardLevels", RewardLevels);
  f("CollectedRewards", CollectedRewards);
  f("StepButtons", StepButtons);
  f("RulesHolder", RulesHolder);
  f("RulesButton", RulesButton);
}

void UI_Food_Court::OnStart() {
  EventManager::Subscribe(this, &UI_Food_Court::OnEventComplete);
  for (int i = 0; i < static_cast<int>(StepButtons.size()); ++i) {
    if (const Ref<Button> button = StepButtons[i] ? StepButtons[i]->GetComponent<Button>() : nullptr)
      button->OnClick.Add(this, [this, i] { ShowHolder(i); });
  }
  if (RulesButton) RulesButton->OnClick.Add(this, [this] { ShowRules(); });
  if (RulesHolder) RulesHolder->SetActive(false);
  Setup();
}

void UI_Food_Court::OnDestroy() {
  EventManager::Unsubscribe(this, &UI_Food_Court::OnEventComplete);
  _counter.Kill();
}

float UI_Food_Court::GetCurMaxStepReward() const {
  const int steps = Court().CurEventRewardsCount();
  const auto last = steps > 0 ? Court().GetRewardStep(Court().CurEventName(), steps - 1) : std::nullopt;
  return last ? static_cast<float>(last->Value) : 0.f;
}

float UI_Food_Court::GetProgressBarHeight(float progress) const {
  const float max = GetCurMaxStepReward();
  if (max <= 0) return ProgressBarMinHeight;
  return ProgressBarMinHeight + std::min(progress, max) / max * (ProgressBarMaxHeight - ProgressBarMinHeight);
}

void UI_Food_Court::Setup() {
  if (!Court().IsEventActive()) return;
  const int last = Court().GetLastRewardLevel();
  for (int i = 0; i < static_cast<int>(RewardLevels.size()); ++i) {
    if (RewardLevels[i]) RewardLevels[i]->SetActive(last < i);
    if (i < static_cast<int>(CollectedRewards.size()) && CollectedRewards[i]) CollectedRewards[i]->SetActive(last >= i);
  }
  _curProgress = static_cast<float>(Court().GetTotalProgress());
  for (int i = 0; i < Court().CurEventRewardsCount() && i < static_cast<int>(RewardLevelTexts.size()); ++i) {
    const auto step = Court().GetRewardStep(Court().CurEventName(), i);
    if (RewardLevelTexts[i] && step) RewardLevelTexts[i]->SetText(Format("{0}", step->Value));
  }
  if (IndicatorText) IndicatorText->SetText(Format("{0}", Court().GetTotalProgress()));
  const float max = GetCurMaxStepReward();
  if (max <= 0) return;
  if (ProgressBar) {
    Transform& bar = ProgressBar->GetTransform();
    bar.SetSizeDelta({bar.SizeDelta().x, GetProgressBarHeight(_curProgress)});
  }
  if (Indicator) {
    Transform& at = Indicator->GetTransform();
    const float share = std::min(_curProgress, max) / max;
    at.SetAnchoredPosition(
        {at.AnchoredPosition().x, IndicatorMinHeight + share * (IndicatorMaxHeight - IndicatorMinHeight)});
  }
}

void UI_Food_Court::IncCounter() {
  if (!ProgressBar) return;
  _counter.Kill();
  Transform& bar = ProgressBar->GetTransform();
  _counter =
      Tween::SizeDelta(ProgressBar, {bar.SizeDelta().x, GetProgressBarHeight(_curProgress + 1)}, 0.3f).SetDelay(0.1f);
  if (Court().IsEventActive()) _curProgress = static_cast<float>(Court().GetTotalProgress());
}

void UI_Food_Court::ShowHolder(int index) {
  if (!Holder_Reward || !Court().IsEventActive()) return;
  std::optional<EventValueStepInfo> step = Court().GetRewardStep(Court().CurEventName(), index);
  if (!step) return;
  const Ref<Transform> place = index < static_cast<int>(StepButtons.size()) && StepButtons[index]
                                   ? Ref<Transform>(&StepButtons[index]->GetTransform())
                                   : Ref<Transform>();
  Holder_Reward->Show(step->Reward, step->Immortality, place);
}

void UI_Food_Court::ShowRules() {
  ShowRules(RulesButton ? RulesButton->GetTransform().Position() : GetTransform().Position());
}

void UI_Food_Court::ShowRules(Vector3 position) {
  if (!RulesHolder) return;
  if (_rulesShown) return HideRules(true);
  _rulesShown = true;
  RulesHolder->SetActive(true);
  const Vector3 at = RulesHolder->Position();
  RulesHolder->SetPosition({at.x, position.y, 0});
  RulesHolder->SetLocalScale(0);
  _rulesSeq.Kill();
  _rulesSeq = TweenSequence(this)
                  .AppendInterval(0.1f)
                  .Append(Tween::Scale(RulesHolder, 1.f, 0.15f))
                  .Append(Tween::PunchScale(RulesHolder, Vector3(0.3f, 0.3f, 0.3f), 0.35f, {.Vibrato = 7}));
}

void UI_Food_Court::HideRules(bool newPlace) {
  if (!_rulesShown || !RulesHolder || _rulesSeq.IsPlaying()) return;
  _rulesShown = false;
  const Vector3 pointer = RulesButton ? RulesButton->GetTransform().Position() : RulesHolder->Position();
  const Ref<Transform> holder = RulesHolder;
  _rulesSeq = TweenSequence(this).Append(Tween::Scale(holder, 0.f, 0.15f)).AppendCallback([holder] {
    holder->SetActive(false);
  });
  if (newPlace)
    _rulesSeq = _rulesSeq.AppendInterval(0.1f).AppendCallback({this, [this, pointer] { ShowRules(pointer); }});
}

void UI_Food_Court::OnLateUpdate() {
  if (_rulesShown && !_rulesSeq.IsPlaying() && Input::WasPointerReleased()) HideRules(false);
}

void Balance_Food_Court::Describe(Fields& f) { f("CountText", CountText); }

void Balance_Food_Court::OnStart() {
  const Ref<Controller_Food_Court>& court = Controller_Food_Court::Instance();
  if (court && court->IsMapActive() && CountText) CountText->SetText(Format("{0}", court->GetTotalProgress()));
}
