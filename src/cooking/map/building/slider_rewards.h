#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Button;
class Image;
class Preview_Reward_Items;
class Renovate_Slider_Rewards;
class Slider;
class Text;
struct Window_Hide;

/// One step's gift on the renovation's progress bar.
class Slider_Gift_On final : public Component {
 public:
  void Describe(Fields& f) override;

  void EnableGift(bool received, const std::string& amountText, Action<> action);
  /// Authoring: takes its parts from the names of its children.
  void Autofill();

  Ref<SceneObject> Gift;
  Ref<Button> GiftButton;
  Ref<SceneObject> RecievedGift;
  Ref<Text> AmountText;
  Ref<Transform> HintTransform;

 private:
  void OnWake() override;
  void OnClick();

  Action<> _action;
};

/// A star flies from a renovated slot's mark into the bar, and the bar moves on as it lands.
class Moving_Token final : public Component {
 public:
  void Describe(Fields& f) override;

  void StartAnimation(Transform* startPos, Action<> action);
  /// The city's own token picture, when its sprite setup has one.
  void SetupTokenImageFrom();
  /// The flight starts where `startPos` stands on the screen.
  void SetupStartPosition(Transform* startPos);

  std::vector<Ref<Transform>> MovingPath;
  Ref<Image> TokenImage;

 private:
  void OnStart() override;
  void OnDisable() override;

  std::vector<TweenSequence> _sequences;
  std::vector<Vector3> _localPath;
  int _index = 0;
};

/// The references of the renovation's progress bar.
class View_Slider_Rewards final : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<Renovate_Slider_Rewards> Renovate();
  void SetupGift(int i, bool received, Action<> action, const std::string& amountText);
  /// Authoring: takes the gifts and the token from under the view.
  void AutofillGiftsOnSlider();
  /// Authoring: gives each gift a "GiftImage" picture as its button's look over an invisible tap area.
  void Autofill();
  /// The flight that a renovation of a slot sends to the bar.
  void FlyTokenFrom(Transform& mark);

  std::vector<Ref<Slider_Gift_On>> GiftsOnSlider;
  Ref<Preview_Reward_Items> Preview;
  Ref<Slider> Bar;
  Ref<Text> SliderText;
  Ref<Moving_Token> Token;
  Ref<Renovate_Slider_Rewards> SliderRewards;

 private:
  void DescribeOperations(Operations& op) override;
};

/// Fills the bar from the event: a gift for each step, received or still to come, and the progress.
class Renovate_Slider_Rewards final : public Component {
 public:
  static constexpr float SliderMax = 4;

  void UpdateState();

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnWindowHide(const Window_Hide&) { UpdateState(); }

  Ref<View_Slider_Rewards> _view;
  bool _subscribed = false;
};
