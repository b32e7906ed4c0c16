#pragma once

#include <string>

#include "services/local_services.h"

/// Registers a call of the enciphered channel: `const ChannelRoute Verify{"/payment/verify", &VerifyReceipt};`
/// The handler returns the reply's own members; "status" is "ok" unless it says otherwise.
struct ChannelRoute {
  ChannelRoute(std::string path, JsonValue (*handler)(LocalServices&, const JsonValue& request));
};
