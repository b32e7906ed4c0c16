/*
 * Checks the journal that writes analytics calls to disk as one JSON line each. Two tests log
 * through AnalyticsController and two send to a journal of their own; all of them read the written
 * text back with Read.
 */
#include "analytics/sinks/analytics_journal.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "analytics/analytics_controller.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

namespace {

// A file that is not there reads as empty text.
std::string Read(const char* name) { return FileSystem::Current().TryRead(DataFolder::PathOf(name)).value_or(""); }

AnalyticsCall Numbered(int number) {
  return {AnalyticsService::Firebase, AnalyticsAction::Event, "tick", {{"n", number}}};
}

}  // namespace

TEST(AnalyticsJournal, WritesOneTypedLineForEachCall) {
  Clock::Set(DateTime(2027, 1, 4, 10));
  // The note holds a real line break, which JSON writes as a backslash and an n, so the record
  // stays on one line.
  AnalyticsController::LogAppEvent_Ta("buy", {{"price", 0.99f}, {"first", true}, {"note", "a\nb"}});
  EXPECT_EQ(Read(AnalyticsJournal::FileName),
            R"({"time":"2027-01-04T10:00:00","service":"ThinkingData","action":"Event","name":"buy",)"
            R"("values":{"price":0.99,"first":true,"note":"a\nb"},)"
            R"("super":{"event_time":"2027-01-04T10:00:00","IS_DEBUG":false}})"
            "\n");
}

TEST(AnalyticsJournal, NeverShowsTheDevicesLogin) {
  ServiceSettings::Current().Override(R"({"player_udid": "my-secret-login"})");
  AnalyticsController::LogAppEvent_FirstLaunch();
  const std::string text = Read(AnalyticsJournal::FileName);
  // Proves that the event was written; an empty file would pass the next check too.
  EXPECT_TRUE(Strings::Contains(text, "firstLaunch_" + AnalyticsKit::Current().ThinkingDeviceId()));
  EXPECT_FALSE(Strings::Contains(text, "my-secret-login"));
}

TEST(AnalyticsJournal, StaysWithinItsBoundAcrossRuns) {
  // Ten journals in turn write to the same files, 70 calls numbered 0 to 69, so 69 has to close
  // the current file.
  for (int run = 0; run < 10; ++run) {
    AnalyticsJournal journal(1000);
    for (int i = 0; i < 7; ++i) journal.Send(Numbered(run * 7 + i));
  }
  EXPECT_LE(Read(AnalyticsJournal::FileName).size(), 1000);
  EXPECT_LE(Read(AnalyticsJournal::OlderFileName).size(), 1000);
  EXPECT_TRUE(Read(AnalyticsJournal::FileName).ends_with("{\"n\":69}}\n"));
  // The older file has to end on a whole record too.
  EXPECT_TRUE(Read(AnalyticsJournal::OlderFileName).ends_with("}}\n"));
}

TEST(AnalyticsJournal, AFullDiskLosesTheLineAndNothingElse) {
  struct FullDisk : FileSystem {
    void Append(const std::string& path, std::string_view) override { throw FileException("write", path, ENOSPC); }
  };
  AnalyticsJournal journal;
  // The journal outlives the change of file system, so the one line counted below is that of the
  // second call.
  FileSystem::Install(std::make_unique<FullDisk>());
  journal.Send(Numbered(1));
  FileSystem::Install(FileSystem::CreateDefault());
  journal.Send(Numbered(2));
  EXPECT_EQ(std::ranges::count(Read(AnalyticsJournal::FileName), '\n'), 1);
}
