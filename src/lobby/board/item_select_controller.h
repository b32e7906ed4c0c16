#pragma once

#include "base/reactive_property.h"
#include "engine/injection/service.h"

class ItemContent;

/// The one selected item. It is let go when it leaves the board, goes into the inventory, or the board closes.
class ItemSelectController final : public Service {
 public:
  ItemSelectController();

  ReadOnlyReactiveProperty<Ref<ItemContent>> Select() const { return _select; }
  void SetSelect(const Ref<ItemContent>& item) { _select = item; }
  /// Tells the watchers even if it is already selected.
  void SetForceSelect(const Ref<ItemContent>& item) { _select.SetValueAndForceNotify(item); }
  void Clear() { SetSelect({}); }

 private:
  ReactiveProperty<Ref<ItemContent>> _select;
};
