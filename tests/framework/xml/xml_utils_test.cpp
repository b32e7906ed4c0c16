/*
 * Checks saving, loading and restoring XML documents as files, with failures coming back as
 * results rather than exceptions. A save may keep the previous file as a .bac copy; a load that
 * finds the main file missing, damaged or of the wrong checksum turns to that copy and writes it
 * back. The file tests share the name a.xml, and what a load returns depends on the order of the
 * saves before it.
 */
#include "framework/xml/xml_utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>

#include "engine/content/content_files.h"
#include "framework/storage/file_utils.h"
#include "platform/encoding.h"
#include "platform/file_system.h"
#include "support/logged_errors.h"

namespace {

using namespace XmlUtils;

XmlDocument Numbered(int number) {
  const XmlDocument document;
  document.CreateRoot().AddAttrValue("n", number);
  return document;
}

// -1 marks a result without a usable n; no test here saves that number.
int NumberOf(const XmlLoadResult& result) { return result.Root().GetAttrValue("n", -1); }

TEST(XmlUtils, ADamagedFileIsRestoredFromItsBackup) {
  const std::string path = GetDefaultDocumentPath("a.xml");
  FileSystem& files = FileSystem::Current();
  EXPECT_EQ(LoadXmlDocumentFromSave("a.xml", true).Type, XmlLoadResultType::NotFound);
  // The first flag stores the text as Base64, the second keeps the file being replaced as the
  // backup. A first save has nothing to replace, so no .bac appears.
  ASSERT_TRUE(SaveXmlDocument(Numbered(1), "a.xml", true, true).Success);
  EXPECT_EQ(Base64::Decode(files.Read(path)), Numbered(1).OuterXml());
  EXPECT_FALSE(files.FileExists(path + ".bac"));
  EXPECT_FALSE(files.FileExists(path + ".tmp"));
  SaveXmlDocument(Numbered(2), "a.xml", true, true);
  // Saved without a backup, so the .bac still holds 1 while the main file holds 3. That is why the
  // damaged file below comes back as 1 and not 2.
  SaveXmlDocument(Numbered(3), "a.xml", true, false);
  EXPECT_EQ(NumberOf(LoadXmlDocumentFromSave("a.xml", true)), 3);

  files.Write(path, "PHJvb3Q+");
  EXPECT_EQ(NumberOf(LoadXmlDocumentFromSave("a.xml", true)), 1);
  EXPECT_EQ(files.Read(path), files.Read(path + ".bac"));
  files.Delete(path);
  EXPECT_EQ(NumberOf(LoadXmlDocumentFromSave("a.xml", true)), 1);
  EXPECT_TRUE(files.FileExists(path));

  files.Write(path + ".tmp", "cut short");
  DeleteSavedXmlDocument("a.xml");
  // NotFound also proves the backup gone, since a load would have restored from it.
  EXPECT_EQ(LoadXmlDocumentFromSave("a.xml", true).Type, XmlLoadResultType::NotFound);
  EXPECT_FALSE(files.FileExists(path + ".tmp"));
}

TEST(XmlUtils, AChecksumHoldsForTheBackupToo) {
  const std::string first = Numbered(1).OuterXml();
  const std::string second = Numbered(2).OuterXml();
  ASSERT_TRUE(SaveXmlContent(first, "a.xml", false, true).Success);
  ASSERT_TRUE(SaveXmlContent(second, "a.xml", false, true).Success);
  EXPECT_EQ(NumberOf(LoadXmlDocumentFromSave("a.xml", false, HashUtils::Crc32String(second))), 2);

  // The index still names the first text: the main file fails the check, the backup passes it and is restored.
  EXPECT_EQ(NumberOf(LoadXmlDocumentFromSave("a.xml", false, HashUtils::Crc32String(first))), 1);
  EXPECT_EQ(FileSystem::Current().Read(GetDefaultDocumentPath("a.xml")), first);

  // 7 matches neither file's text, so the main file and the backup both fail, and the message
  // names the backup too.
  const XmlLoadResult neither = LoadXmlDocumentFromSave("a.xml", false, 7);
  EXPECT_EQ(neither.Type, XmlLoadResultType::Failed);
  EXPECT_NE(neither.ToString().find("a.xml.bac"), std::string::npos);
}

TEST(XmlUtils, PathsNameTheNodeAndBuiltInDocumentsMayBeMissing) {
  const XmlDocument document = XmlDocument::Parse("<root><level id='3'/></root>");
  const XmlNode level = document.Root().SelectFirstNode("level");
  EXPECT_EQ(GetXmlPath(level), "root.level.");
  EXPECT_EQ(GetXmlPath(level, "id"), "root.level.@id=3");
  EXPECT_EQ(GetXmlPath(XmlNode()), "");

  EXPECT_FALSE(LoadXmlDocumentFromAssets("Nowhere/Nothing"));
  ContentFiles::Mount("Nowhere/Empty.xml", "");
  EXPECT_FALSE(LoadXmlDocumentFromAssets("Nowhere/Empty"));
  ContentFiles::Mount("Nowhere/Broken.xml", "<root>");
  EXPECT_FALSE(LoadXmlDocumentFromAssets("Nowhere/Broken"));
}

TEST(XmlUtils, AnUnreadableFileIsNotTakenForAMissingOne) {
  // A file that opens but fails every read, even for the superuser.
  std::filesystem::create_symlink("/proc/self/mem", GetDefaultDocumentPath("a.xml"));
  const XmlLoadResult result = LoadXmlDocumentFromSave("a.xml", false);
  // Reporting NotFound here would tell a caller that there is nothing to lose.
  EXPECT_EQ(result.Type, XmlLoadResultType::Failed);
  EXPECT_TRUE(result.Exception);
}

TEST(XmlUtils, FailuresAreResultsThatExplainThemselves) {
  EXPECT_NE(LoadXmlDocumentFromText("<root>\n<a></root>", "t", false).ToString().find("Invalid XML at "),
            std::string::npos);
  EXPECT_EQ(LoadXmlDocumentFromText("", "t", false).Type, XmlLoadResultType::InvalidXml);
  EXPECT_TRUE(LoadXmlDocumentFromText("<root/>", "t", false, HashUtils::Crc32String("<root/>")).Success);
  EXPECT_NE(LoadXmlDocumentFromText("abc", "t", false, 1).ToString().find("actualCrc32: 515302078"), std::string::npos);

  const LoggedErrors errors;
  // Plain text passed as Base64 is logged as an error and then parsed as it stands.
  EXPECT_EQ(NumberOf(LoadXmlDocumentFromText("<root n='4'/>", "t", true)), 4);
  EXPECT_EQ(errors.Count("Invalid base64 string at 0"), 1);
  // A root element of another name is logged, but the document is saved all the same.
  EXPECT_TRUE(SaveXmlDocument(XmlDocument::Parse("<top/>"), "a.xml", false, false).Success);
  EXPECT_EQ(errors.Count("No root inside XmlDocument in a.xml"), 1);
  // The save above left a.xml as a file, so it cannot serve as a folder here.
  EXPECT_FALSE(SaveXmlDocument(Numbered(1), "a.xml/b.xml", false, false).Success);
}

// A parse that fails for want of memory is a failed load, not a fault in the text: a caller that took it for a
// damaged file would throw a good one away.
TEST(XmlUtils, AParseThatRunsOutOfMemoryFailsWithoutBlamingTheText) {
  const auto allocate = pugi::get_memory_allocation_function();
  const auto deallocate = pugi::get_memory_deallocation_function();
  pugi::set_memory_management_functions([](std::size_t) -> void* { return nullptr; }, deallocate);
  const XmlLoadResult result = LoadXmlDocumentFromText("<root/>", "t", false);
  // The allocator is shared by the whole process, so it is put back before anything else parses,
  // such as the last check below and later tests.
  pugi::set_memory_management_functions(allocate, deallocate);
  EXPECT_EQ(result.Type, XmlLoadResultType::Failed);
  EXPECT_TRUE(result.Exception);
  EXPECT_TRUE(LoadXmlDocumentFromText("<root/>", "t", false).Success);
}

}  // namespace
