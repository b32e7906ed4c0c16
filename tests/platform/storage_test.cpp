/*
 * Checks that saved data survives what can happen to a file: damage, another program's database in
 * its place, a full disk and a kill in the middle of a save. The tests write through a
 * KeyValueStore, close it or break something, and then open a new store on the same path, so that
 * what they read comes from the disk and not from memory. The last test takes the lock on a data
 * folder from two processes.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/data_folder.h"
#include "platform/database.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"
#include "support/logged_errors.h"

namespace {

std::string StorePath() { return DataFolder::PathOf("deep/store.bin"); }

// The store is closed again on return. A failed ASSERT leaves only this helper, so the calling
// test runs on.
void Save(const std::string& text) {
  KeyValueStore store(StorePath(), true);
  store.SetString("UserData", text);
  ASSERT_TRUE(store.Flush());
}

TEST(KeyValueStore, KeepsWhatWasFlushedAndOnlyThatForItsOwnerAlone) {
  // The length is given because a plain literal would end at the zero byte and leave just "a".
  // With it, all 23 bytes serve as key and as value.
  const std::string awkward("a\0'; DROP TABLE entries", 23);
  {
    KeyValueStore store(StorePath());
    store.SetInt("int", -5);
    store.SetFloat("float", 2.f);
    store.SetString(awkward, awkward);
    store.SetString("deleted", "x");
    // Puts "deleted" on the disk first, so that the second flush has an entry to remove there.
    store.Flush();
    store.DeleteKey("deleted");
    store.Flush();
    store.SetInt("unflushed", 1);
  }
  const KeyValueStore store(StorePath());
  EXPECT_EQ(store.GetInt("int"), -5);
  EXPECT_EQ(store.GetFloat("float"), 2.f);
  EXPECT_EQ(store.GetString(awkward), awkward);
  EXPECT_EQ(store.GetString("int", "another kind"), "another kind");
  EXPECT_FALSE(store.HasKey("deleted") || store.HasKey("unflushed"));
  using std::filesystem::perms;
  for (const auto& file : std::filesystem::directory_iterator(Path::Folder(StorePath()))) {
    EXPECT_EQ(file.status().permissions(), perms::owner_read | perms::owner_write) << file.path();
  }
}

TEST(KeyValueStore, SetsADamagedFileAsideInsteadOfOverwritingIt) {
  const LoggedErrors errors;
  int warnings = 0;
  // The listener adds 0 or 1 to a local variable, so it has to be removed before the test returns.
  const ListenerToken listener = Console::Written().Add([&](Severity severity, std::string_view text) {
    warnings += severity == Severity::Warning && text.find("damaged") != text.npos;
  });
  const std::string junk(5000, 'j');
  FileSystem::Current().Write(StorePath(), junk);
  Save("fresh");
  Console::Written().Remove(listener);
  EXPECT_EQ(errors.Count(), 0) << "a damaged file is no fault of this run";
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(FileSystem::Current().Read(StorePath() + ".damaged"), junk);
  EXPECT_EQ(KeyValueStore(StorePath(), true).GetString("UserData"), "fresh");
}

TEST(KeyValueStore, SetsAsideAnotherProgramsDatabaseInsteadOfFillingIt) {
  for (const char* schema : {"CREATE TABLE notes (id INTEGER, text TEXT)", "CREATE TABLE entries (id, body, extra)"}) {
    // Clears the ".damaged" file of the round before. The folder is then made by hand, since
    // SQLite creates a file but not its folder.
    FileSystem::Current().Delete(Path::Folder(StorePath()));
    FileSystem::Current().MakeFolder(Path::Folder(StorePath()));
    Database(StorePath()).ExecuteScript(schema);
    const std::string aside = StorePath() + ".damaged";
    {
      KeyValueStore store(StorePath(), true);
      EXPECT_EQ(store.SetAsideAs(), aside) << schema;
      store.SetString("UserData", "fresh");
      ASSERT_TRUE(store.Flush());
    }
    // SQLite keeps the text of each CREATE statement, so finding it in the file set aside shows
    // that the foreign table moved there whole.
    EXPECT_TRUE(Database(aside).QueryRow("SELECT sql FROM sqlite_master WHERE sql = ?", {schema})) << schema;
    EXPECT_EQ(KeyValueStore(StorePath()).GetString("UserData"), "fresh");
    EXPECT_EQ(KeyValueStore(StorePath()).SetAsideAs(), "") << "ours, once made";
  }
}

TEST(KeyValueStore, AFullDiskIsReportedAndLeavesTheOldValueWholeUntilTheNextTry) {
  const LoggedErrors errors;
  Save("old");
  KeyValueStore store(StorePath(), true);
  store.SetString("UserData", std::string(1 << 20, 'n'));

  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit small{64 << 10, limit.rlim_max};
  // Writing past the size limit raises SIGXFSZ, which ends the process by default; ignored, it
  // makes the write fail with an error as a full disk does. Only the soft limit drops, to 64 KiB,
  // so it can be raised again below.
  const auto handler = std::signal(SIGXFSZ, SIG_IGN);
  setrlimit(RLIMIT_FSIZE, &small);
  const bool wasSaved = store.Flush();
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, handler);

  EXPECT_FALSE(wasSaved);
  EXPECT_EQ(errors.Count("Cannot save"), 1);
  EXPECT_EQ(KeyValueStore(StorePath(), true).GetString("UserData"), "old");
  // The value was not set again: the store still holds it after the failed flush.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(KeyValueStore(StorePath(), true).GetString("UserData").size(), 1u << 20);
}

TEST(KeyValueStore, AKillDuringSavesLeavesOneWholeValue) {
  constexpr size_t Size = 100'000;
  Save(std::string(Size, 'a'));
  for (int round = 0; round < 200; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child never leaves this loop by itself, so it cannot run on into the parent's checks.
      // Each save uses another letter than the one before.
      for (int i = round;; ++i) Save(std::string(Size, static_cast<char>('a' + i % 26)));
    }
    // Spreads the kill over the first 6 ms: round 0 waits 0 microseconds, round 1 waits 1919,
    // round 2 waits 3838.
    usleep(round * 7919 % 6000);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    const std::string text = KeyValueStore(StorePath(), true).GetString("UserData");
    // Every save is one letter repeated, so a mixture of two saves would differ from its own first
    // letter somewhere.
    ASSERT_TRUE(text.size() == Size && text == std::string(Size, text[0])) << "round " << round;
  }
}

TEST(DataFolder, RefusesASecondCopyOfTheGame) {
  const std::string folder = DataFolder::PathOf("player");
  // The inner processes keep the lock out of the test's own process. The second one exits with 0
  // only if Guarded returns false, and the first passes that on.
  EXPECT_EXIT(
      {
        DataFolder::Open(folder);
        if (fork() == 0) {
          // The inherited descriptor is closed here, but the parent's still holds the lock.
          _exit(Guarded([&] { DataFolder::Open(folder); }) ? 1 : 0);
        }
        int status = 0;
        wait(&status);
        _exit(status == 0 ? 0 : 1);
      },
      testing::ExitedWithCode(0), "already running");
}

}  // namespace
