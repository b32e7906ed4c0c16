/*
 * Draws the food court event's progress as a bar with an indicator, and opens bubbles for step
 * prizes and for the rules. Setup redraws everything from the controller's record at start and on
 * each completion event, while IncCounter animates the bar alone by one win. The prize bubble goes
 * through ShowHolder and HideHolder, which share _interactable, _isHolderShown and
 * _shownRewardIndex, and drop calls made while it is growing or shrinking. ShowRewards drives the
 * same two methods on a timer, until it ends or a manual call stops it. Running tweens are held in
 * members, so that a new one can kill its predecessor.
 */
#include "cooking/ui/map/ui_food_court.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/picture.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/extra_map_events.h"
#include "events/window_events.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(UI_Food_Court);
REGISTER_COMPONENT(Balance_Food_Court);

namespace {

// Dereferences the instance without a test, so the controller must exist before this is called.
// Balance_Food_Court, which may start without one, tests the instance itself.
Controller_Food_Court& Court() { return *Controller_Food_Court::Instance(); }

/// The same picture with other nine-slice margins.
class RebordedPicture final : public Picture {
 public:
  // The base's fields are copied, as just Render is forwarded to the inner picture. Shared
  // ownership keeps that picture alive as long as this wrapper.
  RebordedPicture(std::shared_ptr<const Picture> inner, SpriteBorder border) : _inner(std::move(inner)) {
    Name = _inner->Name;
    Size = _inner->Size;
    Pivot = _inner->Pivot;
    PixelsPerUnit = _inner->PixelsPerUnit;
    Border = border;
  }
  Bitmap Render(const PictureRequest& request) const override { return _inner->Render(request); }

 private:
  std::shared_ptr<const Picture> _inner;
};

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
  f("PrizeSetup", PrizeSetup);
  f("HolderPoss", HolderPoss);
  f("HolderMinWidth", HolderMinWidth);
  f("RewardSlotSize", RewardSlotSize);
  f("RewardLevels", RewardLevels);
  f("CollectedRewards", CollectedRewards);
  f("StepButtons", StepButtons);
  f("RulesHolder", RulesHolder);
  f("RulesButton", RulesButton);
}

void UI_Food_Court::OnStart() {
  EventManager::Subscribe(this, &UI_Food_Court::OnEventComplete);
  EventManager::Subscribe(this, &UI_Food_Court::OnWindowHide);
  if (Context_Cooking::Instance().BundleLoader().GetBundlesType() == BundlesType::LD) UseLowDefinitionBar();
  for (int i = 0; i < static_cast<int>(StepButtons.size()); ++i) {
    // The index is captured by value, so each button keeps its own step. An empty slot is skipped
    // without shifting the numbers of those after it.
    if (const Ref<Button> button = StepButtons[i] ? StepButtons[i]->GetComponent<Button>() : nullptr)
      button->OnClick.Add(this, [this, i] { ShowHolder(i); });
  }
  if (RulesButton) RulesButton->OnClick.Add(this, [this] { ShowRules(); });
  if (RulesHolder) RulesHolder->SetActive(false);
  // The result is not used: an incomplete template is logged and set up all the same, which is why
  // Setup tests each piece before touching it.
  CheckDescription();
  Setup();
}

bool UI_Food_Court::CheckDescription() const {
  const auto complete = [](const auto& list) {
    // An empty list passes, since all_of holds for no elements; a null entry within a list fails.
    return std::ranges::all_of(list, [](const auto& ref) { return !!ref; });
  };
  if (IndicatorText && Indicator && ProgressBar && Holder_Reward && PrizeSetup && RulesHolder &&
      complete(RewardLevelTexts) && complete(RewardLevels) && complete(CollectedRewards))
    return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "UI_Food_Court: Wrong description!");
  return false;
}

void UI_Food_Court::OnDestroy() {
  EventManager::Unsubscribe(this, &UI_Food_Court::OnEventComplete);
  EventManager::Unsubscribe(this, &UI_Food_Court::OnWindowHide);
  // The sequences' callbacks capture this object, so none may be left running once it is gone.
  _counter.Kill();
  _rulesSeq.Kill();
  _previewSeq.Kill();
  _holderSeq.Kill();
}

