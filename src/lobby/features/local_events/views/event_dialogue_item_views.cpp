// The small views inside a story's quest: its needs with their counts and ticks, and what it pays.

#include "lobby/features/local_events/views/event_dialogue_item_views.h"

#include <algorithm>

#include "base/console.h"
#include "base/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/local_events/local_event_dialogue_controller.h"
#include "lobby/ui/lobby_clicks.h"

// Only the picture is required. A template may leave out the button and the count, which are
// checked before use, and a mark list left out is simply empty.
void EventDialogueQuestInfoItemView::Describe(Fields& f) {
  f("Image", _image).Required();
  f("Information", _btnInformation);
  f("Count", _textCount);
  f("Completes", _goCompletes);
  f("BeforeCompletes", _goBeforeCompletes);
  f("NativeSize", _nativeSize);
}

void EventDialogueQuestInfoItemView::Inject(Container& container) {
  Component::Inject(container);
  if (_btnInformation) _btnInformation->OnClick.Add(this, &EventDialogueQuestInfoItemView::OnClickInfo);
}

void EventDialogueQuestInfoItemView::SetView(const Row& row, int position) {
  const auto slot = static_cast<size_t>(position);
  // Current counts are filled at run time, in the popup by RefreshCurrentItemCount just before
  // this call. Only their length is checked here, so NeedItem and NeedItemCount must reach the
  // same position.
  if (row.CurrentItemCount.size() <= slot) {
    Console::Error(row.Key + " CurrentItemCount is null");
    return;
  }
  _item = row.NeedItem[slot];
  _itemType = LocalEventDialogueController::GetNeedItemType(row, position);
  const int current = row.CurrentItemCount[slot];
  const int needed = row.NeedItemCount[slot];
  ShowCount(current, needed, true);
  if (_btnInformation) _btnInformation->GetObject().SetActive(_itemType != ItemType::None);
  SetImage();
  SetMarks(current >= needed);
}

// Reads no counts, so a finished quest needs no refresh first. The caller keeps the position
// inside NeedItem.
void EventDialogueQuestInfoItemView::SetCompletedView(const Row& row, int position) {
  _item = row.NeedItem[static_cast<size_t>(position)];
  _itemType = LocalEventDialogueController::GetNeedItemType(row, position);
  if (_textCount) _textCount->GetObject().SetActive(false);
  if (_btnInformation) _btnInformation->GetObject().SetActive(_itemType != ItemType::None);
  SetImage();
  SetMarks(true);
}

void EventDialogueQuestInfoItemView::SetView(std::string_view item, int current, int count) {
  _item = item;
  // A name without item data gets no type, and so no information button; its picture is still
  // looked up by name.
  _itemType = DataItem::FindDataByName(item) ? DataItem::GetItemType(item) : ItemType::None;
  ShowCount(current, count, false);
  if (_btnInformation) _btnInformation->GetObject().SetActive(_itemType != ItemType::None);
  SetImage();
  SetMarks(current >= count);
}

// With 2 held of 5 the text reads "2/5", or just "5" without the goal form. With 5 of 5, or 0 of
// 1, it is hidden.
void EventDialogueQuestInfoItemView::ShowCount(int current, int count, bool withGoal) {
  if (!_textCount) return;
  // A single piece, or enough of them, needs no count: the tick says it.
  _textCount->GetObject().SetActive(count > 1 && current < count);
  _textCount->SetText(withGoal ? Format("{0}/{1}", current, count) : Format("{0}", count));
}

void EventDialogueQuestInfoItemView::SetMarks(bool done) {
  for (const auto& go : _goCompletes) go->SetActive(done);
  for (const auto& go : _goBeforeCompletes) go->SetActive(!done);
}

void EventDialogueQuestInfoItemView::SetImage() {
  // The sprite is set before the native size is taken, as that size comes from the sprite.
  _image->SetSprite(ShopDataUtils::TryGetSprite(_item, 0));
  // A small strip keeps its slots' size.
  if (!_nativeSize) return;
  _image->SetNativeSize();
  _image->GetTransform().SetSizeDelta(IconSize(_image->GetTransform().SizeDelta()));
}

// The proportions are not kept: 200 by 60 becomes 122 by 122, while 122 by 80 stays as it is
// because the limit itself still fits.
Vector2 EventDialogueQuestInfoItemView::IconSize(Vector2 native) {
  return native.x > MaxIconSide || native.y > MaxIconSide ? Vector2{MaxIconSide, MaxIconSide} : native;
}

