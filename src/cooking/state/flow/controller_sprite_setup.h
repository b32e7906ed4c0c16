#pragma once

#include <string>
#include <string_view>

#include "base/delegate.h"
#include "base/ordered_map.h"
#include "cooking/state/config/level_target.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/extra_target_type.h"
#include "cooking/ui/rewards/setup_reward_icon.h"
#include "cooking/ui/sprites/setup_shared_sprite.h"
#include "cooking/ui/sprites/setup_sprite.h"
#include "ids/booster_name.h"

struct DailyReward_HasAvailableReward;

/// The pictures that cooking screens look up: a setup for each city, fetched on demand, and four shared ones. Until
/// its setup has arrived, a lookup gives no sprite.
class Controller_Sprite_Setup final : public Controller_State<Controller_Sprite_Setup> {
 public:
  using Controller_State::Controller_State;
  using SetupCallback = Action<const Ref<Setup_Sprite>&>;

  static constexpr const char* DefaultSetupName = "NewYork";
  static constexpr size_t CountItemInCache = 5;

  void Init() override;
  void PostLoad() override;

  // By city
  static std::string GetBundleName(std::string_view setupName);
  /// Gives the default setup when the city's fails to load.
  void GetSetup_SpriteAsync(const std::string& name, SetupCallback callback);
  void TryDownload(const std::string& name) { GetSetup_SpriteAsync(name, {}); }
  /// One that is not here yet is sent for; meanwhile the default stands in, unless `force` is set.
  Ref<Setup_Sprite> GetSetup_Sprite(const std::string& name, bool force = false);
  Ref<Setup_Sprite> GetLastCitySetup_Sprite();
  /// What the setup lacks comes from the default one.
  Sprite GetSprite_Depend(const Ref<Setup_Sprite>& setup, Sprite_DependType kind);
  Sprite GetSprite_DependForRegion(const Ref<Setup_Sprite>& setup, Sprite_DependType kind, int regionIndex);

  // Shared
  Sprite GetSprite_Shared(Sprite_SharedType kind) const;
  ImageType GetSprite_SharedImageType(Sprite_SharedType kind) const;
  Sprite GetTargetSprite(LevelTarget::Types type) const;
  Sprite GetExtraTargetSprite(ExtraTargetType type) const;
  Sprite GetLimitSprite(LevelLimit::Types type) const;
  Sprite GetSpoonSprite(int amount) const;
  /// An inactive booster without a picture of its own looks as it does when active.
  Sprite GetBoosterSprite(BoosterName booster, bool active = true) const;
  Sprite GetRewardIcon(std::string_view name) const;
  Sprite GetSmallRewardIcon(std::string_view name) const;
  Sprite GetRewardTypeIcon(ViewModelType type) const;
  Sprite GetSpoonsPackSprite(std::string_view name) const;

  /// Once the cache is too full, drops the cities that are not in use.
  void ClearSetup_Sprite();
  void ClearAllSetup_Sprite();
  /// Sends for the cities in order, while there is room.
  void DownloadLimitsSetup_Sprite();

 private:
  void RequestSetup(const std::string& name, bool evict, SetupCallback callback);
  template <class T>
  void DownloadShared(Ref<T>& setup, const char* bundle, const char* asset);
  Sprite GetSharedByName(const std::string& kindName) const;
  void OnDailyRewardAvailable(const DailyReward_HasAvailableReward&);

  OrderedMap<std::string, Ref<Setup_Sprite>> _spriteSetups;
  std::string _lastSetupName;
  Ref<Setup_Reward_Icon> _rewardSetup;
  Ref<Setup_Reward_Icon_Type> _rewardTypeSetup;
  Ref<Setup_Shared_Sprite> _sharedSetup;
  Ref<Setup_Spoons_Sprite> _spoonsSetup;
};
