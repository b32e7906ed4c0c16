/*
 * Draws the dish on a chef card and plays what happens to it. View_Chef_Card_Dish runs the buttons
 * and leaves the pictures to View_Simple_Chef_Card_Animation, which finds its images again by the
 * sprite they hold. View_Chef_Card_Cooking_Animation plays copies of clips one after another and
 * then calls the request's end step. View_Chef_Card_Effect makes the dish's own effect and passes
 * card states on to it. The soup and the wok answer those states, while the basket listens for
 * events, one of which InitDishParts fires once the pictures are laid out.
 */
#include "cooking/ui/chef_card/chef_card_dish_views.h"

#include <algorithm>

#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/ui/chef_card/holder_chef_card_ingredients.h"
#include "engine/animation/vector_clip.h"
#include "engine/content/content_library.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/chef_card_events.h"
#include "framework/events/event_manager.h"
#include "framework/exceptions.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Item_Chef_Card_Ingredient);
REGISTER_COMPONENT(Item_Chef_Card_Dish);
REGISTER_COMPONENT(View_Simple_Chef_Card_Animation);
REGISTER_COMPONENT(View_Chef_Card_Dish);
REGISTER_COMPONENT(View_Chef_Card_Cooking_Animation);
REGISTER_COMPONENT(View_Chef_Card_Effect);

namespace {

// Built by PlayNext to be handed to the log; it is not thrown there.
class Exception_Chef_Card_Cooking_Animation final : public WrapperException {
 public:
  using WrapperException::WrapperException;
};

}  // namespace

void Item_Chef_Card_Ingredient::Describe(Fields& f) {
  f("Name", Name);
  f("Sprite", Sprite);
  f("CoinSprite", CoinSprite);
  f("DishSprite", DishSprite);
  f("IconSprite", IconSprite);
  f("Clip", Clip);
  f("LayerInDish", LayerInDish);
  f("LayerOnTable", LayerOnTable);
  f("OffsetInDish", OffsetInDish);
  f("OffsetOnTable", OffsetOnTable);
}

// Says that the ingredient with IngredientIndex waits for the one with CollectAfter. Both are
// compared with IngredientInfo::Index, not with places in the ingredient list.
void Dependence_Clip::Describe(Fields& f) {
  f("IngredientIndex", IngredientIndex);
  f("CollectAfter", CollectAfter);
}

void Item_Chef_Card_Dish::Describe(Fields& f) {
  f("DishSprite", DishSprite);
  f("PlateSprite", PlateSprite);
  f("DishIntroSprite", DishIntroSprite);
  f("IngredientIntroSprite", IngredientIntroSprite);
  f("OpenClip", OpenClip);
  f("CookingClip", CookingClip);
  f("ServingClip", ServingClip);
  f("CardEffect", CardEffect);
  f("HideDishDuringOpenClip", HideDishDuringOpenClip);
  f("IngredientClipDependencies", IngredientClipDependencies);
  f("HideIngredientWhenCollectActive", HideIngredientWhenCollectActive);
  f("HideIngredientWhenAnimationActiveNames", HideIngredientWhenAnimationActiveNames);
}

