#pragma once

#include "ids/product_id.h"

/// The store completed a purchase.
struct Purchase_Success {
  ::ProductId ProductId;
};

/// A started purchase failed.
struct Purchase_Fail {
  ::ProductId ProductId;
};

/// The store's price of a product has arrived.
struct Purchase_InfoChange {
  ::ProductId ProductId;
};
