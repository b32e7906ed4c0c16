/*
 * Carries one pooled piece of food through its life in the kitchen and picks the picture it shows.
 * Register collects its components, Init readies it for play, and Deinit takes it off its place
 * and turns it into a silent dummy again. SetLikeOrder sets _inOrder and has SetupImage choose
 * anew between the order picture and the level picture. Level, dish and order pictures are sought
 * from the most particular source to the plainest, an empty sprite meaning that the next one is
 * tried. Upgrade levels, asked of the level controller, are the index into the picture lists.
 */
#include "cooking/kitchen/food/food.h"

#include <algorithm>

#include "cooking/kitchen/effects/food_motion.h"
#include "cooking/kitchen/effects/food_presenters.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/food/place_trash.h"
#include "cooking/kitchen/machines/cooking_particles.h"
#include "cooking/kitchen/machines/food_fry.h"
#include "cooking/kitchen/taps/dst_tap_selection.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/utils/audio_link.h"
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/input/collider.h"
#include "engine/input/raycast_switch.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Food);

namespace {

// Without a level controller the answer is 0, which leads to the first picture of a list.
int UpgradeLevel(std::string_view upgrade) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level ? level->FindCurUpgradeLevel(upgrade) : 0;
}

// Levels past the end take the last sprite: level 5 of three sprites gives index 2, and -1 gives
// index 0. An empty list returns an empty sprite, on which the callers of PickSprite move to their
// next source. The early return also spares std::clamp an upper bound of -1, below its lower one,
// which is undefined.
Sprite Clamped(const std::vector<Sprite>& sprites, int index) {
  if (sprites.empty()) return {};
  return sprites[std::clamp(index, 0, static_cast<int>(sprites.size()) - 1)];
}

bool Contains(const Food::Names& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

}  // namespace

void Food::Describe(Fields& f) {
  f("Type", Type).CustomValue(Defs_Kitchen::FoodAttribute);
  f("Cake", Cake);
  f("Status", Status);
  f("LevelSprs", LevelSprs);
  f("DishSprs", DishSprs);
  f("OrderSprs", OrderSprs);
  f("CondDishSprs", CondDishSprs);
  f("CondOrderSprs", CondOrderSprs);
  f("DependSprFoods", DependSprFoods);
  f("TopDishSprs", TopDishSprs);
  f("TopOrderSprs", TopOrderSprs);
  f("TopSprLevelType", TopSprLevelType);
  f("TypeLvlSprs", TypeLvlSprs);
  f("TypeLvlDishSprs", TypeLvlDishSprs);
  f("TypeLvlOrderSprs", TypeLvlOrderSprs);
  f("LevelType", LevelType).CustomValue(Defs_Kitchen::UpgradeAttribute);
  f("SecondLevelType", SecondLevelType);
  f("LevelAnims", LevelAnims);
  f("HideInDish", HideInDish);
  f("HideInOrder", HideInOrder);
  f("AllowAdditionOrder", AllowAdditionOrder);
  f("OverlayInDish", OverlayInDish);
  f("IgnoreOverlayInOrder", IgnoreOverlayInOrder);
  f("EcoFood", EcoFood);
  f("AnimationPatch", AnimationPatch);
  f("MoveAnim", MoveAnim);
  f("NotUseEffect_Eco_Food", NotUseEffect_Eco_Food);
  f("IsOrderScale", IsOrderScale);
  f("OrderScale", OrderScale);
  f("IsOrderRotation", IsOrderRotation);
  f("OrderRotation", OrderRotation);
  f("OrderOffset", OrderOffset);
}

void Food::OnEnable() { Holder_Instances::OnEnable(); }
void Food::OnDisable() { Holder_Instances::OnDisable(); }

