#pragma once

#include "utils/cooking/holder_instances.h"

class Bubble_Visitor;
class TipHolder;
class Visitor;
struct OrderInfo;

/// A seat for one customer at a time, with its table for the tip and its order bubble.
class Place_Visitor final : public Holder_Instances<Place_Visitor> {
 public:
  void Describe(Fields& f) override;

  /// False when the seat is taken or no customer could be found.
  bool SpawnVisitor(const OrderInfo& order, bool bonusVisitor);
  /// The like and the tip, once for each customer.
  void TryGiveReward();
  void TryPutLike(float coef);
  /// The running happy chef's factor on its gold customer's tip, which is rounded down after it; 1 without one.
  static float GoldTipCoef();
  /// The customer walks out.
  void FreeVisitor();
  void SetTutorTargetByOrder();

  /// A tip still lying on the table keeps the seat taken.
  bool IsFree() const;
  bool IsBusy() const { return !IsFree(); }

  Place_Visitor& LockAutoSpawn() { return _lockAutoSpawn = true, *this; }
  Place_Visitor& UnlockAutoSpawn() { return _lockAutoSpawn = false, *this; }
  Place_Visitor& UseSpecificVisitor(int visitorIndex);
  Place_Visitor& NotUseSpecificVisitor() { return _useSpecificVisitor = false, *this; }

  int Index = -1;
  Ref<::TipHolder> TipHolder;
  Ref<Bubble_Visitor> Bubble;
  Ref<Visitor> CurrentVisitor;
  Ref<Transform> TutorTarget;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  /// The gold customer brings a bubble of its own, wide enough for its large order; the others borrow the seat's.
  bool HasOwnBubble(const Visitor& visitor) const;

  bool _rewarded = false;
  bool _lockAutoSpawn = false;
  bool _useSpecificVisitor = false;
  int _specificVisitorIndex = 0;
};
