#pragma once

#include "ids/item_type.h"
#include "lobby/guide/guide_step.h"

// The steps that point at a button of the board or the lobby: the stack, the book, the backpack and the shop.

/// Points at the stack button while its top item is of one type, until that item is taken out.
class GuideStepStackItem final : public GuideStepObject {
 public:
  GuideStepStackItem(GuideStepIdentity identity, ItemType itemType)
      : _identity(std::move(identity)), _itemType(itemType) {}

  void Initialize() override;
  void Run();
  void Finish();

 private:
  GuideStepIdentity _identity;
  ItemType _itemType;
};

/// Points once at the lobby's book button, the first time the map shows with the book open.
class GuideStepShowClickBook final : public GuideStepObject {
 public:
  GuideStepShowClickBook(GuideStepIdentity identity, Observable<bool> possible)
      : _identity(std::move(identity)), _possible(std::move(possible)) {}

  void Initialize() override;

 private:
  Task<> Finish();

  GuideStepIdentity _identity;
  Observable<bool> _possible;
};

/// Shows how to drag an item into the backpack, with two lines. It acts the first time the board shows once the
/// backpack is open.
class GuideStepShowClickInventory final : public GuideStepObject {
 public:
  GuideStepShowClickInventory(GuideStepIdentity identity, Observable<bool> possible)
      : _identity(std::move(identity)), _possible(std::move(possible)) {}

  void Initialize() override;
  void Finish();

 private:
  Task<> FinishOnMainBoard();
  static std::vector<Ref<ItemContent>> FreeItems();
  Task<> Greet(Ref<ItemContent> chosen);

  GuideStepIdentity _identity;
  Observable<bool> _possible;
};

/// Greets the opening of sales once, the first time they are open while the board shows, as soon as no lesson or
/// other line speaks there.
class GuideStepShopSale final : public GuideStepObject {
 public:
  GuideStepShopSale(GuideStepIdentity identity, Observable<bool> possible)
      : _identity(std::move(identity)), _possible(std::move(possible)) {}

  void Initialize() override;
  void Finish();

 private:
  Task<> Greet();

  GuideStepIdentity _identity;
  Observable<bool> _possible;
};

/// Walks the player through a first purchase: the shop button, the purchase, the shop's close button, then the stack
/// button until an item is taken from it. The purchase itself is reported through `OnPurchased`.
class GuideStepShopPurchase final : public GuideStepObject {
 public:
  GuideStepShopPurchase(GuideStepIdentity identity, Observable<bool> possible)
      : _identity(std::move(identity)), _possible(std::move(possible)) {}

  void Initialize() override;
  void Run();
  void OpenShop();
  void OnPurchased();
  void Slot();
  void Finish();
  int Process() const { return _process; }

 private:
  GuideStepIdentity _identity;
  Observable<bool> _possible;
  int _process = 0;
  bool _shopAvailable = false;
  bool _purchased = false;
};
