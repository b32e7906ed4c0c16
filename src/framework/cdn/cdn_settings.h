#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/enum.h"
#include "framework/enums/enum_factory.h"

NAMED_ENUM(CdnMode, DEV, PRODUCTION);
using Factory_Cdn_Mode = EnumFactory<CdnMode>;

/// The content servers of each mode, and the mode in force. Where changing is allowed, the choice stays on the device.
class CdnSettings {
 public:
  CdnSettings(std::map<CdnMode, std::vector<std::string>> baseCdnsByMode, CdnMode initialMode, bool isChangeEnabled);

  CdnMode CurrentMode() const { return _currentMode; }
  /// Does nothing unless changing is enabled.
  void SetCurrentMode(CdnMode mode);
  /// The modes that one could change to.
  std::vector<CdnMode> AvailableModes() const;

  std::vector<std::string> BaseCdns() const;
  std::string OriginCdn() const;

 private:
  std::map<CdnMode, std::vector<std::string>> _baseCdnsByMode;
  CdnMode _currentMode;
  bool _isChangeEnabled;
};
