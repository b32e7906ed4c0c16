// The remote-switch document, "/Velkas.json": for each app id, or "default", another app to promote. The local
// services answer what `local_velkas` holds, which is empty unless a services file names a promotion.

#include <nlohmann/json.hpp>

#include "framework/context/service_settings.h"
#include "services/local_services.h"

namespace {

HttpResponse Document(ServiceCall& call) { return JsonResponse(call.Services.Settings().Get("local_velkas")); }

const LocalRoute Route{HttpMethod::Get, "/remote/Velkas.json", Document};

}  // namespace
