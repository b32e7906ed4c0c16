// The content check's view of the calendar: overlaps, themed runs out of season, and an expansion older than its
// sources.

#include <fstream>
#include <iterator>

#include "base/exception.h"
#include "base/format.h"
#include "engine/content/calendar.h"
#include "engine/content/content_check.h"
#include "engine/content/content_files.h"
#include "engine/scene/application.h"

namespace {

/// A file as the checkout holds it, under the expansion that hides it.
std::optional<std::string> ReadUnexpanded(const std::string& path) {
  if (!ContentFiles::Exists(path)) return std::nullopt;
  std::ifstream file(Application::ContentRoot() + "/" + path, std::ios::binary);
  if (!file) return ContentFiles::Read(path);
  return std::string{std::istreambuf_iterator<char>(file), {}};
}

void CheckCalendar(ContentReport& report) {
  CalendarExpansion calendar;
  for (const std::string& source : ContentFiles::List(CalendarExpansion::SourceFolder, ".xml"))
    report.Check(source, [&] { calendar.AddSource(source, ContentFiles::Read(source)); });
  for (const std::string& fault : calendar.Overlaps()) report.Fault("calendar", 0, fault);
  for (const std::string& fault : calendar.OutOfSeason()) report.Fault("calendar", 0, fault);

  report.Check("calendar", [&] {
    for (const auto& [path, bytes] : calendar.Files(ReadUnexpanded)) {
      if (!ContentFiles::Exists(path) || ContentFiles::Read(path) != bytes)
        report.Fault(path, 0, "is not what the calendar expands to: build again");
    }
  });
}

const ContentCheck Calendar{"calendar", CheckCalendar};

}  // namespace
