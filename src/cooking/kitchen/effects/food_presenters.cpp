/*
 * Chooses which prepared picture, object or clip stands for food, judging by upgrade level, by how
 * many places are filled, by the foods in a dish or by whether a kit is open. The presenter of a
 * single food is the centre: the dish presenter switches such presenters on by food type, and the
 * refresher runs their choice by amount again when a placement event names one of its foods. The
 * layer, place and upgrade presenters work on their own. Upgrade levels come from the level
 * controller and count as 0 while there is none.
 */
#include "cooking/kitchen/effects/food_presenters.h"

#include <algorithm>
#include <stdexcept>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/utils/audio_link.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Presenter_Simple_Food);
REGISTER_COMPONENT(Presenter_Simple_Dish);
REGISTER_COMPONENT(Presenter_Chunk_Food);
REGISTER_COMPONENT(Presenter_Place_Check);
REGISTER_COMPONENT(Presenter_Upgrade_Depended);
REGISTER_COMPONENT(Replacer_Refresh);

namespace {

/// The entry at the index, kept within the list; the list is not empty.
template <class T>
const T& Clamped(const std::vector<T>& list, int index) {
  // With three entries, index 5 gives the last and -1 the first. An empty list would put the upper
  // bound below the lower one, which std::clamp does not allow, so callers test for that
  // beforehand.
  return list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}

int UpgradeLevel(std::string_view upgrade) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level ? level->FindCurUpgradeLevel(upgrade) : 0;
}

void Draw(const Ref<Image>& image, const Sprite& sprite, bool nativeSize) {
  if (!image) return;
  image->SetSprite(sprite);
  if (nativeSize) image->SetNativeSize();
}

}  // namespace

void Set_Level_Sprite::Describe(Fields& f) { f("LevelSprs", LevelSprs); }

// ---- Presenter_Simple_Food ----

void Presenter_Simple_Food::Describe(Fields& f) {
  f("Type", Type);
  f("LevelType", LevelType);
  f("LevelSprs", LevelSprs);
  f("LevelObjs", LevelObjs);
  f("LevelClips", LevelClips);
  f("ChildImages", ChildImages);
  f("Places", Places);
  f("LevelSprSets", LevelSprSets);
  f("ConsiderType", ConsiderType);
  f("DefaultStatesIfEmpty", DefaultStatesIfEmpty);
  f("LevelObjectSets", LevelObjectSets);
  f("setNativeSize", setNativeSize);
}

void Presenter_Simple_Food::DescribeOperations(Operations& op) {
  op("RemoveEmptyPlaces", &Presenter_Simple_Food::RemoveEmptyPlaces);
}

const std::string& Presenter_Simple_Food::CurrentLevelType() {
  // std::exchange returns the old flag and sets it in one step, so the name is worked out on the
  // first call only and later changes to Type or LevelType are not seen. A flag is used because
  // the name itself may be empty.
  if (!std::exchange(_levelTypeRead, true)) _levelType = LevelType.empty() ? Type : LevelType;
  return _levelType;
}

int Presenter_Simple_Food::CurrentLevelByLevelType() {
  // -1 means not read yet. Once read, the level is kept, so a later change of the upgrade does not
  // alter this presenter.
  if (_level < 0) _level = UpgradeLevel(CurrentLevelType());
  return _level;
}

Sprite Presenter_Simple_Food::CurrentLevelSprite() {
  // Without level pictures the image's present sprite is returned, so DrawImage leaves the main
  // picture as it is and gives the same one to the child images.
  if (!LevelSprs.empty()) return Clamped(LevelSprs, CurrentLevelByLevelType());
  return _image ? _image->GetSprite() : Sprite();
}

void Presenter_Simple_Food::OnWake() {
  _image = GetComponent<Image>();
  _sounds = GetComponents<AudioLink>();
}

void Presenter_Simple_Food::ShowClips(bool play) {
  const int level = CurrentLevelByLevelType();
  for (int i = 0; i < static_cast<int>(LevelClips.size()); ++i) {
    const Ref<VectorClip>& clip = LevelClips[i];
    if (!clip) continue;
    // The level is not clamped here, unlike for the pictures: with two clips and level 2, both go
    // inactive.
    clip->GetObject().SetActive(i == level);
    if (play) {
      clip->Play(true);
    } else {
      clip->Stop(true);
    }
  }
}

void Presenter_Simple_Food::OnEnable() {
  for (const Ref<AudioLink>& sound : _sounds) sound->Play();
  ShowClips(true);
}

void Presenter_Simple_Food::OnDisable() {
  for (const Ref<AudioLink>& sound : _sounds) {
    if (sound) sound->Stop();
  }
  ShowClips(false);
}

