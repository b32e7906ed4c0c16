/*
 * Shows an advanced offer whose key arrives as the first view argument. Show stores the key,
 * OnStartShow runs Fill to write the texts and cells, and OnUpdate refreshes the time left at a
 * fixed interval. The cells are ShopItemView objects, which draw their packs and handle purchases
 * themselves.
 */
#include "lobby/shop/views/shop_item_popup_base.h"

#include <any>

#include "base/frame_time.h"
#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/views/ui_view.h"
#include "framework/log/debug.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/shop/advanced_conditions.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_local.h"
#include "lobby/shop/views/shop_item_view.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(ShopItemPopupBase);

namespace {

constexpr float RefreshSeconds = 0.5f;

}  // namespace

void ShopItemPopupBase::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Title", _title);
  f("Desc", _desc);
  f("Items", _items).Required();
  f("Timer", _timer);
  f("TimerText", _timerText);
}

void ShopItemPopupBase::Show(bool instant, const ViewArguments& arguments) {
  // The pointer form of any_cast gives null instead of throwing when the argument is not exactly a
  // std::string; a string literal passed as const char* would therefore leave the key empty.
  const auto* key = arguments.empty() ? nullptr : std::any_cast<std::string>(&arguments[0]);
  // Stored before the base Show, since Fill looks the offer up by this key.
  _shopKey = key ? *key : std::string();
  BasePopup::Show(instant);
}

void ShopItemPopupBase::OnStartShow() {
  BasePopup::OnStartShow();
  Fill();
}

void ShopItemPopupBase::Fill() {
  const auto* offer = GameData::Find<GameData::Shop_AdvancedData>(_shopKey);
  const auto row = DataShop::GetData(_shopKey);
  // Both rows are needed: one holds the popup's type and its own texts, the other the fallback
  // texts and the list of packs.
  if (!offer || !row) {
    Debug::LogError("No advanced offer " + _shopKey);
    return;
  }
  // The offer's own title wins, and the shop row's name fills in when it is empty; the description
  // below follows the same rule.
  const std::string titleKey = !offer->TitleKey.empty() ? offer->TitleKey : row->NameKey;
  if (_title) _title->SetText(titleKey.empty() ? std::string() : AppUtils::TermFormat(titleKey));
  if (_desc) {
    const std::string descKey = !offer->DescKey.empty() ? offer->DescKey : row->DescKey;
    _desc->GetObject().SetActive(!descKey.empty());
    if (!descKey.empty()) _desc->SetText(AppUtils::TermFormat(descKey));
  }
  // A choice of packs sells each of its row's keys; every other offer sells its own row.
  std::vector<std::string> keys{_shopKey};
  if (static_cast<ShopAdvancedPopup>(offer->PopupType) == ShopAdvancedPopup::Multiple && !row->ShopKeyList.empty()) {
    keys = row->ShopKeyList;
  }
  for (size_t i = 0; i < _items.size(); ++i) {
    const Ref<ShopItemView>& cell = _items[i];
    if (!cell) continue;
    // Cells and keys are paired by position. With three cells and two keys the third cell is
    // hidden, and so is a cell whose key has no row.
    const auto data = i < keys.size() ? DataShop::GetData(keys[i]) : std::nullopt;
    // The cell is activated before SetView, which checks whether the cell's left-count label is
    // active in the hierarchy to place the icons.
    cell->GetObject().SetActive(data.has_value());
    if (!data) continue;
    // Named by what it sells, as the shop's cells are.
    cell->GetObject().SetName(data->Key);
    cell->SetShopFrom(GetView() ? GetView()->ViewName() : std::string("ShopItemPopupBase"));
    cell->SetView(*data);
  }
  _untilRefresh = 0;
  RefreshTimer();
}

void ShopItemPopupBase::OnUpdate() {
  _untilRefresh -= FrameTime::Delta();
  if (_untilRefresh > 0) return;
  _untilRefresh = RefreshSeconds;
  RefreshTimer();
}

void ShopItemPopupBase::RefreshTimer() {
  const auto& user = UserData::Instance();
  // Without a user or a key the end is MinValue, which makes the time left negative and hides the
  // timer.
  const DateTime end = user && !_shopKey.empty() ? user->Shop->GetAdvancedExpiredDate(_shopKey) : DateTime::MinValue();
  const double left = (end - AppUtils::GetGameTime()).TotalSeconds();
  // An offer shown once has no time of its own.
  if (_timer) _timer->SetActive(left >= 1);
  if (_timerText && left >= 1) _timerText->SetText(AppUtils::GetTwoDuration_Sec(static_cast<float>(left)));
}
