/*
 * Shows one RewardSet on a card and moves the card by tweens. Init must precede SendToEndPos,
 * which picks its target from the stored set. Flights and hiding both begin with Restart, so a new
 * movement replaces the last.
 */
#include "cooking/ui/rewards/prize_card.h"

#include "cooking/state/core/controller_locale.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(PrizeCard);

void PrizeCard::Describe(Fields& f) {
  f("Content", _content);
  f("RewardIcon", _icon);
  f("RewardCount", _count);
}

void PrizeCard::OnStart() {
  if (!_content || !_icon || !_count) Log::TraceError(Tag_Cooking_Log::UI, "PrizeCard: Wrong description!");
}

void PrizeCard::Init(const RewardSet& set) {
  _set = set;
  if (!_icon || !_count) return;
  const Controller_Sprite_Setup& sprites = *Controller_Sprite_Setup::Instance();
  _icon->SetSprite(set.Booster ? sprites.GetBoosterSprite(*set.Booster) : sprites.GetSpoonSprite(1));
  _count->SetText(set.Booster == BoosterName::Immortality
                      ? Controller_Locale::FormatTimeMinutes(static_cast<float>(set.Count))
                      : "x" + std::to_string(set.Count));
}

void PrizeCard::Restart() {
  _seq.Kill(true);
  // Undoes a scale that an interrupted shake or an earlier Hide left behind; a card sent to its
  // counter keeps the scale it has.
  if (!_hidden) GetTransform().SetLocalScale(1);
  _seq = TweenSequence(this);
}

void PrizeCard::Send(Vector3 position, Vector3 angles, float delay, float duration) {
  Restart();
  _seq.Insert(delay, Tween::Move(this, position, duration)).Insert(delay, Tween::Rotate(this, angles, duration));
  if (!_hidden) _seq.Append(Tween::ShakeScale(this, 0.2f, 0.25f));
}

void PrizeCard::SendToEndPos(const Transform& spoonsTarget, const Transform& boosterTarget, float delay,
                             float duration) {
  // Set before Send, since it stops Restart from resetting the scale and Send from adding a shake
  // that would disturb the shrinking. Nothing clears it, so later calls do not bring the card
  // back.
  _hidden = true;
  Send((_set.Booster ? boosterTarget : spoonsTarget).Position(), {0, 0, 180}, delay, duration);
  _seq.Insert(delay, Tween::Scale(this, 0.f, duration));
}

void PrizeCard::Hide() {
  Restart();
  _seq.Append(Tween::Scale(this, 0.f, 0.2f));
}