namespace ChefCardDish {

// This lookup and the next one can give null, so callers test the result before reading a sprite
// or a list from it.
const Item_Chef_Card_Dish* TryGetDishItem(const std::string& dish) {
  return Holder_Chef_Card_Ingredients::TryGetDishItem(dish);
}

const Item_Chef_Card_Ingredient* TryGetIngredientItem(const std::string& ingredient) {
  return Holder_Chef_Card_Ingredients::TryGetIngredientItem(ingredient);
}

bool IsBlockedIngredientsCollect(const std::string& name, const Item_Chef_Card_Dish& dish,
                                 int parentIngredientOpenedIndex) {
  const auto& chef = Controller_Chef_Card::Instance();
  const auto* info = chef ? chef->CardDishInfo() : nullptr;
  // True means that nothing holds the ingredient back, and false that it has to wait. Without dish
  // info, or for a name the dish does not have, nothing is known to wait for, so the answer is
  // true.
  if (!info) return true;
  const auto& ingredients = info->Ingredients();
  const auto self = std::ranges::find(ingredients, name, &ChefCardConfig::IngredientInfo::Name);
  if (self == ingredients.end()) return true;
  for (const Dependence_Clip& dependence : dish.IngredientClipDependencies) {
    // parentIngredientOpenedIndex counts as collected already. With a dependence of 3 on 1,
    // ingredient 3 gives false until 1 is received, but true at once if 1 is passed as the parent.
    if (dependence.IngredientIndex != self->Index || dependence.CollectAfter == parentIngredientOpenedIndex) continue;
    const auto before = std::ranges::find(ingredients, dependence.CollectAfter, &ChefCardConfig::IngredientInfo::Index);
    // A dependence on an index that the dish lacks is ignored; otherwise the ingredient would wait
    // for good.
    if (before != ingredients.end() && !chef->IsRewardReceived(before->Name)) return false;
  }
  return true;
}

}  // namespace ChefCardDish

// ---- the pictures ----

void View_Simple_Chef_Card_Animation::Describe(Fields& f) {
  f("DishImages", DishImages);
  f("IconImages", IconImages);
  f("SpritesCanvas", _canvas);
  f("Effect", _effect);
}

// Images are only switched off and keep their sprites. Lookups by sprite still find them, and
// SetDirectState_Sprite does not treat them as free.
void View_Simple_Chef_Card_Animation::PrepareSprites() {
  for (const auto* images : {&DishImages, &IconImages}) {
    for (const Ref<Image>& image : *images) image->GetObject().SetActive(false);
  }
}

void View_Simple_Chef_Card_Animation::InitDishSprite(const ::Sprite& served) {
  if (DishImages.empty()) return;
  DishImages[0]->SetSprite(served);
  // The first image may still have the offset of a part from InitPartSprites, so it is put back to
  // the origin.
  DishImages[0]->GetTransform().SetLocalPosition({0, 0, 0});
  DishImages[0]->GetObject().SetActive(true);
}

void View_Simple_Chef_Card_Animation::InitPartSprites(std::vector<SpriteContainer> parts, bool dish) {
  const std::vector<Ref<Image>>& images = dish ? DishImages : IconImages;
  // Sorts the method's own copy, as parts is taken by value. Parts on the same layer keep the
  // order they came in.
  std::ranges::stable_sort(parts, {}, &SpriteContainer::LayerIndex);
  size_t slot = 0;
  for (const SpriteContainer& part : parts) {
    if (slot >= images.size()) {
      // Reported once for each part too many; the parts that already have a place are still shown.
      Log::TraceError(Tag_Cooking_Log::Window, "View_Chef_Card_Dish. Sprite parts more than part places!");
      continue;
    }
    // A part without a sprite takes no image, so the next one moves up and no gap is left.
    if (!part.Sprite) continue;
    Image& image = *images[slot++];
    image.SetSprite(part.Sprite);
    // Later layers lie over earlier ones: they come later among their siblings.
    image.GetTransform().SetLocalPosition({part.Offset.x, part.Offset.y, -0.1f * static_cast<float>(part.LayerIndex)});
    // Works because the parts come in rising layer order: each one goes to the end, so the highest
    // layer is last and on top.
    image.GetTransform().SetAsLastSibling();
    // A part not yet collected still gets its image and sprite, only switched off.
    // AnimateIngredientAppearance relies on this to find the image when the ingredient arrives.
    image.GetObject().SetActive(part.IsCollected);
  }
}

void View_Simple_Chef_Card_Animation::HideDishSprites() {
  // Starts at 1, so the first image stays as it is. It holds the whole dish after InitDishSprite,
  // or the lowest layer after InitPartSprites.
  for (size_t i = 1; i < DishImages.size(); ++i) DishImages[i]->GetObject().SetActive(false);
}

