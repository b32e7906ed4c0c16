/*
 * Draws one speaker of a story line. A row of the character table gives the portrait and the
 * fallback name, while the tint, talk mark and scale depend on who is speaking. Widget references
 * that are unset are skipped.
 */
#include "lobby/features/local_events/views/image_profile_event_view.h"

#include "base/console.h"
#include "base/format.h"
#include "economy/game_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/data/rows/story_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "utils/lobby/term_format.h"

void ImageProfileEventView::Describe(Fields& f) {
  f("Portrait", _portrait);
  f("Talk", _talk);
  f("Name", _name);
  f("ReverseX", _reverseX);
  f("NameAdditional1", _nameAdditional1);
  f("NameAdditional2", _nameAdditional2);
}

void ImageProfileEventView::SetView(const std::string& target, const std::string& nameKey, int expression) {
  const auto* character = GameData::Find<GameData::CharacterData>(target);
  if (!character) {
    Console::Error(target + " not in character table!");
    return;
  }
  if (_portrait) {
    AtlasConfig& atlas = AtlasConfig::Instance();
    // Expressions count from zero and icon names from one, so expression 2 asks for the profile
    // icon's name followed by "_3".
    Sprite face = atlas.GetSceneGameIcon(Format("{0}_{1}", character->ProfileIcon, expression + 1));
    // An expression without its own face borrows the first.
    if (!face) face = atlas.GetSceneGameIcon(character->ProfileIcon + "_1");
    _portrait->SetSprite(face);
    if (face) _portrait->SetNativeSize();
  }
  if (_name) {
    AppUtils::TermSetFont(
        _name,
        _nameAdditional1 + AppUtils::TermFormat(nameKey.empty() ? character->NameKey : nameKey) + _nameAdditional2);
  }
}

void ImageProfileEventView::SetColor(bool isMain) {
  if (_portrait) _portrait->SetColor(isMain ? Color::White() : Color{ListenerShade, ListenerShade, ListenerShade, 1});
  if (_talk) _talk->GetObject().SetActive(isMain);
  // This puts the scale back to 1, so a different SetScale has to come after SetColor to last.
  SetScale(1);
}

void ImageProfileEventView::SetScale(float value) {
  // Only x changes sign, which mirrors the face: 1.2 with _reverseX gives (-1.2, 1.2, 1.2).
  if (_portrait) _portrait->GetTransform().SetLocalScale(Vector3(_reverseX ? -value : value, value, value));
}
REGISTER_COMPONENT(ImageProfileEventView);
