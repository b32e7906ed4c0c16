/*
 * Checks file writing with backups, the sorting and remembering of write failures, size and
 * checksum helpers, and folder copying. The tests work on the current FileSystem, which one of
 * them replaces with a disk that fails. The failure filter keeps its records between calls, so a
 * test that asks for the first failure depends on what was handled before it.
 */
#include <gtest/gtest.h>

#include "framework/storage/file_utils.h"
#include "framework/storage/io_exception_filter.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "support/logged_errors.h"

namespace {

// A disk that lets one byte through and then fails, so writing straight over the target would
// leave a damaged file behind.
struct FullDisk final : FileSystem {
  void Write(const std::string& path, std::string_view bytes) override {
    FileSystem::Write(path, bytes.substr(0, 1));
    throw FileException("write", path, ENOSPC);
  }
  uint64_t AvailableSpace(const std::string& path) const override { throw FileException("measure", path, EIO); }
};

TEST(FileUtils, KeepsThePreviousContentAsABackup) {
  const FileSystem& files = FileSystem::Current();
  const std::string path = DataFolder::PathOf("saves/save.xml");
  FileUtils::WriteAllText(path, "one", true);
  // The first write has nothing to back up, so no second file appears.
  EXPECT_EQ(files.ListFiles(Path::Folder(path)), std::vector<std::string>{"save.xml"});
  FileUtils::WriteAllText(path, "two", true);
  // Without the backup flag the .bac file is left alone: the file now holds "three" and the backup
  // still "one", not "two".
  FileUtils::WriteAllText(path, "three", false);
  EXPECT_EQ(files.Read(path) + files.Read(path + ".bac"), "threeone");
  // Takes the backup away along with the file.
  FileUtils::DeleteAllFiles(path);
  EXPECT_TRUE(files.ListFiles(Path::Folder(path)).empty());
}

TEST(FileUtils, AFullDiskLeavesTheFileWholeAndIsRemembered) {
  const LoggedErrors errors;
  const std::string path = DataFolder::PathOf("save.xml");
  FileUtils::WriteAllText(path, "old", true);
  // Installed only after "old" is written, since each write from here on fails.
  FileSystem::Install(std::make_unique<FullDisk>());
  const auto other = std::make_exception_ptr(FormatException("not the disk"));
  // An exception that has nothing to do with writing comes back as the very same object.
  EXPECT_EQ(IOExceptionFilter::Handle(path, "", other), other);
  try {
    FileUtils::WriteAllText(path, "héllo", true);
  } catch (const Exception&) {
    IOExceptionFilter::Handle(path, "héllo", std::current_exception());
  }
  EXPECT_EQ(FileSystem::Current().Read(path), "old");
  const auto failure = IOExceptionFilter::FilterFirst([](const auto& e) { return e.TargetFileName == "save.xml"; });
  ASSERT_TRUE(failure);
  // Six for five letters: the size is counted in UTF-8 bytes, and é takes two.
  EXPECT_EQ(dynamic_cast<const NotEnoughDiskSpaceException&>(*failure).RequiredSize, 6);
  // When the space can't be measured, the answer is the largest number rather than zero, and the
  // failure is logged.
  EXPECT_EQ(DiskUtils::CheckAvailableSpace(), UINT64_MAX);
  EXPECT_EQ(errors.Count("Failed to call 'DiskUtilsUnsafe.CheckAvailableSpace'"), 1);
}

TEST(FileUtils, SizesAndChecksums) {
  // 1048575 bytes are 1023.999 KB, which two decimals would round to 1024 KB, so the size moves up
  // to 1 MB.
  for (const auto& [bytes, text] :
       {std::pair{1023, "1023 B"}, {1024, "1 KB"}, {1536, "1.5 KB"}, {1048575, "1 MB"}, {1 << 30, "1 GB"}}) {
    EXPECT_EQ(FileUtils::FormatSize(bytes, 2), text);
  }
  // The strict form cuts the fraction off: one byte short of a megabyte is none.
  EXPECT_EQ(FileUtils::ConvertToMbStrict(1048575), 0u);
  EXPECT_EQ(FileUtils::GetBytesFromMb(3), 3145728u);
  EXPECT_DOUBLE_EQ(FileUtils::ConvertToMb(131072, 2), 0.12) << "an eighth of a megabyte rounds half to even";
  // 0.375 lies halfway as well, but here the even neighbour is the upper one, 0.38.
  EXPECT_DOUBLE_EQ(FileUtils::ConvertToMb(393216, 2), 0.38);
  EXPECT_EQ(HashUtils::Crc32String(""), 0u);
  EXPECT_EQ(HashUtils::Crc32String("abc"), 515302078u);
  EXPECT_EQ(HashUtils::Crc32String("é😀"), 2406703509u);
}

// A failed write names its file and why; a full disk says how much it needed, found by its code or by its words.
TEST(FileUtils, AFailedWriteNamesItsFileAndWhy) {
  // Forgets failures kept from earlier, or FilterFirst below could return one of those.
  IOExceptionFilter::Clear();
  // Rethrows what the filter returned and boils it down to its kind and the first line of its
  // message. The full-disk type is caught first because it is also a WriteFileException.
  const auto classified = [](const std::exception_ptr& error, int64_t size) -> std::string {
    try {
      std::rethrow_exception(IOExceptionFilter::Handle("data/save.xml", size, error));
    } catch (const NotEnoughDiskSpaceException& full) {
      return "full " + std::string(full.what()).substr(0, std::string(full.what()).find('\n'));
    } catch (const WriteFileException& failed) {
      return "failed " + std::string(failed.what()).substr(0, std::string(failed.what()).find('\n'));
    }
  };
  EXPECT_TRUE(classified(std::make_exception_ptr(FileException("write", "data/save.xml", EACCES)), 5)
                  .starts_with("failed Write file at 'data/save.xml' failed: "));
  // This exception carries no error code, so the words "Disk full" decide. The 2048 bytes appear
  // as 2 KB.
  EXPECT_EQ(classified(std::make_exception_ptr(IOException("The device says: Disk full")), 2048),
            "full Write file at 'data/save.xml' failed: Not enough space to save file (2 KB is required). Disk full.");
  EXPECT_TRUE(
      classified(std::make_exception_ptr(FileException("write", "data/save.xml", ENOSPC)), 6).starts_with("full"));
  EXPECT_TRUE(classified(std::make_exception_ptr(IOException("disk full")), 1).starts_with("failed"))
      << "the words are matched as they stand";
  const auto first = IOExceptionFilter::FilterFirst([](const WriteFileException&) { return true; });
  ASSERT_TRUE(first);
  EXPECT_EQ(first->TargetFileName, "save.xml");
  EXPECT_FALSE(dynamic_cast<const NotEnoughDiskSpaceException*>(first.get())) << "kept in the order they came";
  // A null filter matches nothing, even while failures are kept.
  EXPECT_FALSE(IOExceptionFilter::FilterFirst(nullptr));
  IOExceptionFilter::Clear();
  EXPECT_FALSE(IOExceptionFilter::FilterFirst([](const WriteFileException&) { return true; }));
}

TEST(IOUtils, CopiesAFolderWithoutItsSystemFilesOrTheUnwantedKindsAndCleansOne) {
  FileSystem& files = FileSystem::Current();
  const std::string from = DataFolder::PathOf("from"), to = DataFolder::PathOf("to");
  // Each file's content is its own name, so reading a copy tells which file it came from.
  for (const char* name : {"a.xml", "b.meta", ".DS_Store", "deep/c.xml", "deep/d.meta", "deep/.DS_Store"})
    files.Write(Path::Combine(from, name), name);
  // Only .meta is asked to be left out; .DS_Store is skipped unasked, in the subfolder too.
  IOUtils::CopyDirectory(from, to, {".meta"});
  EXPECT_EQ(files.ListFiles(to), std::vector<std::string>{"a.xml"});
  EXPECT_EQ(files.ListFiles(Path::Combine(to, "deep")), std::vector<std::string>{"c.xml"});
  EXPECT_EQ(files.Read(Path::Combine(to, "deep/c.xml")), "deep/c.xml");
  IOUtils::CleanDirectory(to);
  EXPECT_TRUE(files.FolderExists(to));
  EXPECT_TRUE(files.ListFiles(to).empty() && files.ListFolders(to).empty());
  // Cleaning a folder that doesn't exist creates it empty.
  IOUtils::CleanDirectory(DataFolder::PathOf("never"));
  EXPECT_TRUE(files.FolderExists(DataFolder::PathOf("never")));
  // A doubled slash yields an empty part instead of being merged.
  EXPECT_EQ(IOUtils::SplitPath("a//b/c"), (std::vector<std::string>{"a", "", "b", "c"}));
  EXPECT_EQ(IOUtils::CombinePath({"a", "b", "c.xml"}), "a/b/c.xml");
}

}  // namespace
