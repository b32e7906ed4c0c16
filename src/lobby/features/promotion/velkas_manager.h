#pragma once

#include <optional>
#include <string>

#include "base/object.h"
#include "base/ordered_map.h"
#include "base/signal.h"
#include "base/task.h"
#include "engine/render/sprite.h"

class Fields;

/// One promoted app.
struct VelkasConfigData {
  void Describe(Fields& f);

  std::string icon;
  std::string url;
  std::string name;
};

/// The remote-switch document: for each of the maker's apps, another app to promote. Fetched at once and at every
/// change of the clock hour; the entry for this app, else "default", is kept with its icon.
class VelkasManager final : public Object {
 public:
  static constexpr const char* DEFAULT_ID = "default";
  static constexpr float NET_TIMEOUT = 15;

  void Init();
  const std::optional<VelkasConfigData>& Config() const { return _config; }
  /// Icons by their address; `OnIconCached` tells of each addition.
  const OrderedMap<std::string, Sprite>& CacheIcons() const { return _cacheIcons; }
  /// Chooses the entry of a parsed document and starts its icon's download.
  void CheckConfig(const OrderedMap<std::string, VelkasConfigData>& data);
  Task<> AsyncVelkasConfig();
  Task<> PreloadImage(std::string url);

  Signal<const std::string&> OnIconCached;

 private:
  std::optional<VelkasConfigData> _config;
  OrderedMap<std::string, Sprite> _cacheIcons;
  bool _started = false;
};
