#pragma once

#include "ids/product_id.h"

/// The store completed a purchase.
struct Purchase_Success {
  ::ProductId ProductId;
  /// Delivered again after a start that lost the cooking save's part of the grant: the profile kept its own part
  /// (the spoons, the VIP points), so only the state's is granted.
  bool IsStateOnly = false;
};

/// A started purchase failed.
struct Purchase_Fail {
  ::ProductId ProductId;
};

/// The store's price of a product has arrived.
struct Purchase_InfoChange {
  ::ProductId ProductId;
};
