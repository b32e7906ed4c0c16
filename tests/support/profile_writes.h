#pragma once

#include <functional>
#include <string>
#include <vector>

#include "boot/profile/user_profile_save_controller.h"
#include "platform/key_value_store.h"

/// Every profile text that reaches the disk while it lives, in order.
class ProfileWrites {
 public:
  ProfileWrites()
      : _token(UserProfileSaveController::Written().Add([this](const std::string& json) { Texts.push_back(json); })) {}
  ProfileWrites(const ProfileWrites&) = delete;
  ProfileWrites& operator=(const ProfileWrites&) = delete;
  ~ProfileWrites() { UserProfileSaveController::Written().Remove(_token); }

  std::vector<std::string> Texts;

 private:
  ListenerToken _token;
};

/// What a kill at any moment of `change` may leave on the disk: the profile stored before it, then that of each of
/// its writes. The last is what the change left.
inline std::vector<std::string> KillStates(const std::function<void()>& change) {
  std::vector<std::string> states{KeyValueStore::Profile().GetString("UserData")};
  ProfileWrites writes;
  change();
  states.insert(states.end(), writes.Texts.begin(), writes.Texts.end());
  return states;
}
