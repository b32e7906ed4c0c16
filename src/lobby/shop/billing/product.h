#pragma once

#include <string>

#include "base/unbuilt.h"

/// What the store says of a product and of its latest purchase.
struct Product {
  UNBUILT("purchases: the rest of the record");

  std::string Id;
  std::string IsoCurrencyCode;
  std::string Receipt;
  std::string TransactionId;
};
