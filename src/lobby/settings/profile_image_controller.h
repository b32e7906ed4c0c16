#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/enum.h"
#include "engine/injection/service.h"

class Container;
struct UserData;
namespace GameData {
struct ProfileImageData;
}

NAMED_ENUM(ProfileCondition, None, NeedLevel, NeedCompleteQuests, NeedItems, NeedLobbyObjects, NeedLocalEvents,
           NeedCompleteArea);

/// Which profile pictures the player owns: each is won once all its conditions hold, at the lobby's start or when one
/// of the watched facts changes, and waits in the recent list for the "NewProfile" popup.
class ProfileImageController final : public Service, public IInitializable {
 public:
  using Row = GameData::ProfileImageData;

  explicit ProfileImageController(Container& container);
  /// None outside the lobby.
  static Ref<ProfileImageController> Instance();
  void Initialize() override;

  void AddProfile(const std::vector<const Row*>& rows);
  void TryAddProfile(ProfileCondition condition);
  void TryAddProfile(const std::vector<ProfileCondition>& conditions);
  bool CheckCondition(const Row& row) const;
  bool CheckCondition(const Row& row, ProfileCondition condition) const;
  std::vector<const Row*> GetList() const;
  /// Owned first, each group by its order.
  std::vector<const Row*> GetOrderedList() const;
  /// How a locked picture is won, a line per condition.
  std::string GetDescription(int index) const;
  bool HasImage(int index) const;
  static const Row* IsProfileImage(const std::string& key);

 private:
  std::shared_ptr<UserData> _user;
};
