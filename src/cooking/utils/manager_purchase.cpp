/*
 * Takes a purchase from request to store call, and passes a deliverable one on to the purchases
 * controller by its product id. The controller must exist for both.
 */
#include "cooking/utils/manager_purchase.h"

#include "cooking/state/config/purchases_config.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Manager_Purchase);

void Manager_Purchase::OnWake() {
  // Leaves its parent, so that destroying that parent does not destroy this object too.
  GetTransform().SetParent(nullptr);
  GetObject().SetName("[Manager_Purchase]");
  Singleton_Immortal::OnWake();
}

void Manager_Purchase::ProcessPurchase(const ProductId& productId) {
  Controller_Purchases& purchases = *Controller_Purchases::Instance();
  if (!purchases.CanStartPurchase(productId)) {
    return Log::TraceFormat(Tag_Cooking_Log::Purchase, "Can't start purchase for id: '{0}'", productId);
  }
  const auto* purchase = purchases.GetPurchaseByProductId(productId, /*checkIfDisabled=*/false);
  // Hiding comes before the loading window is shown, or that window would be hidden as well. An
  // unknown product hides nothing.
  if (purchase && !purchase->Reward.Boosters.empty()) Manager_Window::Instance().TryToHideAllWindows();
  Manager_Window::Instance().ShowWindow<Window_Loading>();
  purchases.StartPurchase(productId);
}

void Manager_Purchase::OnDeliverablePurchase(std::string_view productId) {
  Controller_Purchases& purchases = *Controller_Purchases::Instance();
  purchases.FinishDeliverablePurchase(purchases.GetProductIdByName(productId));
}
