#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"

/// One environment.
struct ApiSetup {
  /// Service name to base address.
  OrderedMap<std::string, std::string> ServicesBase;
  /// The modes that this one may switch to.
  OrderedSet<std::string> AvailableModes;
};

/// Where each service is right now. A build whose first mode allows switching remembers the choice on the device.
class ApiSettings {
 public:
  /// Throws `KeyNotFoundException` when the initial mode has no setup.
  ApiSettings(std::string initialMode, OrderedMap<std::string, ApiSetup> setups);

  const std::string& CurrentMode() const { return _mode; }
  /// Ignores a mode that the current one may not switch to.
  void SetCurrentMode(const std::string& mode);
  const OrderedSet<std::string>& AvailableModes() const { return _setups.At(_mode).AvailableModes; }
  /// Empty for an unknown service.
  std::string GetBaseUrl(std::string_view service) const { return _setups.At(_mode).ServicesBase.GetOr(service); }

 private:
  std::string LoadMode() const;

  std::string _initialMode;
  OrderedMap<std::string, ApiSetup> _setups;
  std::string _mode;
};