// Low-definition art is drawn at half the size, so the bar's rim is half as wide.
void UI_Food_Court::UseLowDefinitionBar() {
  if (!ProgressBar || !ProgressBar->GetSprite()) return;
  const Sprite& sprite = ProgressBar->GetSprite();
  SpriteBorder border = sprite.Border();
  // A rim of 12 on each side becomes 6. The picture is shared and const, so it is wrapped with the
  // new border rather than changed.
  border = {border.Left / 2, border.Bottom / 2, border.Right / 2, border.Top / 2};
  ProgressBar->SetSprite(Sprite(std::make_shared<RebordedPicture>(sprite.GetPicture(), border)));
}

void UI_Food_Court::OnWindowHide(const Window_Hide& e) {
  if (e.Window && e.Window->Type == WindowType::Window_Event_Prize) ShowRewards();
}

// The first bubble opens at once and closes at 1.2 s, the second runs from 1.8 to 3.0 s, the third
// from 3.6 to 4.8 s. The waits must outlast the bubble's own animation, 0.6 s to open and 0.15 s
// to close, or the next call would find _interactable false and be dropped.
void UI_Food_Court::ShowRewards() {
  _previewSeq.Kill();
  _previewSeq = TweenSequence(this).AppendCallback([this] {
    // Passing true for isAuto here and below keeps the preview from stopping itself through
    // StopPreview.
    ShowHolder(0, true);
    _rewardsShowing = true;
  });
  for (int step = 1; step <= 3; ++step) {
    _previewSeq = _previewSeq.AppendInterval(1.2f).AppendCallback([this] { HideHolder(false, true); });
    if (step < 3)
      _previewSeq = _previewSeq.AppendInterval(0.6f).AppendCallback([this, step] { ShowHolder(step, true); });
  }
  _previewSeq = _previewSeq.AppendCallback([this] { _rewardsShowing = false; });
}

void UI_Food_Court::StopPreview() {
  if (!_rewardsShowing) return;
  // The killed sequence never reaches its last callback, which would have lowered the flag, so it
  // is lowered here.
  _previewSeq.Kill();
  _rewardsShowing = false;
}

float UI_Food_Court::GetCurMaxStepReward() const {
  const auto last = Court().GetCurMaxStepReward();
  return last ? static_cast<float>(last->Value) : 0.f;
}

// Linear between the two heights and capped at the last step. With heights 100 to 500 and a last
// step of 40, progress 10 gives 100 + 0.25 * 400 = 200, and progress 60 gives 500. Without steps
// the minimum is returned, which also avoids dividing by zero.
float UI_Food_Court::GetProgressBarHeight(float progress) const {
  const float max = GetCurMaxStepReward();
  if (max <= 0) return ProgressBarMinHeight;
  return ProgressBarMinHeight + std::min(progress, max) / max * (ProgressBarMaxHeight - ProgressBarMinHeight);
}

void UI_Food_Court::Setup() {
  if (!Court().IsEventActive()) return;
  const int last = Court().GetLastRewardLevel();
  for (int i = 0; i < static_cast<int>(RewardLevels.size()); ++i) {
    // The two lists are complementary. With a last level of 1, steps 0 and 1 show as collected and
    // step 2 onward as still to win; with -1 nothing is collected.
    if (RewardLevels[i]) RewardLevels[i]->SetActive(last < i);
    if (i < static_cast<int>(CollectedRewards.size()) && CollectedRewards[i]) CollectedRewards[i]->SetActive(last >= i);
  }
  _curProgress = static_cast<float>(Court().GetTotalProgress());
  // Bounded by both the event's steps and the template's texts, as the two counts may differ.
  // Texts beyond the event's steps keep what they had.
  for (int i = 0; i < Court().CurEventRewardsCount() && i < static_cast<int>(RewardLevelTexts.size()); ++i) {
    const auto step = Court().GetRewardStep(Court().CurEventName(), i);
    if (RewardLevelTexts[i] && step) RewardLevelTexts[i]->SetText(Format("{0}", step->Value));
  }
  // The text shows the full total, even past the last step, where the bar and the indicator stop.
  if (IndicatorText) IndicatorText->SetText(Format("{0}", Court().GetTotalProgress()));
  const float max = GetCurMaxStepReward();
  if (max <= 0) return;
  if (ProgressBar) {
    Transform& bar = ProgressBar->GetTransform();
    bar.SetSizeDelta({bar.SizeDelta().x, GetProgressBarHeight(_curProgress)});
  }
  if (Indicator) {
    Transform& at = Indicator->GetTransform();
    // The same capped share as in GetProgressBarHeight, applied to the indicator's own range, so
    // that both reach their ends together.
    const float share = std::min(_curProgress, max) / max;
    at.SetAnchoredPosition(
        {at.AnchoredPosition().x, IndicatorMinHeight + share * (IndicatorMaxHeight - IndicatorMinHeight)});
  }
}