void Food::Register() {
  _image = GetComponent<Image>();
  for (const Ref<Component>& component : GetObject().Components()) {
    // _blinking is a plain pointer to this same component, so _blinkingComponent is kept beside it
    // and tested before each use. With several such components the last one found wins.
    if (auto* blinking = dynamic_cast<IAdditionalBlinking_Food_Sprite*>(component.Get())) {
      _blinking = blinking;
      _blinkingComponent = component;
    }
  }
  _clip = GetComponent<ClipPlayer>();
  if (_clip) {
    // Playing is left to StartEffects, which Init and Deinit call. Particles are looked up only
    // when there is no clip, so at most one of the two runs.
    _clip->SetAutoPlay(false);
  } else {
    _particles = GetComponentInChildren<ParticleSystem>(Inactive::Include);
  }
  // Every food has a switch, so that a dummy never takes a tap meant for the place behind it.
  _raycast = GetObject().GetOrAddComponent<RaycastSwitch>();
  _collider = GetComponent<Collider2D>();
  _ownSound = GetComponent<AudioSource>();
  _sounds = GetComponentsInChildren<AudioLink>(Inactive::Include);
  _srcTap = GetComponent<Src_Tap_Selection>();
  _dstTap = GetComponent<Dst_Tap_Selection>();
  _fry = GetComponent<FoodFry>();
  _smoke = GetComponentInChildren<Holder_Frying_Smoke>(Inactive::Include);
  _juicer = GetComponentInChildren<Holder_Cooking_Juicer>(Inactive::Include);
  _chunks = GetComponentsInChildren<Presenter_Chunk_Food>(Inactive::Include);
  Pool::Register(this);
}

void Food::Init() {
  _isInited = true;
  // A food that last served inside an order must come back with its level picture, so this is
  // cleared before SetupImage reads it.
  _inOrder = false;
  SetLikeDummy(false);
  if (_blinkingComponent) _blinking->Init(*this);
  if (_fry) _fry->ResetFryTime();
  SetupImage();
  SetupAnim();
  SetupEcoFood();
  StartEffects(true);
}

void Food::Deinit() {
  _isInited = false;
  // The pool is taking the food back already. Were the place to hand it back too, the food would count as free
  // while the place's listeners run, and one that lays a new food there could be given this one.
  if (const Ref<FoodPlace> place = _currentPlace; place && place->Food().Get() == this) place->FreePlace(false);
  // Needed besides the call above, because FreePlace clears the link only when the place still
  // holds this very food.
  _currentPlace = nullptr;
  SetLikeDummy(true);
  StopAnim();
  StartEffects(false);
}

void Food::StartEffects(bool start) {
  if (_clip) start ? _clip->Play() : _clip->Stop();
  if (_particles) start ? _particles->Play() : _particles->Stop();
  if (MoveAnim) start ? MoveAnim->Show() : MoveAnim->Hide();
  if (_smoke) start ? _smoke->Play() : _smoke->Stop();
  if (_juicer) start ? _juicer->Play() : _juicer->Stop();
  for (const Ref<AudioLink>& sound : _sounds) {
    if (sound) start ? sound->Play() : sound->Stop();
  }
}

void Food::SetCurrentPlace(const Ref<FoodPlace>& place) {
  // The test needs the old place, so it comes before the assignment. Blinking goes on for a place
  // with a PlaceFry beside it and off for one without; a null place leaves it as it was.
  if (place && place != _currentPlace && _blinkingComponent) {
    _blinking->SetState(static_cast<bool>(place->GetComponent<PlaceFry>()));
  }
  _currentPlace = place;
}

void Food::SetLikeOrder(bool yes) {
  // Must precede SetupImage, which chooses the picture by this flag. Passing false reverses
  // everything here: taps and sound return, and so does the level picture.
  _inOrder = yes;
  SetLikeDummy(yes);
  SetupImage();
  SetupEcoFood();
}

void Food::SetupEcoFood() {
  if (EcoFood) EcoFood->SetActive(false);
}