void View_Simple_Chef_Card_Animation::FadeSprites() {
  _fading.Kill();
  // Without a canvas there is nothing to fade, so the pictures go at once.
  if (!_canvas) return PrepareSprites();
  _fading = Tween::Fade(_canvas, 0, 0.3f).SetOwner(this).OnComplete(this, [this] {
    // The images are switched off before the alpha goes back to 1, or they would flash up again.
    // The alpha has to be restored, as the next dish is drawn on the same canvas.
    PrepareSprites();
    _canvas->SetAlpha(1);
  });
}

void View_Simple_Chef_Card_Animation::AnimateIngredientAppearance(const std::string& ingredient, Action<> onEnd) {
  // Every way out runs the end step: the window's add flow waits on it.
  const auto finish = [&] {
    if (onEnd) onEnd();
  };
  const auto* item = ChefCardDish::TryGetIngredientItem(ingredient);
  if (!item || !item->IconSprite) return finish();
  const auto& chef = Controller_Chef_Card::Instance();
  const auto* info = chef ? chef->CardDishInfo() : nullptr;
  const auto* dish = info ? ChefCardDish::TryGetDishItem(info->Name) : nullptr;
  // Such an ingredient is shown by the dish's own animation, so its icon stays off. The sequence
  // below still runs, and onEnd comes after the usual 0.6 s.
  const bool hidden = dish && std::ranges::find(dish->HideIngredientWhenAnimationActiveNames, ingredient) !=
                                  dish->HideIngredientWhenAnimationActiveNames.end();
  const auto found =
      std::ranges::find_if(IconImages, [&](const Ref<Image>& i) { return i->GetSprite() == item->IconSprite; });
  if (found == IconImages.end()) {
    Log::TraceError(Tag_Cooking_Log::Window, "View_Chef_Card_Dish. Not found corresponding image for icon!");
    return finish();
  }
  Image& image = **found;
  image.SetSprite(item->IconSprite);
  image.GetObject().SetActive(!hidden);
  // The earlier animation has to end before the scale is read. A scale read in the middle of a
  // pulse would be taken for the resting size, and the icon would grow a little with each
  // ingredient.
  _appearing.Kill(true);
  const Vector3 scale = image.GetTransform().LocalScale();
  // The length of the pulse, 0.4 s up and 0.2 s back. With an effect, which starts at 0.3 s, the
  // end moves to 0.3 s plus its duration: 1.3 s for an effect of one second.
  float end = 0.6f;
  TweenSequence sequence =
      TweenSequence(this).Append(Tween::Scale(&image, scale * 1.2f, 0.4f)).Append(Tween::Scale(&image, scale, 0.2f));
  if (!hidden && _effect) {
    // Less the sprite's own centre, which is nothing for a centred one.
    const Vector2 centre = item->IconSprite.Bounds().Center();
    _effect->GetTransform().SetPosition(image.GetTransform().Position() - Vector3{centre.x, centre.y, 0});
    sequence = sequence.InsertCallback(0.3f, {this, [this] { _effect->Restart(); }});
    end = _effect->Duration() + 0.3f;
  }
  _appearing = sequence.InsertCallback(end, {this, [onEnd = std::move(onEnd)] {
                                               if (onEnd) onEnd();
                                             }});
}

// Switches the first icon image that holds the sprite and tells whether there was one. It does not
// assign sprites; that is left to SetDirectState_Sprite.
bool View_Simple_Chef_Card_Animation::SetTableState_Sprite(const ::Sprite& sprite, bool isActive) {
  const auto found = std::ranges::find_if(IconImages, [&](const Ref<Image>& i) { return i->GetSprite() == sprite; });
  if (found == IconImages.end()) return false;
  (*found)->GetObject().SetActive(isActive);
  return true;
}

void View_Simple_Chef_Card_Animation::SetDirectState_Sprite(const ::Sprite& sprite, bool isActive) {
  // Hiding a sprite that is not on the table needs no image, so only a request to show goes on to
  // look for a free one.
  if (SetTableState_Sprite(sprite, isActive) || !isActive) return;
  const auto free = std::ranges::find_if(IconImages, [](const Ref<Image>& i) { return !i->GetSprite(); });
  // With no image left that lacks a sprite, the request is dropped without a word.
  if (free == IconImages.end()) return;
  (*free)->SetSprite(sprite);
  (*free)->GetObject().SetActive(true);
}

