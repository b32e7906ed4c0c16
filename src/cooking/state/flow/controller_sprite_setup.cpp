/*
 * Loads sprite setups from bundles and answers picture lookups from what has arrived so far. City
 * setups go through RequestSetup into the _spriteSetups cache, where the NewYork one serves as the
 * fallback. The shared setups are requested in PostLoad and kept in fields of their own. Lookups
 * do not wait: asking for a city that is not cached starts its download and answers with the
 * fallback or nothing, so a screen may get a better picture when it asks again.
 */
#include "cooking/state/flow/controller_sprite_setup.h"

#include "base/strings.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "events/login_reward_events.h"
#include "framework/collections.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

namespace {

// The asset name is captured by copy, since the bundle arrives after this call has returned.
// Errors are not handled here; each caller adds its own Catch.
template <class T>
Promise<Ref<T>> LoadFromBundle(const std::string& bundleName, const std::string& asset) {
  return Context_Cooking::Instance()
      .BundleLoader()
      .DownloadBundle(bundleName)
      .Then([asset](const BundleHandle& bundle) { return bundle->LoadAssetAsync<T>(asset); });
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Sprite_Setup);

void Controller_Sprite_Setup::Init() { Listen(&Controller_Sprite_Setup::OnDailyRewardAvailable); }

// The reference is written when the load finishes, so it must name a field of this controller, not
// a local variable. After a failure the field stays empty and its lookups keep giving no sprite.
template <class T>
void Controller_Sprite_Setup::DownloadShared(Ref<T>& setup, const char* bundle, const char* asset) {
  LoadFromBundle<T>(bundle, asset)
      .Then(this, [&setup](const Ref<T>& loaded) { setup = loaded; })
      .Catch([](const Failure& error) { Log::TraceException(error.Get()); });
}

void Controller_Sprite_Setup::PostLoad() {
  // The fallback for other cities has to be requested here, as lookups can lean on it from the
  // start.
  TryDownload(DefaultSetupName);
  TryDownload(Controller_Progress::Instance()->GetLastUnlockedCityName());
  DownloadShared(_rewardSetup, "rewardiconsetup", "Setup_Reward_Icon");
  DownloadShared(_rewardTypeSetup, "rewardicontypesetup", "Setup_Reward_Icon_Type");
  DownloadShared(_sharedSetup, "sharedspritesetup", "Setup_Shared_Sprite");
  DownloadShared(_spoonsSetup, "spoons_spritesetup", "Spoons");
}

void Controller_Sprite_Setup::OnDailyRewardAvailable(const DailyReward_HasAvailableReward&) {
  TryDownload(Controller_Progress::Instance()->GetLastCityName());
}

// By city

std::string Controller_Sprite_Setup::GetBundleName(std::string_view setupName) {
  // "NewYork" gives "newyork_spritesetup". The asset inside the bundle is requested by the name in
  // its original case.
  return setupName.empty() ? "" : Strings::ToLower(setupName) + "_spritesetup";
}

// The callback may run before this returns, when the setup is cached or the name is empty, or much
// later after a download; callers must cope with both. A name that is not empty is also remembered
// as the latest one, which ClearSetup_Sprite spares.
void Controller_Sprite_Setup::GetSetup_SpriteAsync(const std::string& name, SetupCallback callback) {
  if (!name.empty()) _lastSetupName = name;
  if (!name.empty() && !_spriteSetups.Contains(name)) return RequestSetup(name, true, std::move(callback));
  if (callback) callback(_spriteSetups.GetOr(name));
}

// The Catch turns a failure into the default setup, so the last step runs on either outcome. That
// default is itself a cache lookup and can be empty if NewYork has not arrived, so callbacks
// should test what they get.
void Controller_Sprite_Setup::RequestSetup(const std::string& name, bool evict, SetupCallback callback) {
  LoadFromBundle<Setup_Sprite>(GetBundleName(name), name)
      .Then(this,
            [this, name, evict](const Ref<Setup_Sprite>& setup) {
              _spriteSetups.TryAdd(name, setup);
              // Eviction comes after the new entry is added, so the new one counts towards the
              // limit. The callback is given the loaded setup itself, not a second lookup that
              // eviction could have emptied.
              if (evict) ClearSetup_Sprite();
              return setup;
            })
      .Catch(this,
             [this](const Failure& error) {
               Log::TraceException(error.Get());
               return _spriteSetups.GetOr(DefaultSetupName);
             })
      .Then([callback](const Ref<Setup_Sprite>& setup) {
        if (callback) callback(setup);
      });
}

Ref<Setup_Sprite> Controller_Sprite_Setup::GetSetup_Sprite(const std::string& name, bool force) {
  TryDownload(name);
  // With `force` the name is looked up even when absent, so the caller can tell that it is missing
  // instead of receiving the NewYork pictures.
  return _spriteSetups.GetOr(force || _spriteSetups.Contains(name) ? std::string_view(name) : DefaultSetupName);
}

Ref<Setup_Sprite> Controller_Sprite_Setup::GetLastCitySetup_Sprite() {
  return GetSetup_Sprite(Controller_Progress::Instance()->GetLastCityName());
}

Sprite Controller_Sprite_Setup::GetSprite_Depend(const Ref<Setup_Sprite>& setup, Sprite_DependType kind) {
  // A missing setup gets no fallback; the default fills in for a setup that exists but lacks this
  // kind.
  if (!setup) return {};
  if (Sprite own = setup->GetSpriteInternal(kind)) return own;
  const Ref<Setup_Sprite> fallback = GetSetup_Sprite(DefaultSetupName);
  return fallback ? fallback->GetSpriteInternal(kind) : Sprite();
}

Sprite Controller_Sprite_Setup::GetSprite_DependForRegion(const Ref<Setup_Sprite>& setup, Sprite_DependType kind,
                                                          int regionIndex) {
  if (!setup) return {};
  if (Sprite own = setup->GetSpriteForRegionInternal(kind, regionIndex)) return own;
  const Ref<Setup_Sprite> fallback = GetSetup_Sprite(DefaultSetupName);
  // The region index is passed on unchanged, so the picture comes from the default city's region
  // with the same index.
  return fallback ? fallback->GetSpriteForRegionInternal(kind, regionIndex) : Sprite();
}

void Controller_Sprite_Setup::ClearSetup_Sprite() {
  // Five entries are left alone. A sixth triggers the cleanup, which keeps at most the four names
  // below, fewer when some of them coincide.
  if (_spriteSetups.size() <= CountItemInCache) return;
  const OrderedSet<std::string> required{DefaultSetupName, _lastSetupName, CityHelper::CurCityName(),
                                         Controller_Progress::Instance()->GetLastUnlockedCityName()};
  _spriteSetups.RemoveIf([&](const auto& entry) { return !required.Contains(entry.first); });
}

void Controller_Sprite_Setup::ClearAllSetup_Sprite() {
  // The default stays because the fallbacks above read it; other cities must be downloaded again
  // when next asked for.
  _spriteSetups.RemoveIf([](const auto& entry) { return entry.first != DefaultSetupName; });
}

void Controller_Sprite_Setup::DownloadLimitsSetup_Sprite() {
  for (const MetaCityInfo& city : Controller_Defs::Instance()->Defs().Cities) {
    if (_spriteSetups.size() > CountItemInCache) return;
    // Requested without eviction, as these cities are mostly not among the names ClearSetup_Sprite
    // keeps and would be dropped on arrival. A later load through GetSetup_SpriteAsync can still
    // remove them.
    if (city.Name != "Dummy" && !_spriteSetups.Contains(city.Name)) RequestSetup(city.Name, false, {});
  }
}

// Shared

Sprite Controller_Sprite_Setup::GetSprite_Shared(Sprite_SharedType kind) const {
  return _sharedSetup ? _sharedSetup->GetByType(kind) : Sprite();
}

ImageType Controller_Sprite_Setup::GetSprite_SharedImageType(Sprite_SharedType kind) const {
  return _sharedSetup ? _sharedSetup->GetImageType(kind) : ImageType();
}

// The getters below build a name from a prefix and an enum name, so a new target, limit or booster
// needs a shared kind spelled to match. An unknown name gives an empty sprite and no error.
Sprite Controller_Sprite_Setup::GetSharedByName(const std::string& kindName) const {
  const std::optional<Sprite_SharedType> kind = EnumFactory<Sprite_SharedType>::TryParse(kindName, true);
  return kind ? GetSprite_Shared(*kind) : Sprite();
}

Sprite Controller_Sprite_Setup::GetTargetSprite(LevelTarget::Types type) const {
  return GetSharedByName("Target" + EnumName(type));
}

Sprite Controller_Sprite_Setup::GetExtraTargetSprite(ExtraTargetType type) const {
  // The factory's name is the lower-case one of the configs; the shared kinds are matched in any case.
  return GetSharedByName("ExtraTarget" + ConvertToString(type));
}

Sprite Controller_Sprite_Setup::GetLimitSprite(LevelLimit::Types type) const {
  return GetSharedByName("Limit" + EnumName(type));
}

Sprite Controller_Sprite_Setup::GetSpoonSprite(int amount) const {
  // An amount of 3 looks for "Spoon3"; without such a kind or picture, the one for Spoon1 is used.
  const Sprite exact = GetSharedByName("Spoon" + std::to_string(amount));
  return exact ? exact : GetSprite_Shared(Sprite_SharedType::Spoon1);
}

Sprite Controller_Sprite_Setup::GetBoosterSprite(BoosterName booster, bool active) const {
  const std::string name = "Boost" + EnumName(booster);
  // The "Off" picture is looked up just for an inactive booster; when it is empty, the plain name
  // is tried next.
  const Sprite off = active ? Sprite() : GetSharedByName(name + "Off");
  return off ? off : GetSharedByName(name);
}

Sprite Controller_Sprite_Setup::GetRewardIcon(std::string_view name) const {
  // Until the setup has loaded, the null pointer makes MemberOrEmpty give an empty icon.
  return MemberOrEmpty(_rewardSetup ? _rewardSetup->Find(name) : nullptr, &Setup_Reward_Icon::Item::Icon);
}

Sprite Controller_Sprite_Setup::GetSmallRewardIcon(std::string_view name) const {
  return MemberOrEmpty(_rewardSetup ? _rewardSetup->Find(name) : nullptr, &Setup_Reward_Icon::Item::SmallIcon);
}

Sprite Controller_Sprite_Setup::GetRewardTypeIcon(ViewModelType type) const {
  return _rewardTypeSetup ? _rewardTypeSetup->GetByType(type) : Sprite();
}

Sprite Controller_Sprite_Setup::GetSpoonsPackSprite(std::string_view name) const {
  // Unlike GetSpoonSprite, this does not fall back on the Spoon1 picture.
  return _spoonsSetup ? _spoonsSetup->GetSpriteByName(name) : Sprite();
}