void Food::SetLikeDummy(bool yes) {
  if (_raycast) _raycast->SetOn(!yes);
  if (_srcTap) _srcTap->SetEnabled(!yes);
  if (_dstTap) _dstTap->SetEnabled(!yes);
  if (_collider) _collider->SetEnabled(!yes);
  if (_ownSound) _ownSound->SetEnabled(!yes);
}

void Food::SetupImage() {
  if (_image) {
    _image->SetSprite(_inOrder ? CurrentOrderSprite() : CurrentLevelSprite());
    _image->SetNativeSize();
  }
  // A layered food has pictures of its own for the bubble, and takes its usual ones back when it is handed out.
  for (const Ref<Presenter_Chunk_Food>& chunk : _chunks) {
    if (chunk) chunk->SetupSprite(_inOrder);
  }
}

void Food::SetupAnim() {
  if (LevelAnims.empty()) return;
  // Level 4 with three entries shows index 2. Only this one is switched on, and StopAnim switches
  // off the whole list, so the index need not be remembered.
  const int index = std::clamp(CurrentLevelByLevelType(), 0, static_cast<int>(LevelAnims.size()) - 1);
  if (LevelAnims[index]) LevelAnims[index]->SetActive(true);
}

void Food::StopAnim() {
  for (const Ref<SceneObject>& anim : LevelAnims) {
    if (anim) anim->SetActive(false);
  }
}

// One bin that accepts the food is enough, and with no bins the answer is no. The const_cast is
// there because CanTrashFood is handed a Ref to a non-const food.
bool Food::IsTrashable() const {
  if (_inOrder) return false;
  const Ref<Food> self(const_cast<Food*>(this));
  return std::ranges::any_of(PlaceTrash::Instances(), [&](const Ref<PlaceTrash>& can) {
    return can && can->CanTrashFood(self, IsAllowTrashGood());
  });
}

bool Food::IsAllowTrashGood() const { return _srcTap && _srcTap->AllowTrashGood; }

Vector2 Food::GetImageSize() const {
  if (!_image || !_image->GetSprite()) return {};
  return _image->GetSprite().Size();
}

void Food::SetAdditionalLevelState_Sprite(bool active) {
  if (_blinkingComponent) _blinking->SetState(active);
}

const std::string& Food::CurrentLevelType() const {
  if (_levelType.empty()) _levelType = LevelType.empty() ? Type : LevelType;
  return _levelType;
}

int Food::CurrentLevelByLevelType() const {
  // A negative value marks a level not asked for yet. The first answer is kept for the life of the
  // object, through Deinit and Init too, so a later change of the upgrade does not reach it.
  if (_levelByType < 0) _levelByType = UpgradeLevel(CurrentLevelType());
  return _levelByType;
}

// Serves as the second index of the two-way tables. In PickSprite the level of LevelType chooses
// the row, and this one, taken from SecondLevelType or else from the food's own type, chooses the
// sprite within it.
int Food::ExplicitCurrentLevel() const {
  if (_explicitLevel < 0) _explicitLevel = UpgradeLevel(SecondLevelType.empty() ? Type : SecondLevelType);
  return _explicitLevel;
}

// When LevelType is set and the table has rows, the plain list is not consulted at all. The two
// differ at the end: level 2 in a table of two rows gives an empty sprite, while level 2 in a
// plain list of two is clamped to index 1.
Sprite Food::PickSprite(const std::vector<Sprites_Type_Food>& typeLevels, const std::vector<Sprite>& levels) const {
  if (!LevelType.empty() && !typeLevels.empty()) {
    // Content must hold an entry for every reachable level.
    const int index = CurrentLevelByLevelType();
    if (index >= 0 && index < static_cast<int>(typeLevels.size())) return typeLevels[index][ExplicitCurrentLevel()];
    return {};
  }
  return Clamped(levels, CurrentLevelByLevelType());
}

