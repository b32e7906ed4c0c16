/*
 * Fills the widgets of an entry with an item's or a currency's picture, name and level, and opens
 * the item popup when a button is clicked. Item pictures come from AtlasConfig and currency
 * pictures from CurrenciesData, which picks them by amount. A widget without the engine component
 * it needs skips the drawing.
 */
#include "lobby/board/widgets/item_widgets.h"

#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(ItemIcon);
REGISTER_COMPONENT(ItemIconButton);
REGISTER_COMPONENT(ItemName);
REGISTER_COMPONENT(ItemLevelText);
REGISTER_COMPONENT(ItemInfoButton);

void ItemIcon::Describe(Fields& f) { f("IgnoreNativeSize", _ignoreNativeSize); }

void ItemIcon::OnWake() { _image = GetComponent<Image>(); }

Ref<Image> ItemIcon::OwnImage() {
  // Looked up here as well, because SetItem may be called before OnWake has run.
  if (!_image) _image = GetComponent<Image>();
  return _image;
}

void ItemIcon::SetItem(ItemType type) { SetItem(AtlasConfig::Instance().GetItemIcon(type)); }

void ItemIcon::SetItem(Currencies currency, int count) { SetItem(CurrenciesData::GetCurrencyIcon(currency, count)); }

void ItemIcon::SetItem(const Sprite& sprite) {
  const auto image = OwnImage();
  if (!image) return;
  image->SetSprite(sprite);
  if (!_ignoreNativeSize) image->SetNativeSize();
}

void ItemIconButton::Inject(Container&) {
  _image = GetComponent<Image>();
  if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, &ItemIconButton::OnClicked);
}

void ItemIconButton::SetItem(ItemType type) {
  // Stored before the image check, so that a button without a picture still opens its item.
  _itemType = type;
  if (!_image) return;
  _image->SetSprite(AtlasConfig::Instance().GetItemIcon(type));
  _image->SetNativeSize();
}

void ItemIconButton::SetItem(Currencies currency, int count) {
  // A currency has no item to open. Without this reset, a reused button would open the item it
  // showed before.
  _itemType = ItemType::None;
  if (!_image) return;
  _image->SetSprite(CurrenciesData::GetCurrencyIcon(currency, count));
  _image->SetNativeSize();
}

void ItemIconButton::OnClicked() {
  if (_itemType != ItemType::None) ItemInfoPopup::CheckAndShow(_itemType, true);
}

void ItemName::SetItem(ItemType type) {
  if (const auto text = GetComponent<Text>()) text->SetText(DataItem::GetNameLoc(type));
}

void ItemName::SetItem(Currencies currency, int) {
  if (const auto text = GetComponent<Text>()) text->SetText(CurrenciesData::GetLocalize(currency));
}

void ItemLevelText::SetItem(ItemType type) {
  const auto* item = DataItem::GetData(type);
  if (const auto text = GetComponent<Text>()) {
    // An item without a row reads as level 0.
    text->SetText(AppUtils::TermFormat("Tooltip_Level", ToText(item ? item->Level : 0)));
  }
}

void ItemLevelText::SetItem(Currencies, int) {
  // Clears the level that an earlier item may have left in a reused entry.
  if (const auto text = GetComponent<Text>()) text->SetText("");
}

void ItemInfoButton::Describe(Fields& f) { f("Item", itemType); }

void ItemInfoButton::Inject(Container&) {
  if (const auto button = GetComponent<Button>()) {
    // The sound belongs to the click: it plays even when there is no item to open, while a direct
    // call of OnClicked is silent.
    button->OnClick.Add(this, [this] {
      LobbyClicks::PlaySound();
      OnClicked();
    });
  }
}

void ItemInfoButton::OnClicked() {
  if (itemType != ItemType::None) ItemInfoPopup::CheckAndShow(itemType, true);
}
