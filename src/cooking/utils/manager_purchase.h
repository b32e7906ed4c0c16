#pragma once

#include <string_view>

#include "cooking/ui/common/singleton_immortal.h"

struct ProductId;

/// Starts a store purchase behind the loading window, from anywhere in the cooking mode.
class Manager_Purchase final : public Singleton_Immortal<Manager_Purchase> {
 public:
  void ProcessPurchase(const ProductId& productId);
  void OnDeliverablePurchase(std::string_view productId);

 private:
  void OnWake() override;
  void AfterLevelStarted() override {}
};