// ---- the dish area ----

void View_Chef_Card_Dish::Describe(Fields& f) {
  f("CookButtonInactive", _cookInactive).Required();
  f("CookButton", _cook).Required();
  f("AnimationView", _animation).Required();
  f("PrizeButton", _prizeButton).Required();
  f("PrizeOpen", _prizeOpen);
  f("ActiveSequence", _activeSequence);
  f("PrizeAnim", _prizeAnim).Required();
}

void View_Chef_Card_Dish::InitDishParts(std::vector<SpriteContainer> dish, std::vector<SpriteContainer> table,
                                        bool isFull, Action<> onCook, bool hideDish) {
  _animation->PrepareSprites();
  // With hideDish the pictures stay off after PrepareSprites, but the buttons and the event below
  // are still dealt with.
  if (!hideDish) {
    _animation->InitPartSprites(std::move(dish), true);
    _animation->InitPartSprites(std::move(table), false);
  }
  // An empty action stands for a dish that is not complete, and InitCookButton then shows the
  // inactive button.
  InitCookButton(true, isFull ? std::move(onCook) : Action<>());
  UpdatePrizeAnimation(false);
  // Has to come last: the basket effect answers by adding its sprouts to the table, and
  // PrepareSprites or the part images would otherwise undo them.
  EventManager::Fire(View_Chef_Card_Dish_InitDishPartsChanged{});
}

void View_Chef_Card_Dish::InitFullDish(const std::string& dishName, Action<> onClaim) {
  _animation->PrepareSprites();
  const auto* dish = ChefCardDish::TryGetDishItem(dishName);
  // The dish item's own sprite goes first; the served sprite stands in when there is no item or it
  // has no sprite.
  _animation->InitDishSprite(dish && dish->DishSprite ? dish->DishSprite
                                                      : Holder_Chef_Card_Ingredients::TryGetServedDishSprite(dishName));
  InitCookButton(true, {});
  // Must follow InitCookButton, which has just shown the inactive button; this call hides both
  // cook buttons in favour of the prize.
  UpdatePrizeAnimation(true);
  // Drops the claim action of an earlier dish, so that one click does not claim twice. Without
  // onClaim the prize shows but a click does nothing.
  _prizeButton->OnClick.Clear();
  if (onClaim) _prizeButton->OnClick.Add(this, [onClaim] { onClaim(); });
}

void View_Chef_Card_Dish::InitCookButton(bool show, Action<> onCook) {
  // Whether there is an action chooses the button, and the other one is always switched off, so
  // the two are not seen together. With show false both are off.
  if (onCook) {
    _cookInactive->GetObject().SetActive(false);
    _cook->GetObject().SetActive(show);
    _cook->OnClick.Clear();
    _cook->OnClick.Add(this, [onCook] { onCook(); });
  } else {
    _cook->GetObject().SetActive(false);
    _cookInactive->GetObject().SetActive(show);
  }
}

void View_Chef_Card_Dish::UpdatePrizeAnimation(bool readyToOpen) {
  _prizeAnim->GetObject().SetActive(readyToOpen);
  _prizeButton->GetObject().SetActive(readyToOpen);
  // Taking the prize away leaves the cook buttons alone, so InitDishParts can call this after
  // setting them up.
  if (!readyToOpen) return;
  _cook->GetObject().SetActive(false);
  _cookInactive->GetObject().SetActive(false);
  // The clip's object was switched on above, so the loop starts on an active object.
  _prizeAnim->SetLoopMode(VectorClip::LoopModes::Loop);
  _prizeAnim->PlaySequence(_activeSequence);
}

void View_Chef_Card_Dish::HideButtons() {
  _cook->GetObject().SetActive(false);
  _cookInactive->GetObject().SetActive(false);
  UpdatePrizeAnimation(false);
  _prizeButton->OnClick.Clear();
}

