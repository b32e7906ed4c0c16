/*
 * Expands calendar patterns into dated runs, and writes those runs as rows into copies of XML and
 * JSON files. AddSource checks each pattern, stores it and appends its runs, then drops the
 * filling runs that collide with others. Overlaps and OutOfSeason only read the runs, while Files
 * joins them to their patterns by name and replaces the placeholders in the rows. Add all sources
 * before asking for results, since a later source can still remove runs of an earlier one.
 */
#include "engine/content/calendar.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "base/exception.h"
#include "base/format.h"
#include "base/strings.h"

// The header only declares this type, which keeps pugixml out of it. That works because a
// shared_ptr, unlike a unique_ptr, can be destroyed where its type is incomplete.
struct CalendarExpansion::Pattern {
  std::string Name, File, Into, Apart, Source, Season;
  bool Fills = false;
  int Line = 0;
  DateTime First;
  // A zero Period means that the pattern runs once.
  TimeSpan Length, Period;
  std::optional<DateTime> Until;
  /// The `Runs` element, whose children are the rows of one run.
  pugi::xml_document Rows;
};

namespace {

int LineOf(std::string_view text, ptrdiff_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + std::max<ptrdiff_t>(offset, 0), '\n'));
}

DateTime RequiredDate(const pugi::xml_node& runs, const char* name, std::string_view source, int line) {
  const auto date = DateTime::TryParse(runs.attribute(name).as_string());
  if (!date) throw ContentError(source, line, Format("\"{0}\" needs a date such as 2026-01-05T00:00:00", name));
  return *date;
}

/// What a placeholder of one run stands for.
class RunValues {
 public:
  RunValues(const CalendarRun& run, TimeSpan length) : _run(run), _length(length) {}

  // Copies the text and replaces each placeholder, made of a name, an optional shift and an
  // optional pattern. "{start+1d:HH:mm}" splits into the key "start", the shift "+1d" and the
  // pattern "HH:mm", since only the first colon separates. Inserted values are not searched again,
  // and an opening brace that is never closed stays as it is.
  std::string Substitute(std::string_view text) const {
    std::string result;
    size_t done = 0;
    // A brace that is no placeholder moves the search on by one character only, so that in
    // {"Id":{n}} the inner {n} is still found.
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
      const size_t close = text.find('}', open);
      if (close == std::string_view::npos) break;
      const std::string_view inside = text.substr(open + 1, close - open - 1);
      const std::string_view head = inside.substr(0, inside.find(':'));
      // With neither sign present both finds give npos, and the key is the whole head.
      const std::string_view key = head.substr(0, std::min(head.find('+'), head.find('-')));
      // JSON's own braces start with a quote or a space, so only a lower-case word is a placeholder.
      if (key.empty() || !std::ranges::all_of(key, [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; })) continue;
      const std::string_view pattern = head.size() < inside.size() ? inside.substr(head.size() + 1) : "";
      result.append(text.substr(done, open - done)).append(Value(key, Shift(head.substr(key.size())), pattern));
      done = close + 1;
      open = close;
    }
    return result.append(text.substr(done));
  }

 private:
  /// "+3d" or "-12h" after a date's name moves it; nothing else may follow a name.
  static TimeSpan Shift(std::string_view text) {
    // The text is empty or starts with its sign, because the key was cut off right there.
    // ParseCalendarSpan takes no sign, so it is removed first and applied afterwards.
    if (text.empty()) return {};
    const auto span = ParseCalendarSpan(text.substr(1));
    if (!span) throw FormatException(Format("the calendar cannot move a date by \"{0}\"", text));
    return text[0] == '-' ? -*span : *span;
  }

  std::string Value(std::string_view key, TimeSpan shift, std::string_view pattern) const {
    if (shift != TimeSpan() && key != "start" && key != "end" && key != "last") {
      throw FormatException(Format("the calendar moves only dates, not {{{0}}}", key));
    }
    if (key == "n") return ToText(_run.Number, pattern);
    if (key == "name") return _run.Name;
    if (key == "start") return Date(_run.Start + shift, pattern);
    if (key == "end") return Date(_run.End + shift, pattern);
    // The last second of the run, for rows whose end day counts as a whole day.
    if (key == "last") return Date(_run.End.AddSeconds(-1) + shift, pattern);
    // These four give the whole length in one unit, not the parts of it: a length of 1d12h is 1.5
    // days or 36 hours. They ignore a pattern.
    if (key == "days") return Number(_length.TotalDays());
    if (key == "hours") return Number(_length.TotalHours());
    if (key == "minutes") return Number(_length.TotalMinutes());
    if (key == "seconds") return Number(_length.TotalSeconds());
    throw FormatException(Format("the calendar knows no placeholder {{{0}}}", key));
  }

  static std::string Date(DateTime date, std::string_view pattern) {
    if (pattern == "unix") return ToText(date.ToUnixSeconds());
    // Without a pattern, as configs write dates.
    return date.ToString(pattern.empty() ? "yyyy-MM-dd HH-mm" : pattern);
  }

  static std::string Number(double value) { return ToText(value, "0.##"); }

  // Held by reference, so the run must outlive this object. Files makes one for each call and
  // drops it right after.
  const CalendarRun& _run;
  TimeSpan _length;
};

