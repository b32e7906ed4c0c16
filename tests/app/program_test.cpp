/*
 * Checks the program from its command line to its exit status. Mistaken options are given straight
 * to the parser; the fixture's tests write a script into a temporary folder, run the whole program
 * on it and judge the exit status, the captured answers and the log. Each Play replaces the
 * script, answers and log of the one before, while the data folder stays until it is removed.
 */
#include "app/program.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/console.h"
#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/core/configs.h"
#include "engine/driver/script.h"

namespace {

using testing::HasSubstr;

const ScriptCommand TestCommands[] = {
    {"test-log", "TEXT...", [](Script& script) { Console::Error(script.Rest()); }},
    {"test-clock", "", [](Script& script) { script.Print(Format("{0:dd HH:mm:ss}", Clock::UtcNow())); }},
    {"test-gate", "", [](Script& script) { script.Print(Configs::Current().EnableDebugGUI ? "open" : "shut"); }},
};

TEST(OptionsTest, MistakesNameTheOption) {
  for (const char* line : {"--size 540", "--size 0x0", "--size 99999x10", "--seed -1", "--seed x", "--clock noon",
                           "--clock 9999-12-31T23:59:59", "--services nowhere.json", "--script", "--fly",
                           "--crash-at-write 0", "--crash-at-write x"}) {
    // The option's name comes first in each line, so arguments[0] is the text the message must
    // contain.
    const std::vector<std::string> arguments = Strings::Split(line, ' ');
    std::ostringstream out, errors;
    const auto parsed = Options::Parse(arguments, out, errors);
    ASSERT_TRUE(std::holds_alternative<ExitStatus>(parsed)) << line;
    EXPECT_EQ(std::get<ExitStatus>(parsed), ExitStatus::BadUsage) << line;
    EXPECT_THAT(errors.str(), HasSubstr(arguments[0]));
  }
}

/// Runs the whole program, headless, on the kit's scene.
class ProgramTest : public testing::Test {
 protected:
  ProgramTest() {
    _folder = testing::TempDir() + "vorabell-XXXXXX";
    // mkdtemp writes the folder's real name over the six X's in place, so it needs the string's
    // own writable buffer.
    _folder = mkdtemp(_folder.data());
  }
  ~ProgramTest() override { std::filesystem::remove_all(_folder); }

  ExitStatus Play(std::string_view script, bool debug = false, bool countWrites = false) {
    // The stream is a temporary: it closes and flushes at the semicolon, before the program opens
    // the script.
    std::ofstream(_folder + "/a.play") << script;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const ExitStatus status = RunProgram(Of(debug, countWrites));
    answers = testing::internal::GetCapturedStdout();
    log = testing::internal::GetCapturedStderr();
    return status;
  }

  // The fixed start time lets a test expect exact clock readings.
  Options Of(bool debug = false, bool countWrites = false, int64_t crashAtWrite = 0) const {
    return {.DataFolder = _folder + "/data",
            .Script = _folder + "/a.play",
            .Scene = "Kit",
            .StartTime = DateTime(2027, 1, 4, 10, 0, 0),
            .Headless = true,
            .Debug = debug,
            .CrashAtWrite = crashAtWrite,
            .CountWrites = countWrites};
  }

  std::string answers, log;