void View_Chef_Card_Dish::HideAll() {
  _animation->PrepareSprites();
  HideButtons();
}

void View_Chef_Card_Dish::HideDishesOnCook() {
  _animation->HideDishSprites();
  HideButtons();
}

void View_Chef_Card_Dish::FadeTableOnCook() {
  // The pictures take 0.3 s to fade, but the buttons go at once, so no second click can come in
  // while cooking starts.
  _animation->FadeSprites();
  HideButtons();
}

void View_Chef_Card_Dish::AnimateIngredientAppearance(const std::string& ingredient, Action<> onEnd) {
  _animation->AnimateIngredientAppearance(ingredient, std::move(onEnd));
}

void View_Chef_Card_Dish::SetState_Sprite(const ::Sprite& icon, bool isActive) {
  // The result is not used: a sprite that is not on the table is simply left out.
  _animation->SetTableState_Sprite(icon, isActive);
}

// ---- the clips ----

void View_Chef_Card_Cooking_Animation::TryPlayOrEnd(const std::vector<Ref<SceneObject>>& clips, Action<> onEnd) {
  // With nothing to play the end step runs at once, and a request that is still running is not
  // disturbed.
  if (clips.empty()) {
    if (onEnd) onEnd();
    return;
  }
  // A request still running gives way; its end step runs first, so that nothing waits on it for good.
  if (_endPlayingCallback || !_endedClips.empty()) End();
  // Filled after the End() above, which empties the queue and takes the old callback; set earlier,
  // the new request would be lost.
  _clips.assign(clips.begin(), clips.end());
  _endPlayingCallback = std::move(onEnd);
  // If the very first clip cannot start, the request ends here, so the caller gets its end step in
  // any case.
  if (!PlayNext()) End();
}

// Starts the next clip and returns true, or returns false when the queue is empty or the entry
// cannot be played. Callers answer false with End(), so one bad entry also drops the clips queued
// after it.
bool View_Chef_Card_Cooking_Animation::PlayNext() {
  if (_clips.empty()) return false;
  const Ref<SceneObject> next = _clips.front();
  _clips.pop_front();
  if (!next) return false;
  // Plays a copy placed under this view, so the clip object it was given keeps its state and can
  // be used again.
  const Ref<SceneObject> copy = Instantiate(next, Ref<Transform>(&GetTransform()));
  const Ref<VectorClip> clip = copy ? copy->GetComponent<VectorClip>() : Ref<VectorClip>();
  if (!clip) {
    Log::TraceException(Exception_Chef_Card_Cooking_Animation(Format("Animation clip is null for '{0}'", next->Name())),
                        true);
    if (copy) copy->Destroy();
    return false;
  }
  // Listed at its start, not at its end. A finished copy stays visible while the next one plays,
  // and End() hides them all together.
  _endedClips.push_back(copy);
  copy->SetActive(true);
  clip->Rewind();
  clip->SetLoopMode(VectorClip::LoopModes::Once);
  // Set along with the listener before Play, because OnStopped ignores a clip that is not the
  // current one.
  _clip = clip;
  clip->Stopped.Add(this, &View_Chef_Card_Cooking_Animation::OnStopped);
  clip->Play();
  return true;
}

void View_Chef_Card_Cooking_Animation::OnStopped(VectorClip& clip) {
  // A late signal from an earlier clip must not push the queue on.
  if (&clip != _clip.Get()) return;
  clip.Stopped.Remove(this, &View_Chef_Card_Cooking_Animation::OnStopped);
  if (!PlayNext()) End();
}

void View_Chef_Card_Cooking_Animation::End() {
  _clips.clear();
  if (_clip) _clip->Stopped.Remove(this, &View_Chef_Card_Cooking_Animation::OnStopped);
  _clip = {};
  for (const Ref<SceneObject>& copy : _endedClips) {
    if (copy) copy->SetActive(false);
  }
  _endedClips.clear();
  // Runs last, with the field emptied first, so the end step may start a new request from inside
  // the call without being taken for one that is still running.
  if (auto onEnd = std::exchange(_endPlayingCallback, {})) onEnd();
}

