/*
 * Holds a fixed list of made-up friends and offers it to the game through the sign-in kit. A boot
 * hook installs that sign-in before the first scene when the setting asks for it; its friends are
 * then copied from the same list that Find searches.
 */
#include "services/local_world_friends.h"

#include <algorithm>
#include <memory>

#include "engine/scene/application.h"
#include "framework/context/service_settings.h"
#include "platform/sign_in.h"

namespace LocalWorldFriends {

const std::vector<Friend>& All() {
  static const std::vector<Friend> friends{{"world_friend_ada", "Ada Pell", 0, 1},
                                           {"world_friend_milo", "Milo Brandt", 0, 6},
                                           {"world_friend_noor", "Noor Haddad", 1, 30},
                                           {"world_friend_tess", "Tess Oakley", 3, 200}};
  return friends;
}

// Gives null for an unknown id. Otherwise the pointer leads into the static list, which is not
// changed after it is built, so callers need not copy the friend.
const Friend* Find(std::string_view id) {
  const auto found = std::ranges::find(All(), id, &Friend::Id);
  return found == All().end() ? nullptr : &*found;
}

}  // namespace LocalWorldFriends

namespace {

/// The desktop's sign-in, sharing the world's friends as a phone's social sign-in shares the player's.
class WorldFriendsSignIn final : public SignInKit {
 public:
  bool HasFriendsPermission() const override { return true; }
  std::vector<PlatformFriend> Friends() const override {
    std::vector<PlatformFriend> friends;
    for (const LocalWorldFriends::Friend& each : LocalWorldFriends::All()) friends.push_back({each.Id, each.Name});
    return friends;
  }
};

// The setting is read when the hook runs, not when this object is built; when it is off, nothing
// is installed.
const BootHook ShareWorldFriends{BootStage::BeforeFirstScene, [] {
                                   if (ServiceSettings::Current().GetBool("local_friends"))
                                     SignInKit::Install(std::make_unique<WorldFriendsSignIn>());
                                 }};

}  // namespace
