#include "framework/xml/xml_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/storage/file_utils.h"
#include "platform/file_system.h"
#include "support/logged_errors.h"

namespace {

using namespace XmlUtils;

XmlDocument Numbered(int number) {
  const XmlDocument document;
  document.CreateRoot().AddAttrValue("n", number);
  return document;
}

int NumberOf(const XmlLoadResult& result) { return result.Root().GetAttrValue("n", -1); }

TEST(XmlUtils, ADamagedFileIsRestoredFromItsBackup) {
  const std::string path = GetDefaultDocumentPath("a.xml");
  FileSystem& files = FileSystem::Current();
  EXPECT_EQ(LoadXmlDocumentFromSave("a.xml", true).Type, XmlLoadResultType::NotFound);
  ASSERT_TRUE(SaveXmlDocument(Numbered(1), "a.xml", true, true).Success);
  EXPECT_FALSE(files.FileExists(path + ".bac"));
  SaveXmlDocument(Numbered(2), "a.xml", true, true);
  SaveXmlDocument(Numbered(3), "a.xml", true, false);
  EXPECT_EQ(NumberOf(LoadXmlDocumentFromSave("a.xml", true)), 3);

  files.Write(path, "PHJvb3Q+");
  EXPECT_EQ(NumberOf(LoadXmlDocumentFromSave("a.xml", true)), 1);
  EXPECT_EQ(files.Read(path), files.Read(path + ".bac"));

  DeleteSavedXmlDocument("a.xml");
  EXPECT_EQ(LoadXmlDocumentFromSave("a.xml", true).Type, XmlLoadResultType::NotFound);
}

TEST(XmlUtils, AnUnreadableFileIsNotTakenForAMissingOne) {
  // A file that opens but fails every read, even for the superuser.
  std::filesystem::create_symlink("/proc/self/mem", GetDefaultDocumentPath("a.xml"));
  const XmlLoadResult result = LoadXmlDocumentFromSave("a.xml", false);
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
  EXPECT_EQ(NumberOf(LoadXmlDocumentFromText("<root n='4'/>", "t", true)), 4);
  EXPECT_EQ(errors.Count("Invalid base64 string at 0"), 1);
  EXPECT_TRUE(SaveXmlDocument(XmlDocument::Parse("<top/>"), "a.xml", false, false).Success);
  EXPECT_EQ(errors.Count("No root inside XmlDocument in a.xml"), 1);
  EXPECT_FALSE(SaveXmlDocument(Numbered(1), "a.xml/b.xml", false, false).Success);
}

}  // namespace