void View_Chef_Card_Cooking_Animation::OnDestroy() {
  _clips.clear();
  // Dropped without being called: the end step could reach objects that are going away with the
  // view.
  _endPlayingCallback = {};
}

// ---- the card effects ----

void View_Chef_Card_Effect::TryInitCardEffect(const std::string& dishName) {
  // One effect for the life of the view: once it exists, later calls do nothing, even for another
  // dish.
  if (_chefCardEffect) return;
  const auto* dish = ChefCardDish::TryGetDishItem(dishName);
  if (!dish || !dish->CardEffect) return;
  const Ref<SceneObject> copy = Instantiate(dish->CardEffect, Ref<Transform>(&GetTransform()));
  copy->SetActive(true);
  _chefCardEffect = copy->GetComponent<Effect_Chef_Card>();
}

void View_Chef_Card_Effect::UpdateEffects(Effect_Chef_CardType type) {
  // Many dishes may have no effect of their own; for them the state change is ignored.
  if (_chefCardEffect) _chefCardEffect->UpdateEffect(type);
}

namespace {

bool IsCardNew() {
  const auto& chef = Controller_Chef_Card::Instance();
  return chef && chef->IsNew();
}

bool IsCooked() {
  const auto& chef = Controller_Chef_Card::Instance();
  return chef && chef->IsDishCooked();
}

// Safe to repeat with the same value: a clip that is already playing goes on from where it is and
// does not start over. An empty reference is ignored.
void Run(const Ref<VectorClip>& clip, bool play) {
  if (!clip) return;
  if (!play) {
    clip->Stop(true);
    clip->GetObject().SetActive(false);
    return;
  }
  clip->GetObject().SetActive(true);
  clip->SetLoopMode(VectorClip::LoopModes::Loop);
  if (!clip->IsPlaying()) clip->Play();
}

}  // namespace

/// A soup: it bubbles as the ingredients go in, one level of bubbles a step, and steams once cooked.
class Effect_Soup_Chef_Card final : public Effect_Chef_Card {
 public:
  void Describe(Fields& f) override {
    f("SteamAnim", _steam).Required();
    f("BoilingAnim", _boiling).Required();
    f("Bubbles", _bubbles);
  }
  void UpdateEffect(Effect_Chef_CardType type) override {
    using enum Effect_Chef_CardType;
    const auto hideBubbles = [this] {
      for (const auto& bubble : _bubbles) bubble->SetActive(false);
    };
    // The order of the tests matters. Opening, adding, cooking or a new card turns everything off
    // even if the dish counts as cooked; after that a cooked dish steams, and whatever is left
    // boils.
    if (type == OpenCard || type == AddIngredient || type == Dish_Cooking || IsCardNew()) {
      Run(_steam, false);
      Run(_boiling, false);
      return hideBubbles();
    }
    if (type == DishCooked || IsCooked()) {
      Run(_boiling, false);
      Run(_steam, true);
      return hideBubbles();
    }
    Run(_steam, false);
    Run(_boiling, true);
    hideBubbles();
    // The level is an index into the list: level 2 shows the third set of bubbles and hides the
    // rest. A level beyond the list shows none.
    const int level = OpenedLevel();
    if (level >= 0 && level < static_cast<int>(_bubbles.size())) _bubbles[level]->SetActive(true);
  }

 private:
  void OnWake() override {
    Run(_steam, false);
    Run(_boiling, false);
  }
  /// The highest index among the ingredients that lie in the dish.
  static int OpenedLevel() {
    const auto& chef = Controller_Chef_Card::Instance();
    const auto* info = chef ? chef->CardDishInfo() : nullptr;
    const auto* dish = info ? ChefCardDish::TryGetDishItem(info->Name) : nullptr;
    // Returns 0 without a dish, the same as when only index 0 is in.
    if (!dish) return 0;
    int level = 0;
    for (const auto& ingredient : info->Ingredients()) {
      // An ingredient that was received but still waits for another is not counted. With 0, 1 and
      // 3 received and 3 waiting for 2, the level is 1. The 0 passed as the parent makes
      // dependences on index 0 count as met.
      if (chef->IsRewardReceived(ingredient.Name) &&
          ChefCardDish::IsBlockedIngredientsCollect(ingredient.Name, *dish, 0))
        level = std::max(level, ingredient.Index);
    }
    return level;
  }

