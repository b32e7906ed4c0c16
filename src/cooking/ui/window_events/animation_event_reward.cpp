#include "cooking/ui/window_events/animation_event_reward.h"

#include <algorithm>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/ui/rewards/reward_item.h"
#include "engine/render/image.h"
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
  f("OpenGift", _openGift).Required();
}

void Animation_Event_Reward::OnWake() { _collectButton->OnClick.Add(this, &Animation_Event_Reward::StartAnimation); }

void Animation_Event_Reward::Init(int level, const std::vector<Ref<RewardItem>>& rewards) {
  if (level < 0 || rewards.empty()) return;
  _seq.Kill();
  _collectButton->GetObject().SetActive(true);
  if (_otherButtons) _otherButtons->SetActive(true);
  if (_effectsParent) _effectsParent->SetActive(false);
  // Hidden by their scale: the slots keep their places in the layout, which is only laid out as the window shows.
  _rewards = rewards;
  for (const Ref<RewardItem>& item : _rewards) item->GetTransform().SetLocalScale(0);
  const size_t chosen = std::min(static_cast<size_t>(level), _giftAnims.size() - 1);
  for (size_t i = 0; i < _giftAnims.size(); ++i) _giftAnims[i]->GetObject().SetActive(i == chosen);
  if (_clip != _giftAnims[chosen]) {
    if (_clip) _clip->SetSprite(_closedGift);
    _clip = _giftAnims[chosen];
    _closedGift = _clip->GetSprite();
  }
  // The window is kept between showings: the gift comes back whole.
  _clip->SetSprite(_closedGift);
  _clip->GetTransform().SetLocalScale(1);
  _clip->GetTransform().SetLocalAngle(0);
  if (const auto& court = Controller_Food_Court::Instance()) {
    const int last = court->CurEventRewardsCount() - 1;
    const int granted = court->GetLastRewardLevel();
    if (_bubble) _bubble->SetActive(granted < last);
    if (_winBubble) _winBubble->SetActive(granted == last);
    if (_plateCount) _plateCount->SetText(Format("x{0}", court->GetCurrentEventRewardStepLevel(granted)));
  }
}

bool Animation_Event_Reward::IsShown() const { return !_collectButton->GetObject().IsActiveSelf(); }

void Animation_Event_Reward::StartAnimation() {
  if (IsShown() || !_clip) return;
  _collectButton->GetObject().SetActive(false);
  for (const Ref<SceneObject>& bubble : {_bubble, _winBubble}) {
    if (bubble) bubble->SetActive(false);
  }
  if (OnAnim) OnAnim();
  _savedPoss.clear();
  for (const Ref<RewardItem>& item : _rewards) {
    Transform& slot = item->GetTransform();
    _savedPoss.push_back(slot.Position());
    slot.SetPosition(_rewardStartPos->Position());
  }
  Transform& gift = _clip->GetTransform();
  _seq.Kill();
  // The gift shakes and bursts open, then makes way for the prize, which comes out of it to its slots.
  _seq = TweenSequence(this)
             .Append(Tween::ShakeRotation(&gift, 12, 0.9f, {.Vibrato = 14}))
             .InsertCallback(0.9f, [this] { _clip->SetSprite(_openGift); })
             .InsertCallback(0.95f,
                             [this] {
                               for (const Ref<RewardItem>& item : _rewards) {
                                 if (item) item->GetTransform().SetLocalScale(0.1f);
                               }
                             })
             .Insert(1.0f, Tween::Scale(&gift, 0, 0.3f).SetEase(Ease::InBack))
             .InsertCallback(1.2f, [this] {
               if (_effectsParent) _effectsParent->SetActive(true);
             });
  for (size_t i = 0; i < _rewards.size(); ++i) {
    if (!_rewards[i]) continue;
    Transform& slot = _rewards[i]->GetTransform();
    _seq = _seq.Insert(1.0f, Tween::Move(&slot, _savedPoss[i], 0.5f).SetEase(Ease::OutQuad))
               .Insert(1.1f, Tween::Scale(&slot, 1, 0.4f))
               .Insert(1.5f, Tween::PunchScale(&slot, {0.1f, 0.1f, 0.1f}, 0.3f, {.Vibrato = 7, .Elasticity = 0.7f}));
  }
}