void Presenter_Simple_Food::DrawImage() {
  const Sprite sprite = CurrentLevelSprite();
  Draw(_image, sprite, setNativeSize);
  for (const Ref<Image>& child : ChildImages) Draw(child, sprite, setNativeSize);
}

void Presenter_Simple_Food::OnStart() {
  DrawImage();
  const int level = CurrentLevelByLevelType();
  for (int i = 0; i < static_cast<int>(LevelObjs.size()); ++i) {
    if (LevelObjs[i]) LevelObjs[i]->SetActive(i == level);
  }
}

bool Presenter_Simple_Food::TrySetupAmountDependentSprites() {
  if (Places.empty()) return false;
  const int counted = static_cast<int>(std::ranges::count_if(Places, [this](const Ref<FoodPlace>& place) {
    // A busy place is enough by default. With ConsiderType its food must also be of this
    // presenter's type, so a busy place without a food no longer counts.
    if (!place || !place->IsBusy()) return false;
    return !ConsiderType || (place->Food() && place->Food()->Type == Type);
  }));
  // One filled place is entry 0, and -1 means that none is filled. Three filled places give 2,
  // which a list of two clamps to its last entry.
  const int index = counted - 1;
  // Picture sets come first: when there are any, each path below returns and LevelObjectSets is
  // not looked at.
  if (!LevelSprSets.empty()) {
    if (index < 0) {
      // The usual level picture comes back, but the answer is still false because no amount was
      // shown. Without the flag, the picture of the last amount stays.
      if (DefaultStatesIfEmpty) DrawImage();
      return false;
    }
    const Set_Level_Sprite& set = Clamped(LevelSprSets, index);
    if (set.LevelSprs.empty() || !_image) return false;
    // The pictures of amounts differ in size, so they always take their own.
    Draw(_image, Clamped(set.LevelSprs, CurrentLevelByLevelType()), true);
    return true;
  }
  if (LevelObjectSets.empty() || index < 0) return false;
  const Ref<SceneObject> shown = Clamped(LevelObjectSets, index);
  if (!shown) return false;
  // Everything goes off before the chosen object goes on, so an object listed for several amounts
  // still ends up visible. A missing choice has already returned, leaving the objects untouched.
  for (const Ref<SceneObject>& object : LevelObjectSets) {
    if (object) object->SetActive(false);
  }
  shown->SetActive(true);
  return true;
}

void Presenter_Simple_Food::RemoveEmptyPlaces() {
  std::erase_if(Places, [](const Ref<FoodPlace>& place) { return !place; });
}

// ---- Presenter_Simple_Dish ----

void Presenter_Simple_Dish::Describe(Fields& f) {
  f("DishName", DishName);
  f("FoodPresenters", FoodPresenters);
  f("ShowOnlyFirstPresenter", ShowOnlyFirstPresenter);
}

bool Presenter_Simple_Dish::TrySetup(const Dish& dish) {
  // Presenters left on by an earlier dish must go off first, as the loop below only switches on.
  for (const Ref<Presenter_Simple_Food>& presenter : FoodPresenters) {
    if (presenter) presenter->GetObject().SetActive(false);
  }
  bool shown = false;
  for (const Ref<Presenter_Simple_Food>& presenter : FoodPresenters) {
    if (!presenter || std::ranges::find(dish.Foods(), presenter->Type) == dish.Foods().end()) continue;
    presenter->GetObject().SetActive(true);
    // The call stands to the left of `||` on purpose of order: the other way round, one success
    // would keep the later presenters from setting up their amounts.
    shown = presenter->TrySetupAmountDependentSprites() || shown;
    if (ShowOnlyFirstPresenter) break;
  }
  // This reports amount pictures only; a presenter can be switched on for its food and the result
  // still be false.
  return shown;
}

// ---- Presenter_Chunk_Food ----

void Presenter_Chunk_Food::Describe(Fields& f) {
  f("Upgrade", Upgrade);
  f("LevelSprites", LevelSprites);
  f("LevelSpritesInOrder", LevelSpritesInOrder);
  f("SetNativeSize", SetNativeSize);
}

void Presenter_Chunk_Food::OnStart() {
  if (!_image) _image = GetComponent<Image>();
  _foodUpgradeLevel = UpgradeLevel(Upgrade);
  SetupSprite(false);
}

Sprite Presenter_Chunk_Food::Choose(bool inOrder) const {
  // A layer without pictures of its own for orders uses the usual ones there too.
  const std::vector<Sprite>& list = inOrder && !LevelSpritesInOrder.empty() ? LevelSpritesInOrder : LevelSprites;
  return list.empty() ? Sprite() : Clamped(list, _foodUpgradeLevel);
}

