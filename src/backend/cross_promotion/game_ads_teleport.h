#pragma once

#include <memory>
#include <string>

#include "base/enum.h"
#include "base/ordered_map.h"
#include "base/reactive_property.h"
#include "base/task.h"
#include "engine/render/sprite.h"

class Fields;

NAMED_ENUM(CROSS_PROMOTION_DISPLAY_PLACE, lobby_icon);

/// The promotion service's reply.
struct GameAdsTeleportResponse {
  struct Data {
    void Describe(Fields& f);

    int app_id = 0;
    std::string app_nick;
    int target_app_id = 0;
    int show_lobby_icon_on = 0;
    int show_life_zero_on = 0;
    int show_fail_lobby_on = 0;
    std::string url;
    std::string banner_image;
    std::string icon_image;
  };

  void Describe(Fields& f);

  bool success = false;
  Data data;
};

/// A promotion with both its pictures.
struct GameAdsTeleportData {
  GameAdsTeleportResponse::Data Data;
  Sprite Icon;
  Sprite Banner;
  std::string Url;
};

/// Asks the maker's promotion service which other app to advertise, fetches its icon and banner and publishes them
/// with the link. One `Init`, one attempt; nothing refreshes.
class GameAdsTeleport {
 public:
  static GameAdsTeleport& Instance();

  /// None until a promotion is published.
  const ReactiveProperty<std::shared_ptr<const GameAdsTeleportData>>& Data() const { return _data; }
  void Init(std::string appKey, std::string cmd, std::string platform, CROSS_PROMOTION_DISPLAY_PLACE creative);
  Task<> Request(OrderedMap<std::string, std::string> param);
  Task<> OnSuccess(std::string json);
  /// None when the download fails.
  static Task<Sprite> DownloadImage(std::string url);

 private:
  ReactiveProperty<std::shared_ptr<const GameAdsTeleportData>> _data;
  CROSS_PROMOTION_DISPLAY_PLACE _creative = CROSS_PROMOTION_DISPLAY_PLACE::lobby_icon;
  std::string _appkey;
};