void EventDialogueQuestInfoItemView::OnClickInfo() {
  LobbyClicks::PlaySound();
  if (_itemType != ItemType::None) ItemInfoPopup::CheckAndShow(_itemType, true);
}
REGISTER_COMPONENT(EventDialogueQuestInfoItemView);

void EventQuestRewardItemView::Describe(Fields& f) {
  f("Coin", _textCoin);
  f("Jewel", _textJewel);
  f("XP", _textXP);
  f("ItemTexts", _textItems);
  f("ItemImages", _imgItems);
  f("CoinGroup", _goCoin);
  f("JewelGroup", _goJewel);
  f("XPGroup", _goXP);
  f("Items", _goItems);
}

namespace {

bool IsCoin(const std::string& key) { return key == "Coin" || key == "Coins"; }
bool IsJewel(const std::string& key) { return key == "Diamond" || key == "Diamonds"; }

void ShowGroup(const Ref<SceneObject>& group, const Ref<Text>& text, int count) {
  if (group) group->SetActive(true);
  if (text) text->SetText(ToText(count));
}

}  // namespace

// The row is held by pointer for ShowGetFX, so it must outlive its display here. Everything is
// hidden first, because a recycled cell may still show another quest's rewards; a null row leaves
// it so.
void EventQuestRewardItemView::SetData(const Row* row) {
  _data = row;
  for (const auto& go : _goItems) go->SetActive(false);
  for (const auto& go : {_goCoin, _goJewel, _goXP}) {
    if (go) go->SetActive(false);
  }
  if (!row) return;
  // Counts board items only, apart from i. For the rewards Coin, item, XP, item, the two items
  // take slots 0 and 1 although they stand at 1 and 3.
  size_t slot = 0;
  // The shorter of the two lists decides, so a reward without a count is passed over.
  for (size_t i = 0; i < row->RewardItem.size() && i < row->RewardItemCount.size(); ++i) {
    const std::string& key = row->RewardItem[i];
    const int count = row->RewardItemCount[i];
    if (DataItem::FindDataByName(key)) {
      // Goes on instead of stopping, since coins, jewels or XP may still follow the items that
      // found no slot.
      if (slot >= _goItems.size()) continue;
      _goItems[slot]->SetActive(true);
      if (slot < _imgItems.size())
        _imgItems[slot]->SetSprite(AtlasConfig::Instance().GetItemIcon(DataItem::GetItemType(key)));
      if (slot < _textItems.size()) {
        _textItems[slot]->SetText(ToText(count));
        _textItems[slot]->GetObject().SetActive(count > 1);
      }
      ++slot;
    } else if (IsCoin(key)) {
      ShowGroup(_goCoin, _textCoin, count);
    } else if (IsJewel(key)) {
      ShowGroup(_goJewel, _textJewel, count);
    } else if (key == "XP") {
      ShowGroup(_goXP, _textXP, count);
    }
  }
}

// Walks the rewards in the same order and with the same slot counting as SetData, so that each
// item flies from the place where it was shown. Does nothing before SetData has given a row.
void EventQuestRewardItemView::ShowGetFX() {
  const auto effects = GetEffectController::Instance();
  if (!_data || _data->RewardItem.empty() || !effects) return;
  size_t slot = 0;
  for (size_t i = 0; i < _data->RewardItem.size() && i < _data->RewardItemCount.size(); ++i) {
    const std::string& key = _data->RewardItem[i];
    const int count = _data->RewardItemCount[i];
    if (DataItem::FindDataByName(key)) {
      // An item beyond the last slot was never shown and has no place to fly from.
      if (slot < _goItems.size())
        effects->Get(DataItem::GetItemType(key), _goItems[slot]->GetTransform().Position(), false);
      ++slot;
      continue;
    }
    // A key of no known kind yields an empty Ref, and so does a group the template lacks; neither
    // starts a flight.
    const Ref<SceneObject>& from = IsCoin(key)    ? _goCoin
                                   : IsJewel(key) ? _goJewel
                                   : key == "XP"  ? _goXP
                                                  : Ref<SceneObject>();
    // These keys have no item data, so the effect is given a sprite here instead of an item type.
    if (from) effects->Get(ShopDataUtils::TryGetSprite(key, count), from->GetTransform().Position());
  }
}
REGISTER_COMPONENT(EventQuestRewardItemView);
