#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/signal.h"

#include "base/ordered_map.h"

class Component;
class Visitor;

/// The waiter booster: while it lasts, a waiter hands the customer who most needs it something that is ready.
class Processor_Waiter_Boost {
 public:
  /// Its subscriptions end with `owner`, or with `DeInit`.
  void Init(const Component& owner);
  void DeInit();
  void UpdateAutoServeTimer(float deltaTime);
  /// The most foods that a dish of this name is ordered with, so that the waiter does not serve one half made.
  int GetDishMaxIngrCount(const std::string& dishName) const;
  /// At most one item; false when nobody could be served.
  bool TryAutoServeVisitor();
  /// The longest the waiter goes without looking again, even when nothing happens in the kitchen.
  float GetAdditionalCheckTimer() const { return std::max(_afterCombineDelay, _waiterDelay * 1.1f); }

 private:
  using Comparison = std::function<bool(const Visitor&, const Visitor&)>;

  bool IsActive() const;
  void StartAutoServe();
  void TryStartAutoServeTimer();
  void Arm();
  Comparison GetAutoserveComparison() const;
  void InitMaxDishIngrCount();

  float _afterCombineDelay = 1;
  float _minTreshold = 2;
  float _waiterDelay = 0.5f;
  float _additionalCheckTimer = 0;
  float _autoServeTimer = 0;
  Comparison _curAutoserveComparison;
  OrderedMap<std::string, int> _maxDishIngrCount;
  std::vector<std::function<void()>> _unsubscribe;
};
