/*
 * Follows log entries from the Log and Debug calls, through the active tags and types, to the
 * console, the log file and the crash service. Tags and types come from the settings asset, from
 * stored overrides or from Initialize, and the tests check which of these wins. What reaches the
 * console as an error is collected with TakeErrors, while files and a recording plugin show the
 * other two outputs. Several results appear only after frames have run, since the file and the
 * crash queue hold entries back.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "base/strings.h"
#include "framework/context/project_context.h"
#include "framework/log/crash_logger.h"
#include "framework/log/debug.h"
#include "framework/log/file_trace_handler.h"
#include "framework/log/log_utility.h"
#include "framework/storage/device_storage.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "support/engine_test.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using Logging = EngineTest;

// Keeps messages and keys in one list, so that their order relative to each other can be checked.
// Clearing IsReady makes the plugin report itself as not initialized, which leaves entries waiting
// in the queue.
struct RecordingPlugin final : CrashlyticsPlugin {
  bool IsInitialized() const override { return IsReady; }
  void Log(const std::string& line) override { Sent.push_back(line); }
  void SetCustomKey(const std::string& key, const std::string& value) override { Sent.push_back(key + "=" + value); }

  bool IsReady = true;
  std::vector<std::string> Sent;
};

// Puts three difficulties into one update: it logs while a message is being handled, it returns a
// key equal to the "user" given to the constructor, and it has a producer that throws.
struct KeyedLogger final : CrashlyticsLogger {
  KeyedLogger() : CrashlyticsLogger({}, true, 5, "user", false) {}
  ExtendedInfo UpdateInfo() override {
    TraceMessage(LogType::Log, "inner");
    return {{{"user", "secret"}, {"level", "3"}}, {{"broken", []() -> std::string { throw FormatException("no"); }}}};
  }
};

TEST_F(Logging, ErrorsAlwaysPassAndNameTheirTagAndObject) {
  // With Event as the sole active tag, the ClansTournaments error is still heard and the System
  // one is not.
  LogUtility::SetActiveTags({LogTag::Event});
  Log::TraceErrorFormat(Tag_Cooking_Log::ClansTournaments, SceneObject::Create("Oven"), "{0} burnt", 2);
  Log::TraceError(LogTag::System, "dropped");
  // Neither the null pointer here nor the int on the next line carries a std::exception. Together
  // they leave one "Unknown exception." line, and neither may throw out of the logger.
  Log::TraceException(std::exception_ptr());
  EXPECT_NO_THROW(Log::TraceException(std::make_exception_ptr(7)));
  Log::TraceException(FormatException("plain"));
  // The last exception was built but not thrown, and still its text is followed by a stack trace,
  // recognised by the address after "at".
  EXPECT_THAT(TakeErrors(), ElementsAre("ClansTournaments: 2 burnt (Oven)", HasSubstr("Unknown exception."),
                                        HasSubstr("FormatException: plain\n  at 0x")));
  EXPECT_EQ(Tag_Cooking_Log::ClansTournaments, 1069);
  EXPECT_TRUE(Log::IsTraceRequired(LogType::Exception, LogTag::Event));
  // Asked with a tag alone, the answer is false even for the active Event tag.
  EXPECT_FALSE(Log::IsTraceRequired(LogType::Exception, LogTag::Xml) || Log::IsTraceRequired(LogTag::Event));
}

TEST_F(Logging, OnlyErrorsAreDeliveredAndADestroyedObjectCountsAsMissing) {
  const Ref<SceneObject> oven = SceneObject::Create("Oven");
  const SceneObject* raw = oven.Get();
  EXPECT_TRUE(Log::IsObjectNull(static_cast<const SceneObject*>(nullptr)));
  EXPECT_TRUE(Log::IsObjectNull(std::shared_ptr<int>()));
  EXPECT_FALSE(Log::IsObjectNull(raw) || Log::IsObjectNull(oven));
  oven->DestroyNow();
  // The raw pointer still holds an address after DestroyNow, so a comparison with nullptr would
  // call the object present. IsObjectNull has to look at the object's state as well.
  EXPECT_TRUE(Log::IsObjectNull(raw) && Log::IsObjectNull(oven));

  // Every level below an error, and the checks for missing things, are left out of the build.
  const std::vector<int>* none = nullptr;
  // Warning and Log are switched on here so that the silence below cannot come from the active
  // types. The objects passed on are destroyed and the list is null, so the checks for missing
  // things would have something to report.
  LogUtility::SetActiveTypes({LogType::Error, LogType::Warning, LogType::Log});
  Log::TraceFormat(LogTag::Common, raw, "{0} is cold", "oven");
  Log::TraceWarningFormat(LogTag::Common, raw, "{0} is cold", "oven");
  Log::TraceWarning(LogTag::Common, "cold");
  Log::TraceErrorIfNull(LogTag::Common, "oven", raw);
  Log::TraceErrorsIfNull(LogTag::Common, {}, raw, oven);
  Log::TraceErrorsIfNullOrEmpty(LogTag::Common, {}, none);
  Log::TraceWarningDefaultSwitch(LogTag::Common, "grill");
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(Logging, TheLobbysEntriesNameTheObjectTheyAreAboutWhileItLives) {
  const Ref<SceneObject> oven = SceneObject::Create("Oven");
  // Debug entries carry no tag before the text, unlike those of Log, but the object's name follows
  // in brackets. For an exception it comes at the very end, behind the trace.
  Debug::LogError("cold", oven);
  Debug::LogErrorFormat(oven.Get(), "{0} trays", 2);
  Debug::LogException(FormatException("burnt"), oven);
  Debug::Log("unheard", oven);
  // The same reference is passed once more after this, and the entry then goes out without a name.
  oven->DestroyNow();
  Debug::LogError("gone", oven);
  EXPECT_THAT(TakeErrors(),
              ElementsAre("cold (Oven)", "2 trays (Oven)", AllOf(HasSubstr("burnt"), EndsWith(" (Oven)")), "gone"));
}

TEST_F(Logging, TheConsoleHandlerFeedsTheCrashLoggerTheBareMessageAndAStackTrace) {
  // Notes whether an exception arrives inside a WrapperException, which the cast on the
  // reference's address tells without throwing.
  struct Recorder final : IExtendedLogger {
    void TraceMessage(LogType type, std::string_view message) override {
      Heard.push_back(Format("{0}: {1}", type, message));
    }
    void TraceException(const std::exception& error, bool important) override {
      Heard.push_back(Format("{0} {1}", dynamic_cast<const WrapperException*>(&error) ? "wrapped" : "bare", important));
    }
    std::vector<std::string> Heard;
  };
  const auto recorder = std::make_shared<Recorder>();
  EngineTraceHandler handler(LogTagUtility(nullptr), recorder);
  // The console line names the tag, "Cdn: lost", while the recorder gets the type and the bare
  // text. The System entry after it reaches neither of them.
  handler.Trace(LogTag::Cdn, LogType::Error, {}, "lost");
  handler.Trace(LogTag::System, LogType::Error, {}, "dropped");
  handler.TraceException(FormatException("never thrown"), true);
  EXPECT_THAT(recorder->Heard, ElementsAre("Error: lost", "wrapped True"));
  EXPECT_THAT(TakeErrors(), ElementsAre("Cdn: lost", HasSubstr("FormatException: never thrown\n  at 0x")));
}

TEST_F(Logging, StoredOverridesReplaceTheSettingsAssetUnlessEmpty) {
  // The stored tags replace every configured one; they are not added to them.
  AddFile("LogSettings.asset.xml", R"(<LogSettings AnyTag="true" AnyType="true"/>)");
  // The parts are split at the bar and one that is not a number is skipped, which leaves 4 and
  // 1004 although the asset asks for any tag. Nothing is stored here for the types, so the asset's
  // AnyType still holds and gives all five.
  ProjectContextResolver::DeviceStorage().SetString("LogTags", "4|junk|1004");
  EXPECT_THAT(LogUtility::ActiveTags(), ElementsAre(4, 1004));
  EXPECT_EQ(LogUtility::ActiveTypes().size(), 5u);

  // An empty set of tags counts as no override, so the 7 given to Initialize takes effect. The
  // types are set and not empty, so they outlast the same call.
  LogUtility::SetActiveTags({});
  LogUtility::SetActiveTypes({LogType::Error, LogType::Log});
  LogUtility::Initialize({.Tags = {7}, .BuildHandlers = {HandlerType::EngineHandler, HandlerType::FileHandler}});
  EXPECT_THAT(LogUtility::ActiveTags(), ElementsAre(7));
  EXPECT_THAT(LogUtility::ActiveTypes(), ElementsAre(LogType::Error, LogType::Log));
  EXPECT_EQ(LogUtility::Handler()->ToString(), "[EngineLogger, FileLogger]");

  // Switching the file on takes up what is stored by then.
  ProjectContextResolver::DeviceStorage().SetString("LogTags", "9");
  LogUtility::SetOverrideFileLoggingEnabled(true);
  EXPECT_THAT(LogUtility::ActiveTags(), ElementsAre(9));
}

TEST_F(Logging, FaultySettingsAreReportedAndTheDefaultsHold) {
  // The value is no boolean. The report names the asset and comes first, and the error logged
  // below still gets through.
  AddFile("LogSettings.asset.xml", R"(<LogSettings AnyType="perhaps"/>)");
  Log::TraceError(LogTag::Xml, "still heard");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("LogSettings.asset.xml"), "Xml: still heard"));
}

TEST_F(Logging, TheFileKeepsCallOrderAndIsFlushedEvenOnceReplaced) {
  LogUtility::SetActiveTypes({LogType::Log});
  LogUtility::SetOverrideFileLoggingEnabled(true);
  // The path is copied because the handler is replaced further down. The cast to a reference
  // throws if the override did not install a file handler.
  const std::string path = dynamic_cast<FileTraceHandler&>(*LogUtility::Handler()).FilePath();
  const auto lines = [&] { return Strings::Split(FileSystem::Current().Read(path), '\n', Strings::Empty::Remove); };
  Log::Write(LogTag::Cdn, LogType::Log, {}, "one");
  // The one line is the session start; "one" is still waiting in memory.
  EXPECT_EQ(lines().size(), 1u);
  // The join makes sure the error is written before the file is read. Tag 1013 has no name, so its
  // field stays empty in the line, and the error passes although Log is the sole active type.
  std::thread([] { Log::TraceError(1013, "two"); }).join();
  EXPECT_EQ(lines().size(), 3u) << "an error takes the waiting lines with it, at once";
  Log::Write(LogTag::Cdn, LogType::Log, {}, "three");
  LogUtility::SetOverrideFileLoggingEnabled(false);
  EXPECT_EQ(LogUtility::Handler()->ToString(), "EngineLogger") << "switched off, the build's list applies again";
  EXPECT_THAT(LogUtility::ActiveTypes(), ElementsAre(LogType::Log)) << "the sets are left as they are";
  // "three" was still waiting when its handler was replaced. These seconds give it time to reach
  // the file.
  RunSeconds(3.1);
  EXPECT_THAT(path, EndsWith("_10_0_0.log"));
  EXPECT_THAT(lines(), ElementsAre(HasSubstr("START SESSION. v"), EndsWith("; [Tg:] Cdn; [Tp:] Log; [M:] one"),
                                   EndsWith("; [Tg:] ; [Tp:] Error; [M:] two"), EndsWith("three")));
}

TEST_F(Logging, EachSwitchOnWritesItsOwnFileWhichEndsWithTheGame) {
  // The files are read once the game is gone, which takes its scratch folder with it.
  std::string folder = std::filesystem::temp_directory_path() / "vorabell-logs-XXXXXX";
  // mkdtemp writes the final name over the X's, so the string must be writable and keep its
  // length.
  ASSERT_TRUE(mkdtemp(folder.data()));
  // Deletes the folder on every way out of the test, failed assertions included. The pointer holds
  // the address of a local string, so it must be declared after it in order to run first. The
  // error code overload keeps the deleter from throwing.
  const std::unique_ptr<std::string, void (*)(std::string*)> removal(&folder, [](std::string* path) {
    std::error_code ignored;
    std::filesystem::remove_all(*path, ignored);
  });
  DataFolder::Open(folder);
  std::vector<std::string> paths;
  for (int i = 0; i < 2; ++i) {
    LogUtility::SetOverrideFileLoggingEnabled(true);
    paths.push_back(dynamic_cast<FileTraceHandler&>(*LogUtility::Handler()).FilePath());
    // The name ends in the time of the switch, so a second must pass for the next file to get its
    // own: _10_0_0, then _10_0_1.
    RunSeconds(1);
  }
  Log::TraceException(FormatException("burnt"), false);
  LogUtility::SetOverrideFileLoggingEnabled(false);
  // Ends the game before the files are read. Both must then close with END SESSION, also the
  // first, whose handler was replaced by the second switch.
  ResetGlobals();
  EXPECT_THAT(paths, ElementsAre(EndsWith("_10_0_0.log"), EndsWith("_10_0_1.log")));
  for (const std::string& path : paths) {
    EXPECT_THAT(Strings::Split(FileSystem().Read(path), '\n', Strings::Empty::Remove).back(),
                EndsWith("[M:] END SESSION"));
  }
  EXPECT_THAT(FileSystem().Read(paths[1]),
              HasSubstr("; [Tg:] Utils; [Tp:] Exception; [M:] Exception (important: False): 'FormatException: burnt"));
}

TEST_F(Logging, AProjectTagOnAFrameworkValueTakesItsNameWithOneError) {
  // Shop takes the value that Event has in the framework, while Tills has one of its own. Asking
  // for Event then gives the project's name, and 1002, which neither table names, gives an empty
  // text.
  const EnumTable project("Project", "Shop = 4, Tills = 1001");
  const LogTagUtility tags(&project);
  EXPECT_EQ(tags.GetName(LogTag::Event), "Shop");
  EXPECT_EQ(tags.GetName(1002), "");
  EXPECT_EQ(tags.Names().back(), "Tills");
  EXPECT_THAT(TakeErrors(), ElementsAre("Duplicated log tags for 4: 'Shop' and 'Event'"));
}

TEST_F(Logging, TheCrashQueueIsBoundedAndDrainsAFewAFrame) {
  auto& plugin = CrashlyticsPlugin::Install(std::make_unique<RecordingPlugin>());
  plugin.IsReady = false;
  CrashlyticsLogger logger({}, true, 5, "", false);
  // This must not enter the queue. If it did, it would be sent first and the tenth line would be
  // "Error: 8", not "Error: 9".
  logger.TraceException(FormatException("unimportant"), false);
  // The loop runs one past the limit, so exactly one message finds the queue full and one error is
  // reported.
  for (size_t i = 0; i <= CrashlyticsLogger::MaxQueued; ++i) logger.TraceMessage(LogType::Error, ToText(i));
  RunFrames();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("queue is full")));
  plugin.IsReady = true;
  // Two frames send ten lines, oldest first, and the rest stay queued.
  RunFrames(2);
  ASSERT_EQ(plugin.Sent.size(), 10u);
  EXPECT_EQ(plugin.Sent[9], "Error: 9");
}

TEST_F(Logging, CrashKeysLeaveOutTheUserAndSurviveAFailingProducer) {
  auto& plugin = CrashlyticsPlugin::Install(std::make_unique<RecordingPlugin>());
  const auto logger = std::make_shared<KeyedLogger>();
  logger->TraceMessage(LogType::Error, "outer");
  RunFrames();
  // The entry logged during the update goes out before the message that caused it, and it does not
  // start another update, or "inner" would appear again. The failing producer costs one error and
  // its own key; "level" is still sent, ahead of the message.
  EXPECT_THAT(plugin.Sent, ElementsAre("Log: inner", "level=3", "Error: outer"));
  EXPECT_EQ(TakeErrors().size(), 1u);

  // An empty message leaves the queue without a word or a key.
  plugin.Sent.clear();
  // The update still runs for an empty message, which is why "inner" is sent again.
  logger->TraceMessage(LogType::Error, "");
  RunFrames();
  EXPECT_THAT(plugin.Sent, ElementsAre("Log: inner"));
  TakeErrors();

  const CrashLogger fanned({logger});
  // Loggers are found by their type: the very object that was passed in, or null when there is
  // none of that type.
  EXPECT_EQ(fanned.GetLogger<CrashlyticsLogger>(), logger.get());
  EXPECT_EQ(fanned.GetLogger<EngineTraceHandler>(), nullptr);
}

}  // namespace
