#pragma once

#include "base/enum.h"
#include "lobby/guide/guide_step.h"

DECLARE_NAMED_ENUM(ItemType);

/// Leads the player through opening a blue or brown chest: the chest on the board, then the button that opens it.
/// Any chest starting to open finishes it, and the hand then points at the button that speeds the opening up.
class GuideStepOpenChest final : public GuideStepObject {
 public:
  explicit GuideStepOpenChest(GuideStepIdentity identity) : _identity(std::move(identity)) {}

  void Initialize() override;
  static bool PossibleItem(ItemType type);
  /// An unopened blue or brown chest.
  static bool PossibleItem(const Ref<ItemContent>& item);
  /// The open button's hint, for the selected item.
  bool Possible(const Ref<ItemContent>& selected) const;
  bool PossibleSelectChest() const;
  void RunSelectChest();
  void RunOpenChest();

 private:
  bool Finished() const { return _identity.Property->Value(); }
  Task<> FinishTutorialAsync();

  GuideStepIdentity _identity;
};

/// Shows nothing: notes that a brown chest has begun to open.
class GuideStepOpenBrownChest final : public GuideStepObject {
 public:
  explicit GuideStepOpenBrownChest(GuideStepIdentity identity) : _identity(std::move(identity)) {}

  void Initialize() override;
  void FinishTutorial() { *_identity.Property = true; }

 private:
  GuideStepIdentity _identity;
};
