#include "lobby/features/seasonal/views/multiple_pack_popup.h"

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(MultiplePackPopup);

void MultiplePackPopup::Describe(Fields& f) {
  LobbyEventShopPackPopup::Describe(f);
  f("BuyObject", _goBuy).Required();
  f("Complete", _goComplete).Required();
  f("Steps", _steps);
  f("StepNames", _stepNames);
  f("StepsDone", _stepsDone);
}

void MultiplePackPopup::SetView(std::string_view shopKey) {
  _packKey = std::string(shopKey);
  const auto head = DataShop::GetData(_packKey);
  if (!head) return;
  auto current = FollowList(head);
  const auto shop = ShopController::Instance();
  if (current && shop && !shop->IsPurchasable(*current)) current.reset();
  _complete = !current;
  // Once all is bought the pack still shows what it held, under its stamp.
  LobbyEventShopPackPopup::SetView(current ? current->Key : head->Key);
}

void MultiplePackPopup::OnStartShow() {
  LobbyEventShopPackPopup::OnStartShow();
  _goBuy->SetActive(!_complete);
  _goComplete->SetActive(_complete);
  // Nothing is on offer any more: no offer line, and no time to buy in.
  if (_complete) HideOffer();
  SetSteps();
}

void MultiplePackPopup::SetSteps() {
  const auto head = DataShop::GetData(_packKey);
  std::vector<std::string> chain;
  if (head) {
    chain.push_back(head->Key);
    chain.insert(chain.end(), head->ShopKeyList.begin(), head->ShopKeyList.end());
  }
  // A single row is no chain: there is nothing to show beside it.
  if (chain.size() < 2) chain.clear();
  const auto shop = ShopController::Instance();
  for (size_t i = 0; i < _steps.size(); ++i) {
    const auto row = i < chain.size() ? DataShop::GetData(chain[i]) : std::nullopt;
    if (_steps[i]) _steps[i]->SetActive(row.has_value());
    if (!row) continue;
    if (i < _stepNames.size() && _stepNames[i]) {
      _stepNames[i]->SetText(row->NameKey.empty() ? std::string() : AppUtils::TermFormat(row->NameKey));
    }
    if (i < _stepsDone.size() && _stepsDone[i]) _stepsDone[i]->SetActive(shop && !shop->IsPurchasable(*row));
  }
}
