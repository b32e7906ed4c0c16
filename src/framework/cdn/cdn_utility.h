#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/cdn/cdn_settings.h"

/// Full addresses, each built once.
class UrlCache {
 public:
  /// Empty when either part is.
  std::string GetUrl(const std::string& base, const std::string& relative) {
    if (base.empty() || relative.empty()) return {};
    std::string& url = _values[base][relative];
    if (url.empty()) url = base + "/" + relative;
    return url;
  }
  void Clear() { _values.clear(); }

 private:
  std::map<std::string, std::map<std::string, std::string>> _values;
};

/// The content servers to try, in order.
class ICdnUtility {
 public:
  virtual ~ICdnUtility() = default;

  /// Empty when there is none with that index.
  virtual std::string GetBaseCdn(int index) const = 0;
  std::string GetUrlFromCache(const std::string& base, const std::string& relative) {
    return _cache.GetUrl(base, relative);
  }
  std::string GetUrlAtBaseCdn(int index, const std::string& relative) {
    return GetUrlFromCache(GetBaseCdn(index), relative);
  }

 protected:
  UrlCache _cache;
};

/// The one content server of the running environment. The servers of the modes play no part in requests.
class CdnUtility final : public ICdnUtility {
 public:
  CdnUtility(std::shared_ptr<CdnSettings> settings, std::string environmentCdn)
      : _settings(std::move(settings)), _environmentCdn(std::move(environmentCdn)) {}

  std::string GetBaseCdn(int index) const override { return index == 0 ? _environmentCdn : ""; }
  void ChangeMode(CdnMode mode) {
    _settings->SetCurrentMode(mode);
    _cache.Clear();
  }

 private:
  std::shared_ptr<CdnSettings> _settings;
  std::string _environmentCdn;
};
