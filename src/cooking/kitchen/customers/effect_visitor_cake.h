#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"

class FoodPlace;
class Slider;
class Visitor;

/// The patience that a cake gives back, shown on the bubble while the customer eats it.
class Effect_Visitor_Cake final : public Component {
 public:
  void Describe(Fields& f) override;

  void Attach(Visitor& owner) { _parent = &owner; }
  void Detach() { _parent = nullptr; }
  void Show();
  void Hide(bool force);
  /// Before the cake arrives, so that the bar starts from the present mood.
  void PresetValue();

  Ref<Slider> Bar;
  Ref<Transform> Handle;

 protected:
  void OnStart() override { Hide(true); }
  void OnUpdate() override;
  void OnDestroy() override { _sequence.Kill(); }

 private:
  Ref<Visitor> _parent;
  TweenSequence _sequence;
  bool _shown = false;
};

/// Fires its action when a food waiting on its places is one that a customer has ordered.
class Orders_Check final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Check();

  std::vector<std::string> CheckTypes;
  std::vector<Ref<FoodPlace>> Places;
  EventList<> Action;

 private:
  void OnStart() override;
};