void UI_Food_Court::IncCounter() {
  if (!ProgressBar) return;
  _counter.Kill();
  // The win is on the record before its window shows, so a bar that read the record counts it already: the step
  // of one ends on the record rather than one past it.
  const float target = Court().IsEventActive() ? static_cast<float>(Court().GetTotalProgress()) : _curProgress + 1;
  Transform& bar = ProgressBar->GetTransform();
  // The bar is set one win below the target before it grows, so the step is seen even if Setup has
  // already drawn the new total. At a total of 12 it jumps to the height for 11 and rises to that
  // for 12.
  bar.SetSizeDelta({bar.SizeDelta().x, GetProgressBarHeight(target - 1)});
  _counter = Tween::SizeDelta(ProgressBar, {bar.SizeDelta().x, GetProgressBarHeight(target)}, 0.3f).SetDelay(0.1f);
  // Without an active event the next call counts on from here, so repeated wins still add up.
  _curProgress = target;
}

void UI_Food_Court::HideHolder(bool showAfter, bool isAuto) {
  if (!_isHolderShown || !_interactable) return;
  if (!isAuto) StopPreview();
  // Both flags change before the bubble starts to shrink: it counts as closed from now on, yet no
  // call gets through until the shrinking has ended.
  _interactable = false;
  _isHolderShown = false;
  const Ref<SceneObject> bubble = Holder_Reward;
  _holderSeq.Kill();
  _holderSeq = TweenSequence(this)
                   .Append(Tween::Scale(&bubble->GetTransform(), 0, 0.15f))
                   .AppendCallback({this,
                                    [this, bubble] {
                                      // Released before the short pause below, so that the
                                      // reopening passes ShowHolder's first test. Another open
                                      // during the pause kills this sequence and with it the
                                      // pending reopening.
                                      _interactable = true;
                                      bubble->SetActive(false);
                                    }})
                   .AppendInterval(0.1f);
  // The step is read when the callback runs, not when it is queued, so ShowHolder stores the new
  // index before it calls this method.
  if (showAfter) _holderSeq = _holderSeq.AppendCallback({this, [this] { ShowHolder(_shownRewardIndex, false); }});
}

void UI_Food_Court::ShowHolder(int index, bool isAuto) {
  if (!_interactable) return;
  // Comes before the remaining tests, so a tap ends the preview even if it opens no bubble.
  if (!isAuto) StopPreview();
  if (!Holder_Reward || !PrizeSetup || !Court().IsEventActive()) return;
  if (_isHolderShown) {
    // The same step's bubble closes; another step's opens in its place once it has.
    if (index == _shownRewardIndex) return HideHolder(false, isAuto);
    _shownRewardIndex = index;
    return HideHolder(true, isAuto);
  }
  // A step without a place for its bubble is a fault of the template; better no bubble than one astray.
  if (index < 0 || index >= static_cast<int>(HolderPoss.size())) return;
  std::optional<EventValueStepInfo> step = Court().GetRewardStep(Court().CurEventName(), index);
  if (!step) return;
  _shownRewardIndex = index;
  Transform& bubble = Holder_Reward->GetTransform();
  bubble.SetLocalPosition({HolderPoss[index].x, HolderPoss[index].y, 0});
  _interactable = false;
  _isHolderShown = true;
  // The bubble shows the step as it would be paid, with the chests' tickets and the pass's points.
  RewardInfo reward = step->Reward;
  // Either controller may be absent. Both add to the local copy of the reward, so the step's own
  // data stays as it was, and both must run before PrizeSetup takes it.
  if (const auto& chests = Controller_Chests::Instance())
    chests->CombineWithDefaultTickets(reward, Chests::ScoringEventType::FoodCourt, index, false);
  if (const auto& pass = Controller_Battle_Pass::Instance())
    pass->AddPoints(reward, BattlePass::ScoringEventType::FoodCourt, index);
  PrizeSetup->TryInit(reward, step->Immortality);
  // With the default sizes, index 0 gives a width of 135 and index 2 gives 135 + 145 * 2 = 425. A
  // negative index leaves the width alone and does not activate the bubble.
  if (const int layout = PrizeSetup->RewardSetIndex(); layout >= 0) {
    bubble.SetSizeDelta({HolderMinWidth + RewardSlotSize * static_cast<float>(layout), bubble.SizeDelta().y});
    Holder_Reward->SetActive(true);
  }
  // The growth tween starts from the current scale, so it is zeroed first. Input is accepted again
  // after 0.1 + 0.15 + 0.35 = 0.6 s.
  bubble.SetLocalScale(0);
  _holderSeq.Kill();
  _holderSeq = TweenSequence(this)
                   .AppendInterval(0.1f)
                   .Append(Tween::Scale(&bubble, 1.f, 0.15f))
                   .Append(Tween::PunchScale(&bubble, Vector3(0.3f, 0.3f, 0.3f), 0.35f, {.Vibrato = 7}))
                   .AppendCallback({this, [this] { _interactable = true; }});
}