// Works on attributes and plain text at any depth. Comments and CDATA sections have neither
// attributes nor children, so placeholders inside them stay as written.
void SubstituteTree(pugi::xml_node node, const RunValues& values) {
  for (pugi::xml_attribute attribute : node.attributes())
    attribute.set_value(values.Substitute(attribute.value()).c_str());
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_pcdata)
      child.set_value(values.Substitute(child.value()).c_str());
    else
      SubstituteTree(child, values);
  }
}

// Follows the first child of each name and creates what is missing. The second run into "a/b"
// therefore finds the elements that the first one made.
pugi::xml_node ChildPath(pugi::xml_node node, std::string_view path) {
  for (const std::string& name : Strings::Split(path, '/', Strings::Empty::Remove)) {
    pugi::xml_node child = node.child(name.c_str());
    node = child ? child : node.append_child(name.c_str());
  }
  return node;
}

/// The words that make a run themed, and the season each keeps to.
struct Theme {
  std::string_view Season;
  std::vector<std::string_view> Words;
};
const std::vector<Theme>& Themes() {
  // The order matters: a text with words of two themes, such as "easter_snow", belongs to the
  // theme listed first, here winter. Words also match inside longer ones. Each season needs its
  // months in SeasonMonths, or OutOfSeason reports all runs of that theme.
  static const std::vector<Theme> themes{{"winter", {"winter", "christmas", "xmas", "snow", "new_year"}},
                                         {"summer", {"summer", "tropical", "beach"}},
                                         {"autumn", {"autumn", "harvest", "halloween"}},
                                         {"spring", {"spring", "easter"}},
                                         {"valentine", {"valentine"}}};
  return themes;
}

/// The season of the first theme that the text names.
std::string ThemeOf(std::string_view text) {
  const std::string lower = Strings::ToLower(text);
  for (const Theme& theme : Themes()) {
    for (std::string_view word : theme.Words)
      if (lower.find(word) != std::string::npos) return std::string(theme.Season);
  }
  return {};
}

// The content check compares this text byte for byte with the built file, so a change of indent or
// format makes existing expansions stale.
std::string ToXml(const pugi::xml_document& document) {
  std::ostringstream text;
  document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
  return text.str();
}

}  // namespace

// An empty list means an unknown season, which AddSource refuses. The months form a set rather
// than a range, as winter crosses the end of the year.
std::vector<int> CalendarExpansion::SeasonMonths(std::string_view season) {
  // Wide enough that a season's runs can start a little early or end a little late, as players expect of them.
  if (season == "winter") return {11, 12, 1, 2};
  if (season == "summer") return {4, 5, 6, 7, 8, 9};
  if (season == "autumn") return {8, 9, 10, 11};
  if (season == "spring") return {2, 3, 4, 5};
  if (season == "valentine") return {2};
  return {};
}

DateTime CalendarExpansion::SpanStart() { return DateTime(2026, 1, 1); }
DateTime CalendarExpansion::SpanEnd() { return DateTime(2032, 1, 1); }

