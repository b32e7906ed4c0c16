#pragma once

#include <optional>
#include <string>

#include "base/fields.h"
#include "base/reactive_collection.h"

/// The saved quest lists, each in the order things happened.
struct QuestLocal {
  void Describe(Fields& f) {
    f("Opened", Opened);
    f("Completed", Completed);
    f("BookmarkKey", BookmarkKey);
    f("OwedCelebration", OwedCelebration);
  }

  ReactiveCollection<int> Opened;
  ReactiveCollection<int> Completed;
  /// The area that the player marked as favourite.
  std::optional<std::string> BookmarkKey;
  /// Areas completed whose celebration has not filled yet, so that a game closed before it celebrates at the next
  /// start. The celebration pays the area's rewards, so it is settled in the frame that pays them.
  ReactiveCollection<std::string> OwedCelebration;
};
