#pragma once

// What the profile keeps of guilds and friends. Members that this build has no use for go through a save untouched.

#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "base/reactive_property.h"

/// The player's side of their guild.
struct GuildLocal {
  void Describe(Fields& f) {
    f("CurrentTutorialIndex", CurrentTutorialIndex);
    f.KeepUnknown(_unknown);
  }

  ReactiveProperty<int> CurrentTutorialIndex;

 private:
  UnknownMembers _unknown;
};

/// What the analytics remember about the friend list.
struct FriendsAppEventData {
  void Describe(Fields& f) {
    f("FullOfFriendsType", FullOfFriendsType);
    f.KeepUnknown(_unknown);
  }

  /// 1 once the list has been full.
  int FullOfFriendsType = 0;

 private:
  UnknownMembers _unknown;
};

/// The player's friends, real and scripted, by id.
struct FriendsDataLocal {
  void Describe(Fields& f) {
    f("MyList", MyList);
    f("FakeFriendSaveDatas", FakeFriendSaveDatas);
    f("AppEventData", AppEventData);
    f("CurrentTutorialIndex", CurrentTutorialIndex);
    f.KeepUnknown(_unknown);
  }

  OrderedMap<std::string, RawJson> MyList;
  OrderedMap<std::string, RawJson> FakeFriendSaveDatas;
  FriendsAppEventData AppEventData;
  ReactiveProperty<int> CurrentTutorialIndex;

 private:
  UnknownMembers _unknown;
};
