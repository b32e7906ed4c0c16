#pragma once

#include <functional>
#include <string>

#include "base/object.h"
#include "events/purchase_events.h"

/// The store as the cooking side's purchases see it. Prices and purchases really go through the run's billing, so
/// the slot only answers price requests and hears of the connection.
class IController_Purchases : public Object {
 public:
  virtual bool ShouldShowRestoreNotice() const = 0;
  virtual void Init() = 0;
  virtual void Reset() = 0;
  virtual void Update() = 0;
  virtual void OnReceiverInit() = 0;
  virtual void OnConnected() = 0;
  virtual void AcquireProductInformation(const ProductId& id) = 0;
  virtual void RestorePurchases() = 0;
  virtual bool CanStartPurchase(const ProductId& id) const = 0;
  virtual void StartPurchase(const ProductId& id) = 0;
  virtual void FinishPurchase(const ProductId& id) = 0;
  virtual void OnRestoreNoticeShown() = 0;
};

/// Answers at once without any store: the billing already knows every price it registered.
class Controller_Fake_Purchases final : public IController_Purchases {
 public:
  explicit Controller_Fake_Purchases(std::function<void(const std::string&)> onProductInformation)
      : _onProductInformation(std::move(onProductInformation)) {}

  bool ShouldShowRestoreNotice() const override { return false; }
  void Init() override {}
  void Reset() override {}
  void Update() override {}
  void OnReceiverInit() override {}
  void OnConnected() override {}
  void AcquireProductInformation(const ProductId& id) override {
    if (_onProductInformation) _onProductInformation(id.Id);
  }
  void RestorePurchases() override {}
  bool CanStartPurchase(const ProductId&) const override { return true; }
  /// Grants after a short pause, as a store sheet would.
  void StartPurchase(const ProductId& id) override;
  void FinishPurchase(const ProductId&) override {}
  void OnRestoreNoticeShown() override {}

 private:
  std::function<void(const std::string&)> _onProductInformation;
};
