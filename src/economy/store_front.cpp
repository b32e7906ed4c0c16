/*
 * Forwards price and purchase calls to the registered functions, and answers itself where a slot
 * is empty.
 */
#include "economy/store_front.h"

namespace StoreFront {

Answers& Registered() {
  static Answers answers;
  return answers;
}

std::string PriceText(std::string_view productId) {
  return Registered().PriceText ? Registered().PriceText(productId) : std::string();
}

double Price(std::string_view productId) { return Registered().Price ? Registered().Price(productId) : 0; }

void Purchase(std::string_view productId, Action<bool> result) {
  if (Registered().Purchase) {
    Registered().Purchase(productId, std::move(result));
  } else if (result) {
    // Runs before `Purchase` returns, so the caller must be ready for its answer by then.
    result(false);
  }
}

}  // namespace StoreFront
