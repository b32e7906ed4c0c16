#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ids/item_type.h"
#include "lobby/guide/guide_step.h"

class GuideController;

/// Shows a merge of two items of one type with the merge hand, until the player merges two of them.
class GuideStepMergeBase : public GuideStepObject {
 public:
  virtual ItemType MergeItem() const = 0;
  virtual void Run();
  virtual void Finish();

  /// The board screen, uncovered, with a pair to show.
  bool Possible() const;

 protected:
  /// Watches until `observableLife` gives a value.
  void Register(const Observable<bool>& observableLife);
};

class GuideStepMerge final : public GuideStepMergeBase {
 public:
  GuideStepMerge(GuideStepIdentity identity, ItemType mergeItem, std::string msgDialog, GuideStepLinks links = {});

  void Initialize() override;
  ItemType MergeItem() const override { return _mergeItem; }
  void Run() override;
  void Finish() override;

 private:
  GuideStepIdentity _identity;
  ItemType _mergeItem;
  std::string _msgDialog;
  GuideStepLinks _links;
};

/// Points at a producer of the given types while the toolbox's scripted products are in a range, and finishes when
/// the range's end is reached.
class GuideStepProductBase : public GuideStepObject {
 public:
  virtual int ProductCntFrom() const = 0;
  virtual int ProductCntEnd() const = 0;
  virtual const std::vector<ItemType>& TargetItems() const = 0;
  virtual void Run();
  virtual void Finish();

  bool Possible() const;
  /// The first free item of the first target type that has one.
  Ref<ItemContent> PossibleItem() const;

 protected:
  void Register(const Observable<bool>& observableLife);
};

class GuideStepProduct final : public GuideStepProductBase {
 public:
  /// The toolboxes a new player taps, in the order they are looked for.
  static const std::vector<ItemType> GardenToolbox;

  GuideStepProduct(GuideStepIdentity identity, std::vector<ItemType> targetItems, std::pair<int, int> cnt,
                   std::string msgDialog, GuideStepLinks links = {});

  void Initialize() override;
  int ProductCntFrom() const override { return _cnt.first; }
  int ProductCntEnd() const override { return _cnt.second; }
  const std::vector<ItemType>& TargetItems() const override { return _targetItems; }
  void Run() override;
  void Finish() override;

 private:
  GuideStepIdentity _identity;
  std::vector<ItemType> _targetItems;
  std::pair<int, int> _cnt;
  std::string _msgDialog;
  GuideStepLinks _links;
  bool _dialogShown = false;
};