// Adds up pairs of number and unit: "1d12h" takes 1 day, then 12 hours, and gives 36 hours. Units
// may come in any order or repeat. Empty text, a sign, a space between pairs, or a number without
// a unit gives none. Zero, as in "0d", is a valid result, so callers that need a positive span
// test for it.
std::optional<TimeSpan> ParseCalendarSpan(std::string_view text) {
  text = Strings::TrimView(text);
  TimeSpan span;
  if (text.empty()) return std::nullopt;
  while (!text.empty()) {
    // At most six digits are taken, which keeps stoi within an int. A seventh digit then stands
    // where the unit should be, and the text is refused.
    size_t digits = 0;
    while (digits < text.size() && digits < 6 && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0 || digits == text.size()) return std::nullopt;
    const int value = std::stoi(std::string(text.substr(0, digits)));
    switch (text[digits]) {
      case 'd': span = span + TimeSpan::FromDays(value); break;
      case 'h': span = span + TimeSpan::FromHours(value); break;
      case 'm': span = span + TimeSpan::FromMinutes(value); break;
      case 's': span = span + TimeSpan::FromSeconds(value); break;
      default: return std::nullopt;
    }
    text.remove_prefix(digits + 1);
  }
  return span;
}

// A fault throws out of the loop at once; the elements before it stay added, together with their
// runs.
void CalendarExpansion::AddSource(std::string_view name, std::string_view xml) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_comments, pugi::encoding_utf8);
  if (!parsed) throw ContentError(name, LineOf(xml, parsed.offset), parsed.description());
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "Calendar") throw ContentError(name, 1, "a calendar file holds <Calendar>");

  for (const pugi::xml_node runs : root.children()) {
    // Comments are parsed as nodes too, so they have to be stepped over here.
    if (runs.type() != pugi::node_element) continue;
    const int line = LineOf(xml, runs.offset_debug());
    if (std::string_view(runs.name()) != "Runs") throw ContentError(name, line, "a calendar holds <Runs> only");
    auto pattern = std::make_shared<Pattern>();
    pattern->Name = runs.attribute("name").as_string();
    pattern->File = runs.attribute("file").as_string();
    pattern->Into = runs.attribute("into").as_string();
    pattern->Apart = runs.attribute("apart").as_string();
    pattern->Fills = runs.attribute("fill").as_bool();
    // GiveWay compares groups for equality. With an empty group, filling runs would give way to
    // all runs that have no group.
    if (pattern->Fills && pattern->Apart.empty())
      throw ContentError(name, line, "runs that \"fill\" give way to others of their \"apart\" group, so need one");
    pattern->Source = std::string(name);
    pattern->Line = line;
    if (pattern->Name.empty()) throw ContentError(name, line, "runs need a \"name\"");
    // Names must be unique across all sources, not just within one, because Files finds the runs
    // of a pattern by name.
    for (const auto& other : _patterns) {
      if (other->Name == pattern->Name)
        throw ContentError(name, line, Format("the runs \"{0}\" are named twice", pattern->Name));
    }
    const bool isXml = pattern->File.ends_with(".xml"), isJson = pattern->File.ends_with(".json");
    if (!isXml && !isJson) throw ContentError(name, line, "runs fill a \"file\" of .xml or .json");
    if (isXml && pattern->Into.empty())
      throw ContentError(name, line, "runs into an XML file name the element \"into\"");
    pattern->First = RequiredDate(runs, "first", name, line);
    const auto length = ParseCalendarSpan(runs.attribute("length").as_string());
    if (!length || *length <= TimeSpan::Zero())
      throw ContentError(name, line, "runs need a \"length\" such as 3d or 12h");
    pattern->Length = *length;
    if (const pugi::xml_attribute period = runs.attribute("period")) {
      const auto value = ParseCalendarSpan(period.as_string());
      // Zero is kept for patterns without a period, and a negative period would move the start
      // backwards, so that the loop below never reached its end.
      if (!value || *value <= TimeSpan::Zero()) throw ContentError(name, line, "a \"period\" reads such as 7d");
      pattern->Period = *value;
    }
    if (runs.attribute("until")) pattern->Until = RequiredDate(runs, "until", name, line);
    if (!runs.first_child()) throw ContentError(name, line, "runs hold the rows that each run adds");
    // A copy of the whole element, as the parsed document ends with this call while Files needs
    // the rows later.
    pattern->Rows.append_copy(runs);
    if (const pugi::xml_attribute season = runs.attribute("season")) {
      pattern->Season = season.as_string();
      if (SeasonMonths(pattern->Season).empty())
        throw ContentError(name, line, Format("the calendar knows no season \"{0}\"", pattern->Season));
    } else {
      // A theme that the runs' name or rows name is their season, so that none slips out of it unmarked.
      std::ostringstream rows;
      // Prints the rows as markup, so a theme word counts in a tag, an attribute, a text or a
      // comment alike. The name of the pattern goes before them.
      for (const pugi::xml_node row : runs.children()) row.print(rows);
      pattern->Season = ThemeOf(pattern->Name);
      if (pattern->Season.empty()) pattern->Season = ThemeOf(rows.str());
    }

    // A pattern without a period runs once. Runs before the span are left out, as nobody can meet them.
    const DateTime end = pattern->Until ? std::min(*pattern->Until, SpanEnd()) : SpanEnd();
    int number = 0;
    // Numbers count from the first run, even if it is left out, so they do not depend on the span.
    // With a first run on 2025-12-22, a period of 7d and a length of 3d, run 1 ends on 12-25 and
    // run 2 exactly at the span's start. Both are dropped, and the first one kept is number 3, on
    // 2026-01-05.
    for (DateTime start = pattern->First; start < end; start = start + pattern->Period) {
      ++number;
      if (start + pattern->Length > SpanStart())
        _runs.push_back({pattern->Name, pattern->Apart, pattern->File, number, start, start + pattern->Length,
                         pattern->Source, line, pattern->Fills, pattern->Season});
      // Without this, a zero period would repeat the same start forever.
      if (pattern->Period == TimeSpan::Zero()) break;
    }
    _patterns.push_back(std::move(pattern));
  }
  GiveWay();
}

