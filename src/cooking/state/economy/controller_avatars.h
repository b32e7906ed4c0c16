#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"
#include "engine/render/sprite.h"
#include "framework/delivery/bundles_holder.h"
#include "ids/avatar_frame.h"
#include "ids/avatar_id.h"

class Holder_Tournament_Avatars;
struct Progress_CityComplete;
struct Tournament_AvatarsLoaded;
struct Purchase_Success;

/// The portraits and frames that the player owns: the starting one, one for each kitchen of the first city, one for
/// each city completed, those that rewards and purchases grant, and the VIP ones while the subscription runs.
class Controller_Avatars final : public Controller_State<Controller_Avatars> {
 public:
  static constexpr const char* Vip = "Vip";

  struct State {
    OrderedMap<std::string, AvatarId> OpenAvatars;
    OrderedMap<std::string, AvatarFrame> OpenAvatarFrames;
    /// Taken away while the subscription is off.
    OrderedMap<std::string, AvatarId> VipAvatars;
    OrderedMap<std::string, AvatarFrame> VipAvatarFrames;
  };

  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;

  bool IsAvatarsReady() const { return _holder != nullptr; }
  const Holder_Tournament_Avatars* AvatarsHolder() const { return _holder.Get(); }
  Sprite DefaultAvatarSprite() const;
  Sprite DefaultAvatarFrameSprite() const;
  bool IsOpen(const AvatarId& avatar) const { return _state.OpenAvatars.Contains(avatar.ToString()); }
  bool IsOpen(const AvatarFrame& frame) const { return _state.OpenAvatarFrames.Contains(frame.ToString()); }
  /// Empty for one that is not known, or before the pictures are loaded.
  Sprite TryGetAvatar(const AvatarId& avatar) const;
  Sprite TryGetAvatarFrame(const AvatarFrame& frame) const;
  /// The player's own choice, as the tournament keeps it; empty when there is none yet.
  Sprite TryGetCurrentAvatarSprite() const;
  Sprite TryGetCurrentAvatarFrameSprite() const;
  /// What a player with this avatar and social id shows: the social picture for an empty avatar.
  Sprite GetAvatar_Player(const AvatarId& avatar, const std::string& socialId) const;
  /// Empty unless the player is signed in and the id has a picture.
  Sprite GetFacebookAvatar(const std::string& socialId) const;
  /// The avatar's picture, or the social one for an avatar that prefers it and when there is one.
  Sprite GetAvatarByAvatarId(const AvatarId& avatar, const std::string& socialId) const;
  int RecentlyOpenedAvatarsAvailableCount();
  bool IsAnyAvatarOpenedRecently() { return RecentlyOpenedAvatarsAvailableCount() > 0; }
  bool IsAnyNotDefaultAvatarOpenedRecently();
  bool IsAvatarOpenedRecently(const AvatarId& avatar) const;
  const State& SavedState() const { return _state; }

  void Open(const AvatarId& avatar);
  void OpenFrame(const AvatarFrame& frame);
  void OpenAvatarForCityComplete(const std::string& city) { Open({city, 0, false}); }
  void OpenAvatarsIfPossible();
  void MarkAvatarAsOpened(const AvatarId& avatar);
  void RemoveUnavailableAvatars();
  void RemoveAll();
  /// The subscription's state: on gives the VIP avatars and frames back, off takes them away.
  void OnVipStatus(bool active);

 private:
  static bool IsDefault(const AvatarId& avatar);
  bool RemoveVipAvatar();
  bool RemoveVipAvatarFrame();
  bool AddVipAvatar();
  bool AddVipAvatarFrame();
  void OnPurchaseSuccess(const Purchase_Success& e);
  void OnCityComplete(const Progress_CityComplete& e);
  void OnAvatarsLoaded(const Tournament_AvatarsLoaded& e);
  /// Held while the start opens its avatars, and made once after.
  void SaveState();

  State _state;
  std::vector<AvatarId> _openedRecently;
  bool _holdSaves = false;
  bool _saveOwed = false;
  BundleHandle _bundle;
  Ref<Holder_Tournament_Avatars> _holder;
};
