// What the bar under the board tells about the selected item.

#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/data/data_item.h"
#include "lobby/delivery/atlas_config.h"
#include "utils/lobby/term_format.h"

namespace {

/// Follows the selection, and keeps showing the last item once it is let go.
class SelectItemView : public Component {
 public:
  void Inject(Container& container) override {
    container.Fill(_selection);
    _selection->Select().Subscribe(this, [this](const Ref<ItemContent>& item) {
      if (item) SetItem(*item);
    });
  }

 private:
  // Called with an existing item, since Inject drops the empty selection. Overrides need no test
  // for null.
  virtual void SetItem(const ItemContent& item) = 0;

  Ref<ItemSelectController> _selection;
};

class SelectItemIconView final : public SelectItemView {
  void SetItem(const ItemContent& item) override {
    GetComponent<Image>()->SetSprite(AtlasConfig::Instance().GetItemIcon(item.ItemType()));
  }
};

class SelectItemNameView final : public SelectItemView {
  void SetItem(const ItemContent& item) override {
    // The mark goes straight before the name: a locked item reads as the term in square brackets,
    // then its name, with no space added.
    const std::string lock = item.ItemLocal()->Lock ? "[" + AppUtils::TermFormat("ItemLocked") + "]" : "";
    GetComponent<Text>()->SetText(lock + DataItem::GetNameLoc(item.ItemType()));
  }
};

/// The status line, and the level line.
class SelectItemDescView final : public Component {
 public:
  void Describe(Fields& f) override { f("Level", _levelText); }
  void Inject(Container& container) override {
    // Follow needs _chests as well as _selection, so both are filled before the subscription.
    container.Fill(_selection, _chests);
    _selection->Select().Subscribe(this, &SelectItemDescView::Follow);
  }

 private:
  void Follow(const Ref<ItemContent>& item) {
    // Ends the watch on the previous item first; otherwise its later changes would overwrite the
    // text of the new one, or of an empty selection.
    _watch.Dispose();
    if (!item) return GetComponent<Text>()->SetText("");
    // These are the sources GetText depends on. The opening chest matters even when another chest
    // is selected, because a closed one then says that it has to wait.
    Observable<> changes = Streams::AnyOf(item->ObservablePossibleSpeedUp(), _chests->OpeningChest());
    // Items without a chest have no such state to watch, so it is added to the mix when there is
    // one.
    if (const auto chest = item->TryResolve<ItemChest>()) changes = Streams::AnyOf(changes, chest->ChestState());
    // Several changes in one frame lead to one redraw. The item can be gone by the time the batch
    // arrives, so it is tested again inside.
    _watch = changes.BatchFrame().Subscribe(this, [this, item] {
      if (item) Show(*item);
    });
  }

  // A disabled item tells nothing about itself: both lines are blanked.
  void Show(const ItemContent& item) {
    const bool isDisabled = item.ItemLocal()->IsDisable;
    GetComponent<Text>()->SetText(isDisabled ? "" : GetText(item));
    if (_levelText) _levelText->SetText(isDisabled ? "" : GetLevelText(item.ItemType()));
  }

  // The first match wins, so the order is the priority: bubble, then web, then cooldown, then
  // chest, then the item's plain description. A locked item inside a bubble therefore gets the
  // bubble text.
  std::string GetText(const ItemContent& item) const {
    if (item.ItemLocal()->InsideBubble) return AppUtils::TermFormat("StatusBar_BubbleBreakDesc");
    if (item.ItemLocal()->Lock) return AppUtils::TermFormat("StatusBar_UnlockItemDesc");
    if (item.OrderPossibleSpeedUp()) {
      // An item may have a cooldown text of its own, under the common key followed by an
      // underscore and its name. Without such a term the common text serves.
      const std::string own = "ItemDescCooldown_" + DataItem::GetName(item.ItemType());
      return AppUtils::TermFormat(AppUtils::CheckTermKey(own) ? own : "ItemDescCooldown");
    }
    // A closed chest says that only one can open if another is opening; with none opening it falls
    // through to the plain description. So does a chest in the Opening state that is not the one
    // the controller names.
    if (const auto chest = item.TryResolve<ItemChest>()) {
      const Ref<ItemChest> opening = _chests->OpeningChest().Value();
      const ChestState state = chest->ChestState().Value();
      if (state == ChestState::Opening && opening == chest) return AppUtils::TermFormat("StatusBar_OpeningChestDesc");
      if (state == ChestState::Opened) return AppUtils::TermFormat("StatusBar_ChestCanBeTapDesc");
      if (state == ChestState::NotOpen && opening) return AppUtils::TermFormat("StatusBar_OnlyOneChestOpen");
    }
    return DataItem::GetDescLoc(item.ItemType());
  }

  // The line has one slot, filled with the level number, such as 3, or with the word for the
  // highest level once that is reached.
  static std::string GetLevelText(ItemType type) {
    return AppUtils::TermFormat("flower_level", DataItem::IsMaxLevel(type) ? AppUtils::TermFormat("flower_level_max")
                                                                           : ToText(DataItem::GetLevel(type)));
  }

  Ref<Text> _levelText;
  Ref<ItemSelectController> _selection;
  Ref<ItemChestController> _chests;
  // The watch on the selected item's changes, replaced by Follow at each new selection.
  Disposable _watch;
};

/// Shows its object, or another one, on one board, while there is a selection or while there is none.
template <bool WhenSelected>
class ActiveBySelection final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Target", _target);
    f("Self", _self);
    f("Board", _ident);
  }
  void Inject(Container& container) override {
    container.Fill(_selection, _boards);
    // Either a new selection or a change of board can turn the object on or off, so both are
    // watched.
    Streams::AnyOf(_selection->Select(), _boards->BoardIdent()).Subscribe(this, [this] {
      const bool shown =
          static_cast<bool>(_selection->Select().Value()) == WhenSelected && _boards->BoardIdent().Value() == _ident;
      // Self starts out true, so a Target takes effect only when the template also turns Self off.
      // Without a Target the component's own object is switched.
      if (_self || !_target) return SetActive(shown);
      _target->GetObject().SetActive(shown);
    });
  }

 private:
  Ref<Transform> _target;
  bool _self = true;
  MergeBoardIdent _ident = MergeBoardIdent::Main;
  Ref<ItemSelectController> _selection;
  Ref<MergeBoardController> _boards;
};

using ActiveBySelectItem = ActiveBySelection<true>;
using ActiveByNonSelectdItem = ActiveBySelection<false>;

REGISTER_COMPONENT(SelectItemIconView);
REGISTER_COMPONENT(SelectItemNameView);
REGISTER_COMPONENT(SelectItemDescView);
REGISTER_COMPONENT(ActiveBySelectItem);
REGISTER_COMPONENT(ActiveByNonSelectdItem);

}  // namespace