 private:
  std::string _folder;
};

TEST_F(ProgramTest, WaitsAndSkipsMoveTheClockExactlyUntilQuit) {
  // From 10:00:00 on the 4th, 2 seconds of waiting and a skip of 1 day and 90 minutes give
  // 11:30:02 on the 5th. The 120 frames are those of the wait; the skip adds none. The unknown
  // command after quit is never reached, or the status would be Failure.
  EXPECT_EQ(Play("# a note\n\nwait 2\r\nskip 1d90m\ntest-clock\nstats\nquit\nnonsense"), ExitStatus::Success) << log;
  EXPECT_THAT(answers, testing::StartsWith("05 11:30:02\n{\"frames\":120,\"logic_ms_p50\":"));
}

TEST_F(ProgramTest, AFailedCommandPrintsItsLineAndStops) {
  for (const std::string line :
       {"fly", "wait", "wait soon", "wait -1", "wait 1 2", "skip 5", "skip 1e30d", "tap \"Play", "preview no/such",
        "preview ../content/kit/button", "preview /etc/passwd", "preview kit//button", "preview kit/./button",
        "preview \"kit/button;ls\"", "preview $HOME/kit", "preview UI\\View"}) {
    // The bad line stands second, so the log must say 2, and test-clock after it would leave an
    // answer if the script went on.
    EXPECT_EQ(Play("wait 0\n" + line + "\ntest-clock"), ExitStatus::Failure) << line;
    EXPECT_THAT(log, HasSubstr("a.play:2: " + line + ": "));
    EXPECT_EQ(answers, "");
  }
}

TEST_F(ProgramTest, APreviewTakesATemplateNameWithSpacesQuotedOrNot) {
  for (const char* line :
       {"preview UI/View/View - DownloadAssets", "preview \"UI/View/View - DownloadErrorLoading\""}) {
    EXPECT_EQ(Play(std::string(line) + "\nwait 1\ntree"), ExitStatus::Success) << line << log;
    EXPECT_THAT(answers, HasSubstr(R"("scene":"Preview")")) << line;
  }
  // The answers are those of the last Play, the quoted name.
  EXPECT_THAT(answers, HasSubstr("Download Failed"));
}

TEST_F(ProgramTest, OnlyUnannouncedErrorsSpoilARun) {
  EXPECT_EQ(Play("allow-error oven is\ntest-log the oven is cold"), ExitStatus::Success);
  // The same two commands in the other order: an allowance does not reach back to an error already
  // logged.
  EXPECT_EQ(Play("test-log the oven is cold\nallow-error oven is"), ExitStatus::ErrorsLogged);
}

TEST_F(ProgramTest, OnlyTheDebugOptionOpensTheTestersGate) {
  ASSERT_EQ(Play("test-gate"), ExitStatus::Success) << log;
  EXPECT_EQ(answers, "shut\n");
  ASSERT_EQ(Play("test-gate", true), ExitStatus::Success) << log;
  EXPECT_EQ(answers, "open\n");
  std::ostringstream out, errors;
  const auto parsed = Options::Parse({"--debug"}, out, errors);
  ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << errors.str();
  EXPECT_TRUE(std::get<Options>(parsed).Debug);
}

TEST_F(ProgramTest, ACrashTestCountsTheRunsWritesAndEndsItAtTheChosenOne) {
  ASSERT_EQ(Play("writes\nwait 1\nwrites", false, true), ExitStatus::Success) << log;
  const std::vector<std::string> lines = Strings::Split(Strings::Trim(answers), '\n');
  ASSERT_EQ(lines.size(), 3u) << answers;
  // Skips the seven characters of "writes ". The first two lines answer the script's commands, the
  // third is the total printed at the end of the run.
  const auto count = [&](int line) { return Strings::TryParseLong(lines[line].substr(7)).value_or(-1); };
  EXPECT_EQ(lines[2].substr(0, 7), "writes ");
  // The preferences, at least, are written as the game quits.
  EXPECT_LT(count(1), count(2));
  EXPECT_LE(count(0), count(1));
  EXPECT_THAT(log, HasSubstr("Write 1: "));

  // The same run on a fresh folder ends at its last write.
  std::filesystem::remove_all(Of().DataFolder);
  // The death test runs the program in a child process, so the kill does not end the tests. The
  // script file is still there, since only the data folder was removed.
  EXPECT_EXIT(RunProgram(Of(false, false, count(2))), testing::KilledBySignal(SIGKILL),
              "Killed before write " + std::to_string(count(2)));
}

}  // namespace
