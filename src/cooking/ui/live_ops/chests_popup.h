#pragma once

#include <vector>

#include "views/base_popup.h"

class ChestItem;

/// The lobby's chests: the same four chests as the town map's window, one opening at a time.
class ChestsPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void Show(bool instant, const ViewArguments& arguments) override;

  void SetupItems();
  bool CanPlayOpenChest() const;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUIChange(const struct Chests_UIChange&);

  std::vector<Ref<ChestItem>> _items;
};
