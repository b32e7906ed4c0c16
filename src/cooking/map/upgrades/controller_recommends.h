#pragma once

#include <optional>
#include <vector>

#include "base/object.h"
#include "cooking/ui/play_window/helper_upgrade.h"

class Machine;

/// Marks the machines of an upgrade scene that are worth buying next: only those due at the earliest recommended
/// level, by priority and then price, and at most five, so that the marks point somewhere.
class Controller_Recommends {
 public:
  static constexpr int MaxCount = 5;

  void RegisterMachine(const Ref<Machine>& machine) { _machines.push_back(machine); }
  /// Recomputes every mark from the upgrade state.
  void Update();

  /// The indices of the candidates to mark, best first; an empty candidate is one that does not qualify.
  static std::vector<size_t> Choose(const std::vector<std::optional<Info_Recom_Upgrade>>& candidates,
                                    int maxCount = MaxCount);

 private:
  std::vector<Ref<Machine>> _machines;
  std::vector<Ref<Machine>> _marked;
};
