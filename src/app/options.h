#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "base/date_time.h"
#include "base/geometry.h"

enum class ExitStatus { Success = 0, Failure = 1, ErrorsLogged = 2, BadUsage = 64 };

/// The command line.
struct Options {
  /// Gives a status instead when there is nothing left to do: after `--help`, `--version` or a mistake.
  static std::variant<Options, ExitStatus> Parse(std::vector<std::string> arguments, std::ostream& out,
                                                 std::ostream& errors);

  std::string DataFolder;
  std::string ContentRoot;
  std::string Script;
  std::string Scene;
  std::string Services = "local";
  std::optional<uint32_t> Seed;
  std::optional<DateTime> StartTime;
  std::optional<Vector2Int> Size;
  bool Headless = false;
  bool CheckContent = false;
  /// Opens the testers' tools: the cooking debug gate and the lobby's test entry points.
  bool Debug = false;
  /// A link of the game's own (vorabell://...), as a desktop hands one over when it opens the game with it.
  std::string Link;
  /// A product that the test store redeems the player's points for, as its own app would, before the game asks.
  std::string RedeemPlayPoints;
  /// A crash test's: ends the process as a kill would, just before its write to a store of this number (from 1).
  int64_t CrashAtWrite = 0;
  /// A crash test's: logs each write to a store with its number, and prints their count at the end.
  bool CountWrites = false;
};
