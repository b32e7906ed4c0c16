#pragma once

#include "economy/currencies.h"
#include "engine/scene/component.h"
#include "ids/item_type.h"

class Image;
class Sprite;
class Text;

/// Shows one item, or an amount of a currency. An entry fills all of its widgets with the same call.
class ItemBase : public Component {
 public:
  virtual void SetItem(ItemType type) = 0;
  virtual void SetItem(Currencies currency, int count) = 0;
};

/// The picture, at its own size unless `IgnoreNativeSize`.
class ItemIcon final : public ItemBase {
 public:
  void Describe(Fields& f) override;
  void SetItem(ItemType type) override;
  void SetItem(Currencies currency, int count) override;
  void SetItem(const Sprite& sprite);

 private:
  void OnWake() override;
  Ref<Image> OwnImage();

  bool _ignoreNativeSize = false;
  Ref<Image> _image;
};

/// The picture, which opens the handbook at its item.
class ItemIconButton final : public ItemBase {
 public:
  void Inject(Container& container) override;
  void SetItem(ItemType type) override;
  void SetItem(Currencies currency, int count) override;
  void OnClicked();

 private:
  Ref<Image> _image;
  ItemType _itemType = ItemType::None;
};

class ItemName final : public ItemBase {
 public:
  void SetItem(ItemType type) override;
  void SetItem(Currencies currency, int count) override;
};

class ItemLevelText final : public ItemBase {
 public:
  void SetItem(ItemType type) override;
  void SetItem(Currencies currency, int count) override;
};

/// Opens the handbook at its item; nothing for none.
class ItemInfoButton final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  void OnClicked();

  ItemType itemType = ItemType::None;
};
