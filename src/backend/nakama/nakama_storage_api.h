#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/channel/option_data.h"
#include "backend/nakama/nakama_session_api.h"
#include "base/json.h"
#include "base/ordered_map.h"

/// The entries of a cloud save, by name.
using SavePacket = OrderedMap<std::string, std::string>;

/// What the cloud holds for this account.
struct CloudSave {
  enum class State {
    /// No answer, or a save that cannot be read. There may be progress in the cloud.
    Failed,
    /// The server answered, and has no save.
    None,
    Found,
  };

  State Status = State::Failed;
  /// A JSON object, when found.
  std::string ProfileJson = {};
  UserMetadata Metadata = {};
};

struct ResPacketDataSetUser {
  void Describe(Fields& f) {
    f("optionData", OptionData);
    f("timestamp", Timestamp);
  }

  ResOptionData OptionData;
  double Timestamp = 0;
};

/// The cloud save, in terms of the profile's JSON text. No operation throws.
///
/// An upload replaces what the cloud has, so none is sent until this device's profile has been reconciled with it:
/// either `LoadUserData` found no save, or it found one and the caller then said `MarkReconciled`.
class NakamaStorageApi final : public Object {
 public:
  static constexpr const char* SaveUploadKey = "save_player_data";
  static constexpr const char* SaveMetadataKey = "save_metadata";
  /// Where the server's metadata keeps the time of the save; the client reads it through `UserMetadata`.
  static constexpr const char* SaveTimestampKey = "save_timestamp";

  static NakamaStorageApi& Instance();
  static std::vector<std::string> DefaultKeys() { return {SaveUploadKey, SaveMetadataKey}; }
  /// Base64 of gzip.
  static std::string GetPlayerDataStringCompressed(std::string_view profileJson);
  /// Takes plain text too. A damaged entry is logged and gives none.
  static std::optional<std::string> Unpack(const std::string& entry);
  /// A save counts as found only with both its profile and its metadata.
  static CloudSave ParseUserData(const SavePacket& packet);

  Task<CloudSave> LoadUserData();
  /// The profile on this device is now the one to keep for the account that is logged in.
  void MarkReconciled();
  void ForgetReconciliation() { _reconciledUserId.clear(); }
  bool IsReconciled() const { return !_reconciledUserId.empty(); }
  /// Logs in if need be. None on any failure, while not reconciled, and while uploads are held.
  Task<std::optional<ResPacketDataSetUser>> SaveUserData(std::string profileJson, int64_t level);
  /// While held, nothing goes up: the device's profile lost a part of itself that the cloud copy may still have.
  void HoldUploads(bool held) { _isHeld = held; }
  bool AreUploadsHeld() const { return _isHeld; }
  /// The profile that the last `LoadUserData` found, to recover from; empty when it found none.
  const std::string& LastFoundProfile() const { return _lastFound; }

  // These use the session as it is, and give none or false on any failure.
  Task<std::optional<SavePacket>> Download(std::vector<std::string> keys = DefaultKeys());
  /// The save of the account that a sign-in provider's user belongs to.
  Task<std::optional<SavePacket>> SyncDataWithAuth(std::string userId, std::string provider, std::string token,
                                                   std::vector<std::string> keys = DefaultKeys());
  Task<bool> Upload(SavePacket entries);
  Task<std::optional<OrderedMap<std::string, RawJson>>> FilterUsers(int limit, int offset);

 private:
  std::string _reconciledUserId;
  std::string _lastFound;
  bool _isHeld = false;
};
