/*
 * Answers a started purchase with Purchase_Success, fired from a tween half a second later.
 */
#include "cooking/state/economy/controller_fake_purchases.h"

#include "engine/tween/tween.h"
#include "framework/events/event_manager.h"

void Controller_Fake_Purchases::StartPurchase(const ProductId& id) {
  TweenSequence(this).AppendInterval(0.5f).AppendCallback([id] { EventManager::Fire(Purchase_Success{id}); });
}