// Drops a filling run whole when any run of its group that does not fill overlaps it, whatever its
// season. Ends are exclusive: a filling run from the 5th to the 8th survives one that starts on
// the 8th, but not one that starts on the 7th. Running after each source lets fillers of earlier
// files give way to later ones.
void CalendarExpansion::GiveWay() {
  // Only runs that give way to none are added later, so a run dropped here never comes back.
  std::erase_if(_runs, [this](const CalendarRun& run) {
    return run.Fills && std::ranges::any_of(_runs, [&run](const CalendarRun& other) {
             return !other.Fills && other.Apart == run.Apart && other.Start < run.End && run.Start < other.End;
           });
  });
}

std::vector<std::string> CalendarExpansion::OutOfSeason() const {
  OrderedMap<std::string, std::pair<std::string, int>> patterns;
  for (const CalendarRun& run : _runs) {
    if (run.Season.empty()) continue;
    const std::vector<int> months = SeasonMonths(run.Season);
    // The end is exclusive, so a run that ends on March 1 at midnight still ends in February. Only
    // the months of the first and last second are tested.
    const DateTime last = run.End.AddSeconds(-1);
    const auto within = [&months](int month) { return std::ranges::find(months, month) != months.end(); };
    if (within(run.Start.Month()) && within(last.Month())) continue;
    // One text for each pattern, taken from its first run out of season; further ones are only
    // counted.
    auto& [text, count] = patterns[run.Name];
    if (count++ == 0) {
      text = Format("{0}:{1}: run {2} of \"{3}\" ({4} to {5}) is out of its season, {6}", run.Source, run.Line,
                    run.Number, run.Name, run.Start.ToString("yyyy-MM-dd"), last.ToString("yyyy-MM-dd"), run.Season);
    }
  }
  std::vector<std::string> faults;
  for (const auto& [name, fault] : patterns)
    faults.push_back(fault.second > 1 ? Format("{0}, and {1} times more", fault.first, fault.second - 1) : fault.first);
  return faults;
}

std::vector<std::string> CalendarExpansion::Overlaps() const {
  std::vector<const CalendarRun*> grouped;
  for (const CalendarRun& run : _runs) {
    if (!run.Apart.empty()) grouped.push_back(&run);
  }
  // Brings the runs of a group together in order of their start, which the single pass below
  // relies on.
  std::ranges::stable_sort(grouped, [](const CalendarRun* a, const CalendarRun* b) {
    return std::tie(a->Apart, a->Start) < std::tie(b->Apart, b->Start);
  });
  // One fault for each pair of patterns, naming the first overlap, or a pattern that overlaps a hundred times
  // buries the rest.
  OrderedMap<std::string, std::pair<std::string, int>> pairs;
  // Sorted by start, a run overlaps an earlier one exactly when it starts before the latest end so far.
  const CalendarRun* latest = nullptr;
  // Each run is compared only with the one that ends latest so far, so it adds at most one
  // overlap. With A from the 1st to the 20th, B from the 5th to the 8th and C from the 10th to the
  // 12th, A stays the latest, and both B and C are reported against it.
  for (const CalendarRun* run : grouped) {
    if (latest && latest->Apart != run->Apart) latest = nullptr;
    if (latest && run->Start < latest->End) {
      // The later run's name comes first, so A running into B and B running into A are counted
      // apart.
      auto& [text, count] = pairs[run->Name + '\n' + latest->Name];
      if (count++ == 0) {
        text = Format("{0}:{1}: run {2} of \"{3}\" ({4}) overlaps run {5} of \"{6}\" ({7}) in \"{8}\"", run->Source,
                      run->Line, run->Number, run->Name, run->Start.ToString("s"), latest->Number, latest->Name,
                      latest->Start.ToString("s"), run->Apart);
      }
    }
    if (!latest || run->End > latest->End) latest = run;
  }
  std::vector<std::string> faults;
  for (const auto& [names, fault] : pairs)
    faults.push_back(fault.second > 1 ? Format("{0}, and {1} times more", fault.first, fault.second - 1) : fault.first);
  return faults;
}

