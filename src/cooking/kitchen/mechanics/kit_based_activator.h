#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

/// Shows its object only while the level's kits are unlocked, or locked, as asked: a station that comes with a kit.
class KitBasedActivator final : public Component {
 public:
  NAMED_MEMBER_ENUM(Condition, ALL_UNLOCKED, ANY_UNLOCKED, ALL_LOCKED);

  void Describe(Fields& f) override;

  bool AllLocked() const { return _allLocked; }
  bool AllUnlocked() const { return _allUnlocked; }
  bool AnyUnlocked() const { return !_allLocked; }

  std::vector<std::string> Kits;
  Condition EnableCondition = Condition::ALL_UNLOCKED;
  /// Once, when the object stays on.
  EventList<> Action;

 private:
  void OnStart() override;

  bool _allLocked = true;
  bool _allUnlocked = true;
};
