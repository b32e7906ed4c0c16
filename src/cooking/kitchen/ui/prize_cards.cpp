/*
 * Holds the views of prize cards for money, spoons and recommendations, and the setup that joins
 * them into one card. A caller can match a setup to a set of prizes with IsAppropriate, and
 * ResetViewToDefault clears the extras before the card is used again. The CheckDescription methods
 * only log missing pieces, so the drawing code still tests most pieces before it touches them.
 */
#include "cooking/kitchen/ui/prize_cards.h"

#include <vector>

#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/particles/particle_system.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Card_Money_Prize);
REGISTER_COMPONENT(Card_Spoons_Prize);
REGISTER_COMPONENT(Card_Recommendation_Prize);
REGISTER_COMPONENT(Setup_Prize_Card);

void Card_Money_Prize::Describe(Fields& f) {
  f("Text", Text);
  f("TextAdding", TextAdding);
  f("RewardText", RewardText);
  f("MoneyIcon", MoneyIcon);
  f("LastPos", LastPos);
  f("MidPos", MidPos);
  f("RewardObj", RewardObj);
  f("ComboParticles", ComboParticles);
  f("ComboHolder", ComboHolder);
}

// Only the listed pieces count as an error; a card without RewardObj, ComboHolder or the other
// fields passes without a log.
void Card_Money_Prize::CheckDescription() const {
  if (!Text || !TextAdding || !MoneyIcon || !LastPos)
    Log::TraceError(Tag_Cooking_Log::UI, this, "Card_Money_Prize: Wrong description!");
}

// The scales are read on the first call only. A later call could meet a card in the middle of an
// animation and keep the changed scale as the original. Init must come before Reset, which writes
// these values back.
void Card_Money_Prize::Init() {
  if (std::exchange(_isInitialized, true)) return;
  if (ComboHolder) _comboHolderOriginalScale = ComboHolder->GetTransform().LocalScale();
  if (Text) _textOriginalScale = Text->GetTransform().LocalScale();
  if (TextAdding) _textAddingOriginalScale = TextAdding->GetTransform().LocalScale();
}

void Card_Money_Prize::Reset() const {
  if (ComboHolder) ComboHolder->GetTransform().SetLocalScale(_comboHolderOriginalScale);
  if (Text) Text->GetTransform().SetLocalScale(_textOriginalScale);
  if (TextAdding) TextAdding->GetTransform().SetLocalScale(_textAddingOriginalScale);
}

void Card_Spoons_Prize::Describe(Fields& f) {
  f("Icon", Icon);
  f("Text", Text);
  f("Tooltip", Tooltip);
  f("TooltipParticles", TooltipParticles);
  f("LastPos", LastPos);
  f("MidPos", MidPos);
}

void Card_Spoons_Prize::CheckDescription() const {
  if (!Text || !Icon || !Tooltip || !TooltipParticles || !LastPos || !MidPos)
    Log::TraceError(Tag_Cooking_Log::UI, this, "Card_Spoons_Prize: Wrong description!");
}

void Card_Spoons_Prize::Init(int count, bool hasTooltip) {
  if (Icon) {
    Icon->SetSprite(Controller_Sprite_Setup::Instance()->GetSpoonSprite(count));
    // The size follows the new sprite, so this has to come after SetSprite.
    Icon->SetNativeSize();
  }
  if (Text) {
    // The number shows from CountedFrom upwards, that value included; below it the icon alone
    // stands for the count.
    Text->SetActive(count >= CountedFrom);
    if (count >= CountedFrom) Text->SetText(std::to_string(count));
  }
  if (Tooltip) Tooltip->SetActive(false);
  _hasTooltip = hasTooltip;
}

// Needs an earlier Init with hasTooltip set. The tooltip is turned on before the shake and the
// particles start, as Init leaves it hidden.
void Card_Spoons_Prize::TryShowTooltip() const {
  if (!_hasTooltip || !Tooltip) return;
  Tooltip->SetActive(true);
  Tween::ShakeScale(&Tooltip->GetTransform(), 0.2f, 0.5f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true});
  if (TooltipParticles) TooltipParticles->Play();
}

void Card_Recommendation_Prize::Describe(Fields& f) {
  f("LastPos", LastPos);
  f("MidPos", MidPos);
}

void Card_Recommendation_Prize::CheckDescription() const {
  if (!LastPos || !MidPos) Log::TraceError(Tag_Cooking_Log::UI, this, "Card_Recommendation_Prize: Wrong description!");
}

void Setup_Prize_Card::Describe(Fields& f) {
  f("Money", Money);
  f("Spoons", Spoons);
  f("Recommendation", Recommendation);
}

void Setup_Prize_Card::CheckDescription() const {
  if (!Money) Log::TraceError(Tag_Cooking_Log::UI, this, "Setup_Prize_Card: Wrong description!");
}

// The match is exact in both directions. A card with Money and Spoons but no Recommendation fits
// only (true, true, false); it is refused for money alone, since its spoons part would have
// nothing to show.
bool Setup_Prize_Card::IsAppropriate(bool money, bool spoons, bool recommendation) const {
  return money == static_cast<bool>(Money) && spoons == static_cast<bool>(Spoons) &&
         recommendation == static_cast<bool>(Recommendation);
}

void Setup_Prize_Card::ResetViewToDefault() {
  // The reward object and the tooltip are hidden before SaveOrReset, so that they are already off
  // when the state of the three cards is handled.
  if (Money && Money->RewardObj) Money->RewardObj->SetActive(false);
  if (Spoons && Spoons->Tooltip) Spoons->Tooltip->SetActive(false);
  _state.SaveOrReset({Money, Spoons, Recommendation});
}
