#pragma once

#include <string>
#include <string_view>

#include "base/delegate.h"

/// The store as the kitchens sell through it. The lobby's billing registers the answers: it verifies, grants and
/// confirms every purchase of both sides in one place.
namespace StoreFront {

struct Answers {
  std::string (*PriceText)(std::string_view productId) = nullptr;
  double (*Price)(std::string_view productId) = nullptr;
  void (*Purchase)(std::string_view productId, Action<bool> result) = nullptr;
};

/// Filled once, before the game starts, and never reset: they are code, not state.
Answers& Registered();

/// The store's price, as it shows it; empty while the product is unknown or nothing is registered.
std::string PriceText(std::string_view productId);
double Price(std::string_view productId);
/// The answer comes after the grant; with nothing registered the purchase fails at once.
void Purchase(std::string_view productId, Action<bool> result);

}  // namespace StoreFront
