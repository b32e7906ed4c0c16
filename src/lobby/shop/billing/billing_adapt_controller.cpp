#include "lobby/shop/billing/billing_adapt_controller.h"

#include "base/singleton.h"
#include "lobby/shop/billing/billing_official.h"

namespace {

constexpr std::string_view Loading = "Loading";

}  // namespace

BillingAdaptController& BillingAdaptController::Instance() { return Global<BillingAdaptController>(); }

void BillingAdaptController::SetInfo(const IIapInfo& info) {
  if (info.Type() != IapType::Official) return;
  _iapImpl = std::make_shared<BillingOfficial>();
  _iapImpl->SetInfo(info);
}

void BillingAdaptController::Init() {
  if (_iapImpl) _iapImpl->Init();
}

bool BillingAdaptController::IsInit() const { return _iapImpl && _iapImpl->IsInit(); }

void BillingAdaptController::Purchase(std::string_view productId, IapResult result) {
  if (_iapImpl) return _iapImpl->Purchase(productId, std::move(result));
  // Without an adapter nothing can be bought, and the caller still hears so.
  BillingOfficial().Purchase(productId, std::move(result));
}

std::string BillingAdaptController::LocalizedPriceStr(std::string_view productId) const {
  return _iapImpl ? _iapImpl->LocalizedPriceStr(productId) : std::string(Loading);
}

double BillingAdaptController::LocalizedPrice(std::string_view productId) const {
  return _iapImpl ? _iapImpl->LocalizedPrice(productId) : 0;
}

std::string BillingAdaptController::GetIsoCurrencyCode(std::string_view productId) const {
  return _iapImpl ? _iapImpl->GetIsoCurrencyCode(productId) : std::string();
}

ReadOnlyReactiveProperty<std::string> BillingAdaptController::ObsLocalizedPrice(std::string_view productId) {
  if (_iapImpl) return _iapImpl->ObsLocalizedPrice(productId);
  return ReadOnlyReactiveProperty<std::string>(ReactiveProperty<std::string>(std::string(Loading)));
}

void BillingAdaptController::Restore() {
  if (_iapImpl) _iapImpl->Restore();
}
