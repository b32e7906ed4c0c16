#pragma once

#include <optional>
#include <string>

#include "base/geometry.h"
#include "cooking/kitchen/effects/fly_effect.h"

class Bubble_Visitor;
class Transform;
class TweenSequence;
class Visitor;

/// Shows a serving on its way: a copy of the served item flies from where it was tapped to the order it fills. The
/// serving itself has already happened.
class Effect_Order_Fly final : public FlyEffect {
 public:
  /// The kitchen's one instance, made on first use under the level's effect layer; none outside a kitchen.
  static Effect_Order_Fly* Order();

  void SendFood(const std::string& foodType, Vector2 startPos, Vector2 startScale, const Visitor& visitor);
  void SendDish(const std::string& dishAlias, Vector2 startPos, Vector2 startScale, const Visitor& visitor);

  /// Where the waiter stands under what he carries, and how far he lifts it first.
  static constexpr Vector3 WaiterOffset{-30, -50, 0};
  static constexpr Vector2 WaiterMoveUp{0, 50};
  static constexpr float WaiterMoveUpTime = 0.4f;

  /// While one lives, what is served is the waiter's to carry.
  struct WaiterServing {
    WaiterServing();
    ~WaiterServing();
    WaiterServing(const WaiterServing&) = delete;
    WaiterServing& operator=(const WaiterServing&) = delete;
  };
  static bool IsWaiterServing();

 private:
  void Send(Component& item, bool isCake, const std::string& order, Vector2 startPos, Vector2 startScale,
            const Visitor& visitor);
  /// To the slot that is ticking the order off; to the bubble when that is over already; none without a bubble.
  static std::optional<Vector3> EndFor(const Visitor& visitor, bool isCake, const std::string& order);
};