Sprite Food::CurrentLevelSprite() const {
  if (Sprite sprite = PickSprite(TypeLvlSprs, LevelSprs)) return sprite;
  // Falls back to the sprite already on the image, so for a food without level pictures SetupImage
  // sets the same one again.
  return _image ? _image->GetSprite() : Sprite();
}

Sprite Food::CurrentDishSprite() const {
  if (Sprite sprite = PickSprite(TypeLvlDishSprs, DishSprs)) return sprite;
  return CurrentLevelSprite();
}

Sprite Food::CurrentOrderSprite() const {
  if (Sprite sprite = PickSprite(TypeLvlOrderSprs, OrderSprs)) return sprite;
  if (Sprite sprite = CurrentDishSprite()) return sprite;
  return CurrentLevelSprite();
}

// There is no fallback to the level picture here: an empty result means that the food has no top
// picture.
Sprite Food::CurrentTopDishSprite() const {
  if (TopDishSprs.empty()) return {};
  return Clamped(TopDishSprs, TopSprLevelType.empty() ? CurrentLevelByLevelType() : UpgradeLevel(TopSprLevelType));
}

Sprite Food::CurrentTopOrderSprite() const {
  if (TopOrderSprs.empty()) return CurrentTopDishSprite();
  // A level named by TopSprLevelType is asked for on each call, unlike the food's own, which is
  // cached.
  return Clamped(TopOrderSprs, TopSprLevelType.empty() ? CurrentLevelByLevelType() : UpgradeLevel(TopSprLevelType));
}

// Conditions are tried in their listed order, so a stricter one has to stand before a looser one.
// If bun and meat are needed and the foods are bun and salad, the condition is skipped. One that
// needs nothing fits any list of foods, and one without a sprite for the current level lets the
// search go on.
Sprite Food::ConditionSprite(const std::vector<Sprite_Food_Condition>& conditions, const Names& foods) const {
  for (const Sprite_Food_Condition& condition : conditions) {
    const auto& needed = condition.ConditionsForFood();
    if (!std::ranges::all_of(needed, [&](const std::string& food) { return Contains(foods, food); })) continue;
    if (Sprite sprite = condition.GetForLevel(CurrentLevelByLevelType())) return sprite;
  }
  return {};
}

Sprite Food::DependSprite() const {
  if (DependSprFoods.DependFood.empty()) return {};
  // Two levels choose this picture: the food's own and that of the DependFood.
  return DependSprFoods.GetForLevel(CurrentLevelByLevelType(), UpgradeLevel(DependSprFoods.DependFood));
}

Sprite Food::GetCurrentDishSprite(const Names& foods) const {
  if (Sprite sprite = ConditionSprite(CondDishSprs, foods)) return sprite;
  if (Sprite sprite = DependSprite()) return sprite;
  return CurrentDishSprite();
}

// Here the sequence matters as well: ContainsFood must have been added no later than this food.
// With bun added before meat, a condition on bun holds for meat, but one on meat does not hold for
// bun. A food missing from additionOrder fails the condition, and of repeated entries the first
// position counts.
Sprite Food::GetCurrentDishSprite(const Names& foods, const Names& additionOrder) const {
  for (const Sprite_Food_Condition& condition : CondDishSprs) {
    if (!Contains(foods, condition.ContainsFood)) continue;
    const auto first = std::ranges::find(additionOrder, condition.ContainsFood);
    const auto self = std::ranges::find(additionOrder, Type);
    if (first == additionOrder.end() || self == additionOrder.end() || first > self) continue;
    if (Sprite sprite = condition.GetForLevel(CurrentLevelByLevelType())) return sprite;
  }
  if (Sprite sprite = DependSprite()) return sprite;
  return CurrentDishSprite();
}

Sprite Food::GetCurrentOrderSprite(const Names& foods) const {
  if (Sprite sprite = ConditionSprite(CondOrderSprs, foods)) return sprite;
  if (Sprite sprite = DependSprite()) return sprite;
  return CurrentOrderSprite();
}
