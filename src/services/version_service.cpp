// The game server's version stamp, which the kitchens' settings show for support.

#include "services/local_services.h"

namespace {

/// The local services are built with the game, so their stamp never changes.
HttpResponse GetVersion(ServiceCall&) { return {.Status = 200, .Body = "1767225600"}; }

const LocalRoute Version{HttpMethod::Get, "/cooking/*/version/timestamp", GetVersion};

}  // namespace
