#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// The made-up players of one group table. Everything about them follows from the table's name and times, so
/// nothing of them is stored: who joins when, how often they win a level and how many points a win brings.
class TournamentRivals {
 public:
  /// How many first and last names the generated names draw from; the texts of the names have as many.
  static constexpr int FirstNameCount = 24;
  static constexpr int LastNameCount = 24;
  static constexpr int MaxRivals = 99;

  struct Rival {
    std::string Identifier;
    /// A generated name's key and an avatar, as players write theirs.
    std::string ScreenName;
    int Score = 0;
  };

  /// Rivals play from the tournament's start, however late the player came in.
  TournamentRivals(std::string table, int64_t startSeconds, int64_t endSeconds);

  /// Those who have joined by then, at most `seats` of them, with their totals.
  std::vector<Rival> At(int64_t nowSeconds, int seats) const;

 private:
  uint64_t Draw(int rival, int what) const;

  std::string _table;
  int64_t _start;
  int64_t _end;
};
