#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Dish;
class Effect_Visitor_Cake;
class Food;
class Image;
class Place_Visitor_Bubble;
class UserView;
class Visitor;
struct OrderInfo;

/// The bubble over a customer: what it ordered, its patience bar and the markers of a like to come.
class Bubble_Visitor final : public Component {
 public:
  void Describe(Fields& f) override;

  void Attach(Visitor& owner, bool bonusVisitor);
  void Detach();
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  /// Showing a bubble without open orders changes nothing.
  void SetVisible(bool value);

  void FillOrder(const OrderInfo& order);
  /// The first open order of that name starts its removal.
  bool RemoveOrder(const std::string& order);
  bool HasOrder(const std::string& order) const;
  /// Zero when there is no open order of that name.
  Vector3 GetOrderPlacePosition(const std::string& order) const;
  /// The slot whose removal is playing for that name, for the serving to fly to.
  Ref<Place_Visitor_Bubble> GetPlaceForDoneOrder(const std::string& order) const;
  /// The names of the open orders, in the bubble's order.
  std::vector<std::string> OpenOrders() const;

  void ShowLikeMarker(bool shown);
  void ShowCakeEffect();
  void Shake();
  void TryIndicateDanger();
  void StopIndicateDanger();

  int OrderCount() const;
  int InProgressOrderCount() const;

  /// Checks of the content, not run in play: the bar, the background and the canvas group are wired.
  bool CheckDescription() const;
  /// A bubble set higher than 72 covers the customer's head; warned of, not refused.
  bool ValidateBubblePosition(const std::string& sceneName) const;
  bool IsAllOrdersAlmostCompleted() const { return _isAllOrdersAlmostCompleted; }

  Ref<Image> MoodSlider;
  std::vector<Sprite> SliderSprites;
  std::vector<Ref<Place_Visitor_Bubble>> OrderPlaces;
  Ref<SceneObject> LikeMarker;
  Ref<SceneObject> EcoFoodMarker;
  Ref<Transform> Background;
  /// Where the eco marker drifts up to, through these local points, from a finished order.
  std::vector<Vector3> EcoPath;
  Ref<SceneObject> DangerEffect;
  Ref<Effect_Visitor_Cake> CakeEffect;
  /// The pictures of a bonus customer, the friend called to help or the chef: shown only for one.
  Ref<SceneObject> BonusRoot;
  Ref<SceneObject> ChefView;
  Ref<UserView> FriendView;
  Ref<CanvasGroup> Group;
  Ref<Visitor> CurrentVisitor;

 protected:
  void OnWake() override;
  void OnLateUpdate() override;

 private:
  struct OrderSpr {
    std::string Order;
    int PlaceIndex = 0;
  };

  void Clear();
  void PlaceOrder(const std::string& name, Food* food, Dish* dish);
  int FindOrder(const std::string& order, bool inProgress) const;
  void OnOrderCountChanged();
  void SetupLikeMarker();
  void SetupBonusViews(bool bonusVisitor);
  void AnimateEcoMarker();

  std::vector<OrderSpr> _orderSprites;
  bool _likesTarget = false;
  bool _isInited = false;
  bool _isAllOrdersAlmostCompleted = false;
  Vector3 _ecoPos;
  TweenSequence _ecoSeq;
  TweenSequence _shake;
  int _revealFrames = 0;
};

/// One order slot of a bubble: shows the ordered food or dish, and ticks it off when served.
class Place_Visitor_Bubble final : public Component {
 public:
  void Describe(Fields& f) override;

  void Init();
  void AssignOrder(const std::string& order, Food& food);
  void AssignOrder(const std::string& order, Dish& dish);
  /// Plays the tick, then clears the slot and calls back.
  void RemoveOrder(Action<> callback);
  void ClearOrder();

  bool IsFull() const;
  bool InProgress() const { return _sequence.IsActive(); }
  bool IsEmpty() const { return !IsFull(); }
  /// Empty unless full.
  std::string OrderName() const;
  /// A check of the content: without a tick a served order would vanish with no sign.
  bool CheckDescription() const;

  Ref<Image> Mark;

 protected:
  void OnLateUpdate() override;

 private:
  void AddMark();
  void RemoveMark();
  Ref<Transform> Item() const;

  Ref<Food> _food;
  Ref<Dish> _dish;
  Action<> _callback;
  TweenSequence _sequence;
  Ref<Transform> _markParent;
};
