/*
 * Plays the opening of an event gift, from which the rewards fly out to their slots. Init prepares
 * the closed gift and hides the rewards; a click on the collect button, or a direct call, then
 * runs StartAnimation on one timeline. Whether the gift has been opened is not stored separately:
 * the collect button being switched off says so, which is why Init must switch it on again before
 * another run.
 */
#include "cooking/ui/window_events/animation_event_reward.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/ui/rewards/reward_item.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

REGISTER_COMPONENT(Animation_Event_Reward);

void Animation_Event_Reward::Describe(Fields& f) {
  f("RewardStartPos", _rewardStartPos).Required();
  f("EffectsParent", _effectsParent);
  f("Bubble", _bubble);
  f("WinBubble", _winBubble);
  f("PlateCount", _plateCount);
  f("CollectButton", _collectButton).Required();
  f("OtherButtons", _otherButtons);
  f("GiftAnims", _giftAnims).Required();
}

void Animation_Event_Reward::OnWake() { _collectButton->OnClick.Add(this, &Animation_Event_Reward::StartAnimation); }

void Animation_Event_Reward::Init(int level, const std::vector<Ref<RewardItem>>& rewards) {
  // A negative level or an empty list changes nothing, so whatever an earlier call set up stays in
  // place.
  if (level < 0 || rewards.empty()) return;
  // A timeline left from the last showing would go on moving the slots and switching the clip
  // during this one.
  _seq.Kill();
  _collectButton->GetObject().SetActive(true);
  if (_otherButtons) _otherButtons->SetActive(true);
  if (_effectsParent) _effectsParent->SetActive(false);
  // Hidden by their scale: the slots keep their places in the layout, which is only laid out as the window shows.
  _rewards = rewards;
  for (const Ref<RewardItem>& item : _rewards) item->GetTransform().SetLocalScale(0);
  // Levels past the last gift reuse it: with three gifts, level 5 picks index 2.
  const size_t chosen = std::min(static_cast<size_t>(level), _giftAnims.size() - 1);
  for (size_t i = 0; i < _giftAnims.size(); ++i) _giftAnims[i]->GetObject().SetActive(i == chosen);
  // The window is kept between showings: the gift comes back whole, at the first frame of its opening.
  _clip = _giftAnims[chosen];
  _clip->GoToAndStop("open", 0);
  if (const auto& court = Controller_Food_Court::Instance()) {
    // With five reward steps the last index is 4, so a granted level of 0 to 3 shows the plain
    // bubble and 4 the winning one.
    const int last = court->CurEventRewardsCount() - 1;
    const int granted = court->GetLastRewardLevel();
    if (_bubble) _bubble->SetActive(granted < last);
    if (_winBubble) _winBubble->SetActive(granted == last);
    if (_plateCount) _plateCount->SetText(Format("x{0}", court->GetCurrentEventRewardStepLevel(granted)));
  }
}

bool Animation_Event_Reward::IsShown() const { return !_collectButton->GetObject().IsActiveSelf(); }

void Animation_Event_Reward::StartAnimation() {
  // A second call while the gift is opening or open does nothing, so the slots' saved places are
  // not overwritten with the start position.
  if (IsShown() || !_clip) return;
  _collectButton->GetObject().SetActive(false);
  for (const Ref<SceneObject>& bubble : {_bubble, _winBubble}) {
    if (bubble) bubble->SetActive(false);
  }
  if (OnAnim) OnAnim();
  // Each slot's place is read just before the slot is moved to the gift, and the order matches
  // _rewards, so one index serves both lists.
  _savedPoss.clear();
  for (const Ref<RewardItem>& item : _rewards) {
    Transform& slot = item->GetTransform();
    _savedPoss.push_back(slot.Position());
    slot.SetPosition(_rewardStartPos->Position());
  }
  _seq.Kill();
  _clip->PlaySequence("open");
  // The prize comes out of the bursting gift to its slots; the open gift then rests behind it.
  _seq = TweenSequence(this)
             .InsertCallback(0.95f,
                             [this] {
                               // Comes before the move at 1.0 s, so the rewards are already
                               // visible, though tiny, as they leave the gift.
                               for (const Ref<RewardItem>& item : _rewards) {
                                 if (item) item->GetTransform().SetLocalScale(0.1f);
                               }
                             })
             .InsertCallback(1.2f,
                             [this] {
                               if (_effectsParent) _effectsParent->SetActive(true);
                             })
             .InsertCallback(2.0f, [this] { _clip->PlaySequence("idle"); });
  for (size_t i = 0; i < _rewards.size(); ++i) {
    // A reward that is gone is skipped without shifting the others' saved places.
    if (!_rewards[i]) continue;
    Transform& slot = _rewards[i]->GetTransform();
    // The move (1.0 to 1.5 s) and the growth (1.1 to 1.5 s) end together, and the punch starts
    // from there at full size. It is over at 1.8 s, before the gift goes idle at 2.0 s.
    _seq = _seq.Insert(1.0f, Tween::Move(&slot, _savedPoss[i], 0.5f).SetEase(Ease::OutQuad))
               .Insert(1.1f, Tween::Scale(&slot, 1, 0.4f))
               .Insert(1.5f, Tween::PunchScale(&slot, {0.1f, 0.1f, 0.1f}, 0.3f, {.Vibrato = 7, .Elasticity = 0.7f}));
  }
}