  Ref<VectorClip> _steam, _boiling;
  std::vector<Ref<SceneObject>> _bubbles;
};
REGISTER_COMPONENT(Effect_Soup_Chef_Card);

/// A wok: its fire burns while the ingredients go in.
class Effect_Wok_Chef_Card final : public Effect_Chef_Card {
 public:
  void Describe(Fields& f) override { f("FireAnim", _fire).Required(); }
  void UpdateEffect(Effect_Chef_CardType type) override {
    using enum Effect_Chef_CardType;
    // Any other state puts the fire out, and so does a new or cooked card, whatever the state.
    Run(_fire, (type == CardIdle || type == AddIngredient) && !IsCardNew() && !IsCooked());
  }

 private:
  void OnWake() override { Run(_fire, false); }
  Ref<VectorClip> _fire;
};
REGISTER_COMPONENT(Effect_Wok_Chef_Card);

/// A basket from the farm: what is still to collect grows on the table until it goes into the dish.
class Effect_Farmers_Basket_Card final : public Effect_Chef_Card {
 public:
  // Pairs an ingredient's name with the picture that stands on the table until that ingredient is
  // received.
  struct Sprite_Sprout {
    std::string Ingredient;
    ::Sprite Sprite;
    void Describe(Fields& f) {
      f("Ingredient", Ingredient);
      f("Sprite", Sprite);
    }
  };

  void Describe(Fields& f) override { f("Sprouts", _sprouts); }
  // Empty because the basket does not follow card states; the two events below tell it all it
  // needs.
  void UpdateEffect(Effect_Chef_CardType) override {}

 private:
  void OnEnable() override {
    EventManager::Subscribe(this, &Effect_Farmers_Basket_Card::OnDishPartsChanged);
    EventManager::Subscribe(this, &Effect_Farmers_Basket_Card::OnAddStarted);
    // Searched from the root down, since the pictures belong to another branch than the one this
    // effect is placed in. The handlers test it, as nothing may be found.
    _animationView = GetTransform().Root().GetComponentInChildren<View_Simple_Chef_Card_Animation>();
  }
  void OnDisable() override {
    EventManager::Unsubscribe(this, &Effect_Farmers_Basket_Card::OnDishPartsChanged);
    EventManager::Unsubscribe(this, &Effect_Farmers_Basket_Card::OnAddStarted);
    _animationView = {};
  }
  void OnDishPartsChanged(const View_Chef_Card_Dish_InitDishPartsChanged&) {
    const auto& chef = Controller_Chef_Card::Instance();
    // A new card shows no sprouts.
    if (!_animationView || !chef || chef->IsNew()) return;
    for (const Sprite_Sprout& sprout : _sprouts) {
      // Runs after the table is laid out, so a sprout whose sprite is there already is just
      // switched on, and another takes an image without a sprite.
      if (!chef->IsRewardReceived(sprout.Ingredient)) _animationView->SetDirectState_Sprite(sprout.Sprite, true);
    }
  }
  void OnAddStarted(const ChefCard_AnimateAddIngredientStarted& e) {
    const auto sprout = std::ranges::find(_sprouts, e.Ingredient, &Sprite_Sprout::Ingredient);
    // Clears the sprout as its ingredient starts to move, so the two are not seen at once. Hiding
    // never takes up a free image.
    if (_animationView && sprout != _sprouts.end()) _animationView->SetDirectState_Sprite(sprout->Sprite, false);
  }

  std::vector<Sprite_Sprout> _sprouts;
  Ref<View_Simple_Chef_Card_Animation> _animationView;
};
REGISTER_COMPONENT(Effect_Farmers_Basket_Card);