OrderedMap<std::string, std::string> CalendarExpansion::Files(const ReadBase& read) const {
  std::vector<std::string> paths;
  for (const auto& pattern : _patterns) {
    if (std::ranges::find(paths, pattern->File) == paths.end()) paths.push_back(pattern->File);
  }
  // Sorted, so the order of files does not depend on the sources. Rows within a file do follow the
  // order in which patterns were added.
  std::ranges::sort(paths);

  OrderedMap<std::string, std::string> files;
  for (const std::string& path : paths) {
    // This must be the file before expansion, or rows that are already in it would be added again.
    const std::optional<std::string> base = read(path);
    const auto fail = [&](const Pattern& pattern, std::string_view text) {
      throw ContentError(pattern.Source, pattern.Line, Format("{0}: {1}", path, text));
    };
    // Calls add for each run of each pattern that fills this path. Whatever it throws becomes a
    // ContentError at the pattern's source and line, where the faulty row was written. A missing
    // base fails at the first pattern, even one without runs, so neither branch below gets to
    // write a file without a base.
    const auto each = [&](auto&& add) {
      for (const auto& pattern : _patterns) {
        if (pattern->File != path) continue;
        if (!base) fail(*pattern, "the file that the runs fill is missing");
        for (const CalendarRun& run : _runs) {
          if (run.Name != pattern->Name) continue;
          try {
            add(*pattern, RunValues(run, pattern->Length));
          } catch (const std::exception& error) {
            fail(*pattern, error.what());
          }
        }
      }
    };

    if (path.ends_with(".xml")) {
      pugi::xml_document document;
      if (base && !document.load_buffer(base->data(), base->size(), pugi::parse_default | pugi::parse_comments))
        throw ContentError(path, 0, "the file that the calendar fills is not XML");
      each([&](const Pattern& pattern, const RunValues& values) {
        pugi::xml_node into = ChildPath(document.document_element(), pattern.Into);
        for (const pugi::xml_node row : pattern.Rows.first_child().children()) {
          if (row.type() != pugi::node_element) continue;
          // The placeholders are replaced in the copy, so the pattern's own rows keep theirs for
          // the next run.
          SubstituteTree(into.append_copy(row), values);
        }
      });
      files.Add(path, ToXml(document));
    } else {
      nlohmann::ordered_json rows = nlohmann::ordered_json::array();
      if (base) {
        // Parsing without exceptions gives a discarded value for broken JSON. That is no array
        // either, so one test covers both cases.
        rows = nlohmann::ordered_json::parse(*base, nullptr, false);
        if (!rows.is_array()) throw ContentError(path, 0, "the table that the calendar fills is not a JSON list");
      }
      each([&](const Pattern& pattern, const RunValues& values) {
        for (const pugi::xml_node row : pattern.Rows.first_child().children("Row")) {
          // Replaced before parsing, because a row such as {"Id":{n}} is JSON only once it reads
          // {"Id":3}.
          auto parsed = nlohmann::ordered_json::parse(values.Substitute(row.text().as_string()), nullptr, false);
          if (!parsed.is_object()) throw FormatException("a <Row> holds one JSON object");
          rows.push_back(std::move(parsed));
        }
      });
      std::string text = "[\n";
      // One row to a line, with a comma after all but the last; an empty list gives just the two
      // brackets.
      for (size_t i = 0; i < rows.size(); ++i) text += "  " + rows[i].dump() + (i + 1 < rows.size() ? ",\n" : "\n");
      files.Add(path, text + "]\n");
    }
  }
  return files;
}
