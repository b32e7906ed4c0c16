#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/enum.h"

/// What a pourer plays: the intro at home, or the pour at a place.
NAMED_ENUM(PourState, PrePour, Pour);

/// One step of a pourer's work.
struct Command_Pour {
  virtual ~Command_Pour() = default;
};

struct Command_Animation final : Command_Pour {
  explicit Command_Animation(::PourState state) : PourState(state) {}
  const ::PourState PourState;
};

struct Command_Move_To final : Command_Pour {
  /// The place's index; -1 is home.
  explicit Command_Move_To(int placeIndex) : PlaceIndex(placeIndex) {}
  const int PlaceIndex;
};

/// Sequence names to play one after another, each when the clip stops.
class Playing_Animation_Queue {
 public:
  explicit Playing_Animation_Queue(const std::vector<std::string>& sequences)
      : Sequences(sequences.begin(), sequences.end()) {}

  const std::string& CurrentSequence() const { return _currentSequence; }
  bool IsAbleToPlay() const { return !Sequences.empty(); }
  bool IsPlaying() const { return _isPlaying; }
  /// The next name, or an empty one when none is left.
  const std::string& GetNextSequence() {
    if (Sequences.empty()) {
      _currentSequence.clear();
      _isPlaying = false;
    } else {
      _currentSequence = std::move(Sequences.front());
      Sequences.pop_front();
      _isPlaying = true;
    }
    return _currentSequence;
  }

  std::deque<std::string> Sequences;

 private:
  std::string _currentSequence;
  bool _isPlaying = false;
};
