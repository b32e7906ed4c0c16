#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;
class CanvasGroup;
class Image;
class ParticleSystem;
class SceneObject;
class VectorClip;

/// One ingredient of a chef card's dish: its pictures in a row, in the dish and on the table, and the clip of it
/// going into the dish.
class Item_Chef_Card_Ingredient final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string Name;
  ::Sprite Sprite, CoinSprite, DishSprite, IconSprite;
  /// A clip template, played in a copy.
  Ref<SceneObject> Clip;
  int LayerInDish = 0, LayerOnTable = 0;
  Vector2 OffsetInDish, OffsetOnTable;
};

/// An ingredient whose clip waits for another one to be in the dish first.
struct Dependence_Clip {
  int IngredientIndex = 0;
  int CollectAfter = 0;
  void Describe(Fields& f);
};

/// A chef card's dish: its pictures, its opening, cooking and serving clips, and the effect over its card.
class Item_Chef_Card_Dish final : public Component {
 public:
  void Describe(Fields& f) override;

  ::Sprite DishSprite, PlateSprite, DishIntroSprite, IngredientIntroSprite;
  Ref<SceneObject> OpenClip, CookingClip, ServingClip, CardEffect;
  bool HideDishDuringOpenClip = false;
  std::vector<Dependence_Clip> IngredientClipDependencies;
  std::vector<int> HideIngredientWhenCollectActive;
  std::vector<std::string> HideIngredientWhenAnimationActiveNames;
};

namespace ChefCardDish {

/// The templates of the dishes and ingredients, by name, once fetched; none before, or for a name without one.
const Item_Chef_Card_Dish* TryGetDishItem(const std::string& dish);
const Item_Chef_Card_Ingredient* TryGetIngredientItem(const std::string& ingredient);

/// Whether an ingredient may lie in the dish: every ingredient the dish says it must follow is collected, leaving
/// out the one whose index is `parentIngredientOpenedIndex`. A name the dish lacks counts as free.
bool IsBlockedIngredientsCollect(const std::string& name, const Item_Chef_Card_Dish& dish,
                                 int parentIngredientOpenedIndex);

}  // namespace ChefCardDish

/// What the chef card window is doing, for the card's effect.
NAMED_ENUM(Effect_Chef_CardType, OpenCard, CardIdle, AddIngredient, Dish_Cooking, DishCooked);

/// The layered pictures of the dish and of the ingredients on the table beside it.
class View_Simple_Chef_Card_Animation final : public Component {
 public:
  /// One picture: what it shows, whether it is shown, its layer and where it lies.
  struct SpriteContainer {
    ::Sprite Sprite;
    bool IsCollected = false;
    int LayerIndex = 0;
    Vector2 Offset;
    bool operator==(const SpriteContainer& other) const {
      return Sprite == other.Sprite && LayerIndex == other.LayerIndex;
    }
  };

  void Describe(Fields& f) override;

  void PrepareSprites();
  void InitDishSprite(const ::Sprite& served);
  void InitPartSprites(std::vector<SpriteContainer> parts, bool dish);
  void HideDishSprites();
  void FadeSprites();
  /// The ingredient's picture on the table swells and sparkles. `onEnd` always runs, even without a picture.
  void AnimateIngredientAppearance(const std::string& ingredient, Action<> onEnd);
  bool SetTableState_Sprite(const ::Sprite& sprite, bool isActive);
  void SetDirectState_Sprite(const ::Sprite& sprite, bool isActive);

  std::vector<Ref<Image>> DishImages, IconImages;

 private:
  Ref<CanvasGroup> _canvas;
  Ref<ParticleSystem> _effect;
  Tween _fading, _appearing;
};

/// The dish area of the chef card window: the pictures, the cook button (and its stand-in while the dish is not
/// complete) and the cooked dish's prize.
class View_Chef_Card_Dish final : public Component {
 public:
  using SpriteContainer = View_Simple_Chef_Card_Animation::SpriteContainer;

  void Describe(Fields& f) override;

  void InitDishParts(std::vector<SpriteContainer> dish, std::vector<SpriteContainer> table, bool isFull,
                     Action<> onCook, bool hideDish);
  void InitFullDish(const std::string& dishName, Action<> onClaim);
  void InitCookButton(bool show, Action<> onCook);
  void UpdatePrizeAnimation(bool readyToOpen);
  void HideAll();
  void HideDishesOnCook();
  void FadeTableOnCook();
  void AnimateIngredientAppearance(const std::string& ingredient, Action<> onEnd);
  void SetState_Sprite(const ::Sprite& icon, bool isActive);

  View_Simple_Chef_Card_Animation& Animation() { return *_animation; }

 private:
  void HideButtons();

  Ref<Button> _cookInactive, _cook, _prizeButton;
  Ref<View_Simple_Chef_Card_Animation> _animation;
  Ref<SceneObject> _prizeOpen;
  std::string _activeSequence = "reward_0";
  Ref<VectorClip> _prizeAnim;
};

/// Plays clip templates one after another, each in a copy of its own, and then says so once.
class View_Chef_Card_Cooking_Animation final : public Component {
 public:
  /// With nothing to play `onEnd` runs at once; a template that can't play ends the request, and whatever was
  /// queued behind it is dropped with it, so the next request starts clean.
  void TryPlayOrEnd(const std::vector<Ref<SceneObject>>& clips, Action<> onEnd);

 private:
  void OnDestroy() override;
  bool PlayNext();
  void OnStopped(VectorClip& clip);
  void End();

  Ref<VectorClip> _clip;
  Action<> _endPlayingCallback;
  std::deque<Ref<SceneObject>> _clips;
  std::deque<Ref<SceneObject>> _endedClips;
};

/// A dish's own effect over its card, told what the window is doing.
class Effect_Chef_Card : public Component {
 public:
  virtual void UpdateEffect(Effect_Chef_CardType type) = 0;
};

/// Holds the card effect of the dish, made once.
class View_Chef_Card_Effect final : public Component {
 public:
  void TryInitCardEffect(const std::string& dishName);
  void UpdateEffects(Effect_Chef_CardType type);

 private:
  Ref<Effect_Chef_Card> _chefCardEffect;
};
