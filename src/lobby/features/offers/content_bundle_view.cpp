/*
 * Lists the owned packs as entries that work like a radio group and reports each pick as a
 * DressConfirm event. The view pools its entries and fills them through Setup, which reads the
 * current state from the pack controller. Enabled entries share one static list, through which a
 * tapped entry turns the others off. Build has to run before Scroll, because it finds the entry to
 * scroll to.
 */
#include "lobby/features/offers/content_bundle_view.h"

#include <algorithm>

#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/ui/content_packs/preview_content.h"
#include "cooking/ui/content_packs/selection_scroll.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/custom_content_events.h"
#include "framework/events/event_manager.h"
#include "lobby/features/offers/dress_up_popup.h"

REGISTER_COMPONENT(Item_Content_Bundle);
REGISTER_COMPONENT(View_Content_Bundle);

namespace {

Controller_Custom_Content& Packs() { return *Controller_Custom_Content::Instance(); }

/// The entries alive now, in the order they were enabled: a pick turns the others off.
std::vector<Item_Content_Bundle*>& LiveItems() {
  static std::vector<Item_Content_Bundle*> items;
  return items;
}

void Pick(const std::string& key) { EventManager::Fire(DressUpPopup::DressConfirm{key}); }

}  // namespace

void Item_Content_Bundle::Describe(Fields& f) {
  f("SwitchButton", _switchButton).Required();
  f("OnObject", _onObject).Required();
  f("OffObject", _offObject).Required();
  f("BundleNameText", _name).Required();
  f("Icon", _icon);
}

void Item_Content_Bundle::OnEnable() {
  LiveItems().push_back(this);
  EventManager::Subscribe(this, &Item_Content_Bundle::OnLoaded);
  EventManager::Subscribe(this, &Item_Content_Bundle::OnRemoved);
}

void Item_Content_Bundle::OnDisable() {
  // Switch writes to each entry in this list, so one that is disabled must leave it.
  std::erase(LiveItems(), this);
  EventManager::Unsubscribe(this, &Item_Content_Bundle::OnLoaded);
  EventManager::Unsubscribe(this, &Item_Content_Bundle::OnRemoved);
}

void Item_Content_Bundle::OnLoaded(const CustomContentPack_Loaded& e) {
  // The event names the bundle, which a pack may share under another name.
  if (!IsEmpty() && e.Name == Packs().BundleOf(_contentName)) Setup(_contentName);
}

void Item_Content_Bundle::OnRemoved(const CustomContentPack_Removed&) { SetOn(IsActive()); }

bool Item_Content_Bundle::IsActive() const {
  const Controller_Custom_Content& packs = Packs();
  if (IsEmpty()) return packs.IsDefaultContentPackActive() || packs.IsAllPackElementsActive({});
  return packs.IsAllPackElementsActive(_contentName);
}

void Item_Content_Bundle::Setup(const std::string& pack) {
  _contentName = pack;
  // Named after its choice, so that each can be told apart.
  GetObject().SetName("Entry_" + (pack.empty() ? std::string("classic") : pack));
  _name->SetText(SelectionScroll::PackName(pack));
  // The classic entry keeps the icon it was made with. A pack without a preview hides its icon
  // until a later Setup finds one.
  if (!pack.empty() && _icon) {
    const auto preview = Packs().GetContent<Preview_Content>(pack);
    _icon->GetObject().SetActive(preview != nullptr);
    if (preview) _icon->SetSprite(preview->SettingWindowPreview);
  }
  _selected = IsActive();
  SetOn(_selected);
  // Setup runs again when an entry is reused or its bundle loads. Without the clear, one tap would
  // call Switch twice, and the second call would undo the pick.
  _switchButton->OnClick.Clear();
  _switchButton->OnClick.Add(this, &Item_Content_Bundle::Switch);
}

void Item_Content_Bundle::Switch() {
  if (IsEmpty() ? Packs().IsAllPackElementsActive({}) : !Packs().IsContentPackDownloaded(_contentName)) return;
  // Read before the loop, which clears the flag on this entry too.
  const bool was = _selected;
  for (Item_Content_Bundle* item : LiveItems()) {
    item->_selected = false;
    item->SetOn(false);
  }
  if (was) {
    if (IsEmpty()) return;
    if (!LiveItems().empty()) {
      LiveItems().front()->_selected = true;
      LiveItems().front()->SetOn(true);
    }
    Pick({});
    return;
  }
  _selected = true;
  SetOn(true);
  Pick(_contentName);
}

void Item_Content_Bundle::SetOn(bool on) {
  _onObject->SetActive(on);
  _offObject->SetActive(!on);
}

void View_Content_Bundle::Describe(Fields& f) {
  f("ItemTemplate", _itemTemplate).Required();
  f("EmptyItem", _emptyItem).Required();
  f("ItemsHolder", _itemsHolder).Required();
  f("HintItem", _hintItem);
  f("ShowOnEnable", _showOnEnable);
}

void View_Content_Bundle::OnEnable() {
  if (!_showOnEnable) return;
  Show();
  Scroll();
}

void View_Content_Bundle::Show() {
  _itemTemplate->GetObject().SetActive(false);
  Open();
}

void View_Content_Bundle::Open() {
  Build();
  Packs().ApplyNewContentViewed();
}

void View_Content_Bundle::Build() {
  // Entries are reused, not destroyed: after five packs, a list of three fills the first three and
  // leaves two hidden.
  for (const Ref<Item_Content_Bundle>& item : _packItems) item->GetObject().SetActive(false);
  _selected = {};
  const std::vector<std::string> packs = Packs().PurchasedComplexPacks();
  for (size_t i = 0; i < packs.size(); ++i) {
    if (i == _packItems.size()) _packItems.push_back(Instantiate(_itemTemplate, _itemsHolder));
    const Ref<Item_Content_Bundle>& item = _packItems[i];
    // If several packs count as fully active, the last one in the list is kept.
    if (Packs().IsAllPackElementsActive(packs[i])) _selected = item;
    item->GetObject().SetActive(true);
    item->Setup(packs[i]);
    // Each entry moves to the front, so packs A, B, C end up as C, B, A. The classic entry is
    // moved last and therefore leads the row.
    item->GetTransform().SetAsFirstSibling();
  }
  _emptyItem->GetObject().SetActive(true);
  _emptyItem->Setup({});
  _emptyItem->GetTransform().SetAsFirstSibling();
}

void View_Content_Bundle::Scroll() {
  // Only pack entries are remembered by Build, so with no pack fully active a null target is
  // passed.
  SelectionScroll::Bring(*_itemsHolder, _selected ? &_selected->GetTransform() : nullptr, _scroll);
}
