#pragma once

#include "base/delegate.h"
#include "base/promise.h"

/// The one question before a tap spends more than a handful of gems; the kitchens ask it with the same notice.
namespace GemQuestion {

/// Runs `spend` after a yes. A small price, or a balance too low to pay, runs it at once: its own spending then
/// offers the shop, which a question first would only delay.
void ThenSpend(int gems, Action<> spend);
/// True at once for a small price; else the player's answer. The caller has checked the balance.
Promise<bool> Ask(int gems);

}  // namespace GemQuestion
