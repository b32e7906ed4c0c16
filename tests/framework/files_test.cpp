#include <gtest/gtest.h>

#include "framework/storage/file_utils.h"
#include "framework/storage/io_exception_filter.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "support/logged_errors.h"

namespace {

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
  EXPECT_EQ(files.ListFiles(Path::Folder(path)), std::vector<std::string>{"save.xml"});
  FileUtils::WriteAllText(path, "two", true);
  FileUtils::WriteAllText(path, "three", false);
  EXPECT_EQ(files.Read(path) + files.Read(path + ".bac"), "threeone");
  FileUtils::DeleteAllFiles(path);
  EXPECT_TRUE(files.ListFiles(Path::Folder(path)).empty());
}

TEST(FileUtils, AFullDiskLeavesTheFileWholeAndIsRemembered) {
  const LoggedErrors errors;
  const std::string path = DataFolder::PathOf("save.xml");
  FileUtils::WriteAllText(path, "old", true);
  FileSystem::Install(std::make_unique<FullDisk>());
  const auto other = std::make_exception_ptr(FormatException("not the disk"));
  EXPECT_EQ(IOExceptionFilter::Handle(path, "", other), other);
  try {
    FileUtils::WriteAllText(path, "héllo", true);
  } catch (const Exception&) {
    IOExceptionFilter::Handle(path, "héllo", std::current_exception());
  }
  EXPECT_EQ(FileSystem::Current().Read(path), "old");
  const auto failure = IOExceptionFilter::FilterFirst([](const auto& e) { return e.TargetFileName == "save.xml"; });
  ASSERT_TRUE(failure);
  EXPECT_EQ(dynamic_cast<const NotEnoughDiskSpaceException&>(*failure).RequiredSize, 6);
  EXPECT_EQ(DiskUtils::CheckAvailableSpace(), UINT64_MAX);
  EXPECT_EQ(errors.Count("Failed to call 'DiskUtilsUnsafe.CheckAvailableSpace'"), 1);
}

TEST(FileUtils, SizesAndChecksums) {
  for (const auto& [bytes, text] :
       {std::pair{1023, "1023 B"}, {1536, "1.5 KB"}, {1048575, "1 MB"}, {1 << 30, "1 GB"}}) {
    EXPECT_EQ(FileUtils::FormatSize(bytes, 2), text);
  }
  EXPECT_EQ(HashUtils::Crc32String(""), 0u);
  EXPECT_EQ(HashUtils::Crc32String("abc"), 515302078u);
  EXPECT_EQ(HashUtils::Crc32String("é😀"), 2406703509u);
}

}  // namespace
