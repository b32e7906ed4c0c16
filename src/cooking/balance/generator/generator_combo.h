#pragma once

#include <vector>

class LevelId;

/// What unbroken combos pay in one level. After its last step a combo starts over.
class Generator_Combo {
 public:
  explicit Generator_Combo(const LevelId& levelId);

  int CalculateMaxPossibleCombo(int foods) const;
  /// Whether more foods ever bring more gold.
  bool Pays() const { return _goldAfter.back() > 0; }

 private:
  /// The gold so far after 0, 1, 2... steps of one combo.
  std::vector<int> _goldAfter{0};
};