// Draws with the level read last, by OnStart or GetCurrentSprite. Before OnStart has found the
// image, this does nothing.
void Presenter_Chunk_Food::SetupSprite(bool inOrder) { Draw(_image, Choose(inOrder), SetNativeSize); }

Sprite Presenter_Chunk_Food::GetCurrentSprite() {
  _foodUpgradeLevel = UpgradeLevel(Upgrade);
  return Choose(false);
}

// ---- Presenter_Place_Check ----

void Presenter_Place_Check::Describe(Fields& f) {
  f("FoodType", FoodType);
  f("CheckPlaces", CheckPlaces);
  f("ShowIfAnyFilled", ShowIfAnyFilled);
  f("Presenter", Presenter);
}

void Presenter_Place_Check::OnUpdate() {
  if (!Presenter) return;
  const int count = static_cast<int>(std::ranges::count_if(CheckPlaces, [this](const Ref<FoodPlace>& place) {
    return place && place->Food() && place->Food()->Type == FoodType;
  }));
  // A missing place is not counted as filled but still adds to the size, so when all are required
  // it keeps the object hidden. With an empty list, 0 equals 0 and the object shows.
  Presenter->SetActive(ShowIfAnyFilled ? count > 0 : count == static_cast<int>(CheckPlaces.size()));
}

// ---- Presenter_Upgrade_Depended ----

void Presenter_Upgrade_Depended::Describe(Fields& f) {
  f("Upgrade", Upgrade);
  f("Kit", Kit);
  f("PresenterType", Type);
  f("_useKitOnly", _useKitOnly);
  f("LevelSprites", LevelSprites);
  f("SetNativeSize", SetNativeSize);
  f("LevelObects", LevelObects);
}

Ref<Image> Presenter_Upgrade_Depended::Image() {
  // An image given through SetImage is used as it is; otherwise the object's own is looked up on
  // first need. The result may still be null after the log entry, so callers have to test it.
  if (!_image) _image = GetComponent<::Image>();
  if (!_image) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Kitchen, this, "Add Image on {0} for correct work of component.",
                          GetObject().Name());
  }
  return _image;
}

void Presenter_Upgrade_Depended::OnStart() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Without a level controller the kit counts as open.
  _isKitAvailable = !level || !level->IsCurKitLocked(Kit);
  GetObject().SetActive(_isKitAvailable);
  for (const Ref<SceneObject>& object : LevelObects) {
    if (object) object->SetActive(_isKitAvailable);
  }
  // So far the level objects were switched all together with the kit. SetLevel narrows them down
  // to one, while `_useKitOnly` leaves them all on.
  if (!_isKitAvailable || _useKitOnly) return;
  _upgradeLevel = UpgradeLevel(Upgrade);
  SetLevel(_upgradeLevel);
}

void Presenter_Upgrade_Depended::SetLevel(int level) {
  switch (Type) {
    case PresenterType::Objects:
      // A level past the list changes nothing: with three objects, level 3 leaves them as they
      // were. A level below 0 gets through and turns them all off.
      if (level >= static_cast<int>(LevelObects.size())) return;
      for (int i = 0; i < static_cast<int>(LevelObects.size()); ++i) {
        if (LevelObects[i]) LevelObects[i]->SetActive(i == level);
      }
      return;
    case PresenterType::Sprites:
      if (level >= static_cast<int>(LevelSprites.size())) return;
      if (const Ref<::Image> image = Image()) Draw(image, LevelSprites[std::max(level, 0)], SetNativeSize);
      return;
  }
  // Both known types return above, so only a value outside the enum gets here.
  throw std::out_of_range("Presenter_Upgrade_Depended: unknown presenter type");
}

// ---- Replacer_Refresh ----

void Replacer_Refresh::Describe(Fields& f) {
  f("FoodTypes", FoodTypes);
  f("Presenters", Presenters);
}

void Replacer_Refresh::OnWake() { EventManager::Subscribe(this, &Replacer_Refresh::OnPlaceFood); }

void Replacer_Refresh::OnDestroy() { EventManager::Unsubscribe(this, &Replacer_Refresh::OnPlaceFood); }

void Replacer_Refresh::OnPlaceFood(const Kitchen_PlaceFood& e) {
  for (const std::string& type : FoodTypes) {
    if (type != e.Food) continue;
    for (const Ref<Presenter_Simple_Food>& presenter : Presenters) {
      // Each presenter counts its own places again, so the event serves only to name the food
      // type.
      if (presenter) presenter->TrySetupAmountDependentSprites();
    }
  }
}
