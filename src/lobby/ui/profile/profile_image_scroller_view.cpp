/*
 * Fills a row of reusable item views from the controller's ordered list and handles taps on them.
 * An item's button reports to the owning scroller, which reads the item's index and owned flag
 * back to decide between moving the tick and showing a toast. The choice stays in the scroller,
 * for callers to read through Selected().
 */
#include "lobby/ui/profile/profile_image_scroller_view.h"

#include "base/fields.h"
#include "base/format.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/settings/profile_image_controller.h"
#include "lobby/utils/bubbleup_notice_view.h"

REGISTER_COMPONENT(ProfileImageItemView);
REGISTER_COMPONENT(ProfileImageScrollerView);

void ProfileImageItemView::Describe(Fields& f) {
  f("Picture", _picture).Required();
  f("Lock", _lock).Required();
  f("Tick", _tick).Required();
}

// Added here and not in Setup, which runs again whenever an item is reused and would add the
// handler another time.
void ProfileImageItemView::OnWake() { GetComponent<Button>()->OnClick.Add(this, &ProfileImageItemView::OnClick); }

void ProfileImageItemView::Setup(ProfileImageScrollerView& owner, int index, bool owned, bool selected) {
  _owner = Ref(&owner);
  _index = index;
  // A copy taken at setup: a picture won while the row is showing stays locked until Setup runs
  // again.
  _owned = owned;
  _picture->SetSprite(AtlasConfig::Instance().GetProfileIcon(index));
  _lock->SetActive(!owned);
  SetSelected(selected);
}

void ProfileImageItemView::SetSelected(bool selected) {
  _selected = selected;
  _tick->SetActive(selected);
}

void ProfileImageItemView::OnClick() {
  if (_owner) _owner->OnItemTapped(*this);
}

void ProfileImageScrollerView::Describe(Fields& f) {
  f("Scroll", _scroll).Required();
  f("Content", _content).Required();
  f("ItemSample", _itemSample).Required();
}

void ProfileImageScrollerView::Show(int selected) {
  // Kept before the controller check, so Selected() gives the caller's value even when the row
  // hides.
  _selected = selected;
  const Ref<ProfileImageController> images = ProfileImageController::Instance();
  GetObject().SetActive(static_cast<bool>(images));
  if (!images) return;
  size_t slot = 0;
  for (const auto* row : images->GetOrderedList()) {
    const Ref<ProfileImageItemView> item = Slot(slot++);
    item->Setup(*this, row->Index, images->HasImage(row->Index), row->Index == selected);
    item->GetObject().SetActive(true);
  }
  // Items left from a longer listing are switched off, not destroyed: with 8 built and 5 rows,
  // slots 5 to 7 go dark.
  for (size_t i = slot; i < _items.size(); ++i) _items[i]->GetObject().SetActive(false);
  // The owned pictures stand first, at the left.
  _scroll->SetNormalizedPosition({0, 0});
}

void ProfileImageScrollerView::OnItemTapped(const ProfileImageItemView& item) {
  if (!item.IsOwned()) {
    if (const Ref<ProfileImageController> images = ProfileImageController::Instance()) {
      BubbleupNoticeView::Toast(images->GetDescription(item.Index()));
    }
    return;
  }
  _selected = item.Index();
  for (const Ref<ProfileImageItemView>& other : _items) {
    // Switched-off items still hold the index of an earlier listing, so they are passed over.
    if (other->GetObject().IsActiveSelf()) other->SetSelected(other->Index() == _selected);
  }
}

Ref<ProfileImageItemView> ProfileImageScrollerView::Slot(size_t index) {
  // Builds up to the index asked for: with 2 items, index 3 adds PictureItem2 and PictureItem3.
  while (_items.size() <= index) {
    _items.push_back(Instantiate(_itemSample, _content));
    _items.back()->GetObject().SetName(Format("PictureItem{0}", _items.size() - 1));
  }
  return _items[index];
}
