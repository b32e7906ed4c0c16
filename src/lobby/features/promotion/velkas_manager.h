#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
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

/// The remote-switch document: for each of the maker's apps, another app to promote.
class IVelkasManager : public Object {
 public:
  /// Starts fetching, once, and the refresh that follows.
  virtual void Init() = 0;
  /// The entry of the last document; none when none fits, or before the first.
  virtual const std::optional<VelkasConfigData>& Config() const = 0;
  /// Icons by their address; `OnIconCached` tells of each addition.
  virtual const OrderedMap<std::string, Sprite>& CacheIcons() const = 0;

  Signal<const std::string&> OnIconCached;
};

/// Chooses the entry meant for this app and keeps the icons it has downloaded.
class BaseVelkasManager : public IVelkasManager {
 public:
  static constexpr const char* DEFAULT_ID = "default";
  static constexpr float NET_TIMEOUT = 15;

  const std::optional<VelkasConfigData>& Config() const override { return _config; }
  const OrderedMap<std::string, Sprite>& CacheIcons() const override { return _cacheIcons; }
  /// Chooses the entry of a parsed document and starts its icon's download.
  void CheckConfig(const OrderedMap<std::string, VelkasConfigData>& data);
  Task<> PreloadImage(std::string url);

  /// A link kept in the device's preferences; empty when none is.
  std::string PendingUrl() const;
  void SetPendingUrl(std::string url);

 protected:
  std::optional<VelkasConfigData> _config;

 private:
  OrderedMap<std::string, Sprite> _cacheIcons;
};

/// Fetches the document at once and at every change of the clock hour.
class VelkasManager final : public BaseVelkasManager {
 public:
  void Init() override;
  Task<> AsyncVelkasConfig();

 private:
  bool _started = false;
};

/// Reads a built-in sample instead of fetching, again every five minutes, each time with a new link.
class FakeVelkasManager final : public BaseVelkasManager {
 public:
  static const char* const CONFIG_MOCK;

  void Init() override;
  void AsyncVelkasConfigMock();

 private:
  void OnSecond();

  /// Unset until the first read is done.
  DateTime _readAt;
  bool _started = false;
};
