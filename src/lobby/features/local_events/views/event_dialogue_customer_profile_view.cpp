/*
 * Draws a quest's speaker from the row's actor and expression. The actor's key finds the
 * character, the expression's name becomes a number, and the two together name a sprite in the
 * atlas. The large drawing is tried first and the face is the fallback; showing one hides the
 * other, as a view used again may still hold the last speaker. The drawing's first position is
 * remembered and each later placement starts from it.
 */
#include "lobby/features/local_events/views/event_dialogue_customer_profile_view.h"

#include "base/console.h"
#include "base/format.h"
#include "economy/game_data.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/story/characters/expressions.h"

namespace {

/// Characters whose drawings are framed differently from the rest: their scale, and how far right they move.
struct IllustFit {
  // Compared with the row's actor key, not with the name of the character's drawing.
  const char* Key;
  float Scale;
  float ShiftX;
};
constexpr IllustFit Fits[] = {{"Helena", 1, 0}, {"Arthur", 1, 0}, {"Conti", 0.5f, 130}};

}  // namespace

void EventDialogueQuestCustomerProfileView::Describe(Fields& f) {
  f("Illust", _imageIllust).Required();
  f("Profile", _imageProfile).Required();
}

void EventDialogueQuestCustomerProfileView::SetData(const GameData::LocalEventDialogueQuestData& row) {
  if (row.Actor.empty()) {
    GetObject().SetActive(false);
    _imageIllust->GetObject().SetActive(false);
    _imageProfile->GetObject().SetActive(false);
    return;
  }
  GetObject().SetActive(true);
  const auto* character = GameData::Find<GameData::CharacterData>(row.Actor);
  if (!character) {
    Console::Error(row.Actor + " does not exist in character table!");
    return;
  }
  const auto parsed = ParseEnum<DialogueExpressionType>(row.Expression);
  if (!parsed)
    Console::Error(Format("{0} expression {1} matching!, {2}", row.Key, row.Expression, "no expression of that name"));
  // Sprite names count one above the enum: a value of 2 asks for the suffix "_3". An unknown
  // expression is logged and drawn as IDLE.
  const int expression = static_cast<int>(parsed.value_or(DialogueExpressionType::IDLE)) + 1;
  AtlasConfig& atlas = AtlasConfig::Instance();
  if (Sprite illust = atlas.GetSceneGameIcon(Format("{0}_{1}", character->Illust, expression))) {
    _imageIllust->GetObject().SetActive(true);
    _imageProfile->GetObject().SetActive(false);
    _imageIllust->SetSprite(illust);
    _imageIllust->SetNativeSize();
    Transform& transform = _imageIllust->GetTransform();
    // Measured from where the template put it, so that a customer shown again does not drift.
    if (!_illustHome) _illustHome = transform.LocalPosition();
    float scale = IllustScale;
    float shift = 0;
    // An actor that is not in the table keeps the default scale and no shift.
    for (const IllustFit& fit : Fits) {
      if (row.Actor == fit.Key) scale = fit.Scale, shift = fit.ShiftX;
    }
    // For Conti, a home x of 40 gives 170 at half scale. Without a shift the whole home position
    // is put back, which undoes the shift of an earlier speaker.
    transform.SetLocalPosition(shift != 0 ? Vector3(_illustHome->x + shift, _illustHome->y, 0) : *_illustHome);
    transform.SetLocalScale(scale);
    return;
  }
  _imageIllust->GetObject().SetActive(false);
  _imageProfile->GetObject().SetActive(true);
  Sprite face = atlas.GetSceneGameIcon(Format("{0}_{1}", character->ProfileIcon, expression));
  // A face without this expression falls back to the character's first one.
  if (!face) face = atlas.GetSceneGameIcon(character->ProfileIcon + "_1");
  _imageProfile->SetSprite(face);
  // With no face at all there is no sprite to take a size from.
  if (face) _imageProfile->SetNativeSize();
}
REGISTER_COMPONENT(EventDialogueQuestCustomerProfileView);
