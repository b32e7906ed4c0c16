#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A few made-up players of the local services' world whom the desktop's sign-in shares as friends when the setting
/// `local_friends` asks for it, so that the friends' features can be played offline.
namespace LocalWorldFriends {

struct Friend {
  std::string Id;
  std::string Name;
  /// The index of their level on NewYork's first stretch.
  int Level = 0;
  /// How long ago they last played.
  int HoursAway = 0;
};

const std::vector<Friend>& All();
const Friend* Find(std::string_view id);

}  // namespace LocalWorldFriends
