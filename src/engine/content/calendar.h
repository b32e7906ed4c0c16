#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"

/// One run of a dated feature, as the calendar expands it.
struct CalendarRun {
  std::string Name;
  /// Runs that share a group must not overlap.
  std::string Apart;
  std::string File;
  int Number = 0;
  DateTime Start;
  DateTime End;
  std::string Source;
  int Line = 0;
  /// A run of a neutral pattern that gives way to the other runs of its group (`fill`).
  bool Fills = false;
  /// The season that a themed run keeps to (`season`), or none.
  std::string Season;
};

/// Expands the patterns of content/calendar into the dated rows of configs and tables. The build runs it, so that
/// what ships is plain files; the content check runs it again to find overlaps and a stale expansion.
class CalendarExpansion {
 public:
  /// The content file of that path before expansion, or none.
  using ReadBase = std::function<std::optional<std::string>(const std::string& path)>;

  /// Runs that start in these years are expanded: a player can meet any date of them with `--clock`.
  static DateTime SpanStart();
  static DateTime SpanEnd();
  static constexpr std::string_view SourceFolder = "calendar";

  /// Reads one source file. A fault throws a `ContentError` naming the source and line.
  void AddSource(std::string_view name, std::string_view xml);

  const std::vector<CalendarRun>& Runs() const { return _runs; }
  /// Each pair of runs of one group that overlap, as a fault text.
  std::vector<std::string> Overlaps() const;
  /// Each themed run that starts or ends outside its season, as a fault text: a run whose pattern names a season,
  /// or whose name or rows name a theme (winter, summer, a holiday...) without one.
  std::vector<std::string> OutOfSeason() const;
  /// The months of a season of the calendar (1 to 12), or none for a name it does not know.
  static std::vector<int> SeasonMonths(std::string_view season);
  /// The files that the runs fill, by content path, each with its rows added.
  OrderedMap<std::string, std::string> Files(const ReadBase& read) const;

 private:
  struct Pattern;
  /// Drops the runs of neutral patterns that a themed run of their group takes the place of.
  void GiveWay();

  std::vector<std::shared_ptr<Pattern>> _patterns;
  std::vector<CalendarRun> _runs;
};

/// "3d", "12h", "1d12h", "90m": the length and period of calendar runs.
std::optional<TimeSpan> ParseCalendarSpan(std::string_view text);
