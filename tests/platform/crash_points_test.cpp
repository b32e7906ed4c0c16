#include "platform/crash_points.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/data_folder.h"
#include "platform/database.h"
#include "platform/file_system.h"

namespace {

struct CrashPointsTest : testing::Test {
  void TearDown() override { CrashPoints::Stop(); }

  static std::string PathOf(std::string_view name) { return DataFolder::PathOf(name); }

  /// The writes that one commit to a database in the write-ahead log takes, numbered in a first run.
  /// Leaves the table empty and the log gone, as the run that is killed finds them.
  static int64_t CommitWrites(const std::string& path) {
    Database(path).ExecuteScript("CREATE TABLE gems (amount INTEGER)");
    CrashPoints::Start(0, false);
    Database counted(path);
    counted.Execute("INSERT INTO gems VALUES (1)");
    const int64_t writes = CrashPoints::Count();
    CrashPoints::Stop();
    counted.Execute("DELETE FROM gems");
    return writes;
  }
};

TEST_F(CrashPointsTest, CountsEveryChangeToTheDiskOnlyWhileOn) {
  FileSystem& files = FileSystem::Current();
  files.WriteAtomically(PathOf("before.xml"), "old");
  EXPECT_EQ(CrashPoints::Count(), 0);

  CrashPoints::Start(0, false);
  // Emptied, written, renamed into place.
  files.WriteAtomically(PathOf("save.xml"), "new");
  EXPECT_EQ(CrashPoints::Count(), 3);
  files.Append(PathOf("log.txt"), "line");
  files.Delete(PathOf("log.txt"));
  files.Delete(PathOf("never.txt"));
  EXPECT_EQ(CrashPoints::Count(), 5);

  {
    // Created, then its pages and the log's frames; closing the last connection copies them back and removes it.
    Database database(PathOf("store.db"));
    database.ExecuteScript("CREATE TABLE pending (id TEXT)");
    const int64_t created = CrashPoints::Count();
    EXPECT_GT(created, 5);
    database.Execute("INSERT INTO pending VALUES ('gems')");
    EXPECT_GT(CrashPoints::Count(), created);
  }
  EXPECT_FALSE(files.FileExists(PathOf("store.db-wal")));
  const int64_t closed = CrashPoints::Count();

  // A database in memory writes nothing that a kill could find.
  Database("").ExecuteScript("CREATE TABLE t (x)");
  EXPECT_EQ(CrashPoints::Count(), closed);
  CrashPoints::Stop();
  EXPECT_EQ(CrashPoints::Count(), 0);
  files.Write(PathOf("after.xml"), "x");
  EXPECT_EQ(CrashPoints::Count(), 0);
}

TEST_F(CrashPointsTest, EndsTheProcessAsAKillWouldJustBeforeTheChosenWrite) {
  FileSystem& files = FileSystem::Current();
  const std::string save = PathOf("save.xml");
  files.WriteAtomically(save, "old");
  // The third write is the rename: the new bytes wait beside the old save, which is whole.
  EXPECT_EXIT(
      {
        CrashPoints::Start(3, false);
        files.WriteAtomically(save, "new");
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGKILL), "Killed before write 3: rename .*save.xml");
  EXPECT_EQ(files.Read(save), "old");
  EXPECT_EQ(files.Read(save + ".tmp"), "new");

  // Before the second, the new file is empty; a later number than the run reaches ends nothing.
  EXPECT_EXIT(
      {
        CrashPoints::Start(2, false);
        files.Write(PathOf("direct.xml"), "bytes");
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(files.Read(PathOf("direct.xml")), "");
  CrashPoints::Start(4, false);
  files.WriteAtomically(save, "newer");
  EXPECT_EQ(files.Read(save), "newer");
}

TEST_F(CrashPointsTest, AKillInsideACommitLosesItAndOneAfterItKeepsIt) {
  const std::string path = PathOf("services.db");
  const int64_t writes = CommitWrites(path);
  ASSERT_GT(writes, 0);
  const auto insertAndKillAt = [&](int64_t write) {
    CrashPoints::Start(write, false);
    Database database(path);
    database.Execute("INSERT INTO gems VALUES (450)");
    // The write after the commit: the log's frames copied into the database.
    database.ExecuteScript("PRAGMA wal_checkpoint(TRUNCATE)");
    std::_Exit(0);
  };
  const auto rows = [&] { return Database(path).Query("SELECT amount FROM gems").size(); };

  // Before the commit's last frame, the log holds no committed transaction.
  EXPECT_EXIT(insertAndKillAt(writes), testing::KilledBySignal(SIGKILL), "sqlite write .*services.db-wal");
  EXPECT_EQ(rows(), 0u);
  // Between the log and the checkpoint, the log holds it.
  EXPECT_EXIT(insertAndKillAt(writes + 1), testing::KilledBySignal(SIGKILL), "sqlite write .*services.db\n");
  EXPECT_EQ(rows(), 1u);
}

}  // namespace
