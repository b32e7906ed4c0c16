#include "framework/context/client_dump.h"

#include "base/json.h"

std::string ClientDump::ToJson() const {
  using Texts = OrderedMap<std::string, std::string>;
  const Texts common{{"version", Common.Version},
                     {"buildType", Common.BuildType},
                     {"platform", Common.Platform},
                     {"osVersion", DeviceInfo.OsVersion},
                     {"deviceModel", DeviceInfo.DeviceModel},
                     {"ramSize", DeviceInfo.AvailableMemory}};
  return ::ToJson(OrderedMap<std::string, Texts>{{"common", common}, {"docs", Docs}, {"keys", Keys}});
}