Vector3 UI_Food_Court::PointerInWorld() { return Canvas::ScreenToWorld(GetTransform(), Input::PointerPosition()); }

void UI_Food_Court::ShowRules() { ShowRules(PointerInWorld()); }

void UI_Food_Court::ShowRules(Vector3 position) {
  if (!RulesHolder) return;
  // A bubble that already stands is closed and opened anew at the pointer. While its sequence
  // still plays, HideRules ignores the request.
  if (_rulesShown) return HideRules(true);
  _rulesShown = true;
  RulesHolder->SetActive(true);
  // Level with the tap, against the bar.
  const float x = ProgressBar ? ProgressBar->GetTransform().Position().x : RulesHolder->Position().x;
  RulesHolder->SetPosition({x, position.y, 0});
  RulesHolder->SetLocalScale(0);
  _rulesSeq.Kill();
  _rulesSeq = TweenSequence(this)
                  .AppendInterval(0.1f)
                  .Append(Tween::Scale(RulesHolder, 1.f, 0.15f))
                  .Append(Tween::PunchScale(RulesHolder, Vector3(0.3f, 0.3f, 0.3f), 0.35f, {.Vibrato = 7}));
}

void UI_Food_Court::HideRules(bool newPlace) {
  if (!_rulesShown || !RulesHolder || _rulesSeq.IsPlaying()) return;
  // Cleared at the start of closing, so that the ShowRules call queued below opens the bubble
  // instead of asking to close it again.
  _rulesShown = false;
  // Taken now, as the reopening comes 0.25 s later, when the pointer may have moved.
  const Vector3 pointer = PointerInWorld();
  const Ref<Transform> holder = RulesHolder;
  _rulesSeq = TweenSequence(this).Append(Tween::Scale(holder, 0.f, 0.15f)).AppendCallback([holder] {
    holder->SetActive(false);
  });
  if (newPlace)
    _rulesSeq = _rulesSeq.AppendInterval(0.1f).AppendCallback({this, [this, pointer] { ShowRules(pointer); }});
}

void UI_Food_Court::OnLateUpdate() {
  // Any release closes an open bubble, wherever it falls. The _interactable test, like the
  // IsPlaying test for the rules, keeps a release during the opening from closing it at once.
  if (_interactable && _isHolderShown && Input::WasPointerReleased()) HideHolder(false, false);
  if (_rulesShown && !_rulesSeq.IsPlaying() && Input::WasPointerReleased()) HideRules(false);
}

void Balance_Food_Court::Describe(Fields& f) { f("CountText", CountText); }

void Balance_Food_Court::OnStart() {
  if (!CountText) Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Balance_Food_Court: Wrong description!");
  const Ref<Controller_Food_Court>& court = Controller_Food_Court::Instance();
  // Written once at start; this component does not follow later changes of the total.
  if (court && court->IsMapActive() && CountText) CountText->SetText(Format("{0}", court->GetTotalProgress()));
}
