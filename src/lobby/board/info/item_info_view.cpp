/*
 * Fills a tile with the picture, name and level of an item, or the picture of a currency, and
 * opens the handbook when its button is clicked. Showing either goes through SetPlainIcon, which
 * resets picture, alpha, grey and question mark, so a reused tile keeps none of its last look; the
 * discovery look is laid over that afterwards. `_type` ties the tile to its button, and None makes
 * a click do nothing.
 */
#include "lobby/board/info/item_info_view.h"

#include "base/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(ItemInfoView);

namespace {

constexpr float UncollectedAlpha = 150 / 255.0f;
constexpr std::pair<std::string_view, ItemType> CurrencyIcons[] = {
    {"Diamond", ItemType::Jewel_04}, {"Coin", ItemType::Gold_06}, {"Energy", ItemType::huoli_05}};

}  // namespace

// A collected item gets alpha 1 and no grey; a known one gets 150/255, about 0.59, and grey; an
// unmet one is as pale but not grey.
bool ShowAsDiscovered(Image& icon, ItemType item) {
  const bool isCollected = ItemCollectionController::HasCollection(item);
  const bool isKnown = ItemCollectionController::HasCollectionQuest(item);
  icon.SetSprite(AtlasConfig::Instance().GetItemIcon(item));
  icon.SetAlpha(isCollected ? 1 : UncollectedAlpha);
  icon.SetGrey(isKnown);
  return isCollected || isKnown;
}

void ItemInfoView::Describe(Fields& f) {
  f("Icon", _icon).Required();
  f("Question", _question);
  f("Web", _web);
  f("Name", _name);
  f("Level", _level);
  f("ShowJumpSelect", _isShowJumpSelect);
}

void ItemInfoView::SetItemInfo(std::string_view key) {
  // Stays None for a currency, so the tile shows its picture but the button opens nothing.
  _type = ItemType::None;
  for (const auto& [currency, icon] : CurrencyIcons) {
    if (key == currency) return SetPlainIcon(icon);
  }
  if (const auto type = ParseEnum<ItemType>(key)) return SetItemInfo(*type);
  AppUtils::Error(Format("There is no item named {0}", key));
}

void ItemInfoView::SetItemInfo(ItemType type) {
  _type = type;
  if (_name) _name->SetText(DataItem::GetNameLoc(type));
  if (_level) _level->SetText(AppUtils::TermFormat("Tooltip_Level", DataItem::GetLevel(type)));
  SetPlainIcon(type);
}

void ItemInfoView::SetItemInfo(ItemType type, bool checkHas) {
  SetItemInfo(type);
  // ShowAsDiscovered stands on the left because it also paints the icon; behind `checkHas` it
  // would be skipped whenever that is false.
  SetQuestion(!ShowAsDiscovered(*_icon, type) && checkHas);
}

void ItemInfoView::SetPlainIcon(ItemType type) {
  _icon->SetSprite(AtlasConfig::Instance().GetItemIcon(type));
  _icon->SetAlpha(1);
  _icon->SetGrey(false);
  SetQuestion(false);
}

void ItemInfoView::SetLevel(bool on) {
  if (_level) _level->SetActive(on);
}

void ItemInfoView::SetWeb(bool on) {
  if (_web) _web->SetActive(on);
}

void ItemInfoView::SetQuestion(bool on) {
  _icon->SetActive(!on);
  if (_question) _question->SetActive(on);
}

void ItemInfoView::HideExtras() {
  SetLevel(false);
  SetWeb(false);
  SetQuestion(false);
}

void ItemInfoView::SetUnknown() {
  _type = ItemType::None;
  if (_name) _name->SetText("");
  // Turns the question mark off as well, so it has to run before the line that turns it on.
  HideExtras();
  SetQuestion(true);
}

Vector3 ItemInfoView::GetIconPos() const { return _icon->GetTransform().Position(); }

void ItemInfoView::OnInfoButtonClicked() {
  if (_type == ItemType::None) return;
  LobbyClicks::PlaySound();
  ItemInfoPopup::CheckAndShow(_type, _isShowJumpSelect);
}
