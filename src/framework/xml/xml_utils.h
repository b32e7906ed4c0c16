#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/enum.h"
#include "framework/exceptions.h"
#include "framework/results.h"
#include "framework/xml/xml_document.h"

NAMED_ENUM(XmlLoadResultType, Loaded, Failed, NotFound, InvalidXml);

/// A document, or why there is none.
struct XmlLoadResult : CustomResult {
  static XmlLoadResult Loaded(XmlDocument document) { return {{true}, XmlLoadResultType::Loaded, std::move(document)}; }
  static XmlLoadResult Failed(std::exception_ptr error) { return {{false, error}, XmlLoadResultType::Failed}; }
  static XmlLoadResult NotFound(std::exception_ptr error = {}) { return {{false, error}, XmlLoadResultType::NotFound}; }
  static XmlLoadResult InvalidXml(std::exception_ptr error) { return {{false, error}, XmlLoadResultType::InvalidXml}; }

  /// The "root" element; absent unless the document loaded and has one.
  XmlNode Root() const { return Document ? Document->Root() : XmlNode(); }
  std::string ToString() const;

  XmlLoadResultType Type = XmlLoadResultType::Failed;
  std::optional<XmlDocument> Document = {};
};

struct XmlSaveResult : CustomResult {
  static XmlSaveResult Saved() { return {{true}}; }
  static XmlSaveResult Failed(std::exception_ptr error) { return {{false, error}}; }
};

struct MalformedXmlException : WrapperException {
  using WrapperException::WrapperException;
};

struct BackupRestoreException : WrapperException {
  BackupRestoreException(std::string_view documentPath, std::string_view backupPath, const std::exception& inner);
};

/// Documents as files. A save goes through "<name>.tmp" and may keep the old text as "<name>.bac"; a load falls back
/// to that backup and restores it. `encrypt` and `tryToDecode` mean Base64; a `crc32` of 0 means no check. Failures
/// are results, never thrown. The forms that are given a folder are safe on any thread.
namespace XmlUtils {

std::string GetDefaultDataDirectory();
std::string GetDocumentPath(std::string_view rootPath, std::string_view name);
std::string GetDefaultDocumentPath(std::string_view name);

XmlSaveResult SaveXmlDocumentToDirectory(const XmlDocument& document, std::string_view name, bool encrypt,
                                         bool withBackup, std::string_view rootPath);
XmlSaveResult SaveXmlDocument(const XmlDocument& document, std::string_view name, bool encrypt, bool withBackup);
XmlSaveResult SaveXmlContentToDirectory(std::string_view text, std::string_view name, bool encrypt, bool withBackup,
                                        std::string_view rootPath);
XmlSaveResult SaveXmlContent(std::string_view text, std::string_view name, bool encrypt, bool withBackup);

XmlLoadResult LoadXmlDocumentFromDirectory(std::string_view name, bool tryToDecode, uint32_t crc32,
                                           std::string_view rootPath);
XmlLoadResult LoadXmlDocumentFromSave(std::string_view name, bool tryToDecode, uint32_t crc32 = 0);
XmlLoadResult LoadXmlDocumentFromBackupSave(std::string_view name, bool tryToDecode, uint32_t crc32,
                                            std::string_view rootPath);
void RestoreSaveFromBackup(std::string_view name, std::string_view rootPath);
/// `context` names the text in messages.
XmlLoadResult LoadXmlDocumentFromText(std::string_view text, std::string_view context, bool tryToDecode,
                                      uint32_t crc32 = 0);
XmlLoadResult TextToXmlDocument(std::string_view text);
/// A file of the game's content, named without its ".xml". Nothing, silently, if it is missing or broken.
std::optional<XmlDocument> LoadXmlDocumentFromAssets(std::string_view name);

/// Removes the companions too.
void DeleteSavedXmlDocumentInDirectory(std::string_view name, std::string_view rootPath);
void DeleteSavedXmlDocument(std::string_view name);
void MarkAsNoBackupXmlDocumentInDirectory(std::string_view name, std::string_view rootPath);
void MarkAsNoBackupXmlDocument(std::string_view name);

/// Text that does not decode is logged and comes back as it is, so a plain file still loads.
std::string TryToDecodeStringFromBase64(std::string_view text, std::string_view context, bool tryToDecode);
/// "root.level.", or with an attribute "root.level.@id=3".
std::string GetXmlPath(XmlNode node);
std::string GetXmlPath(XmlNode node, std::string_view attributeName);

}  // namespace XmlUtils

/// Checks before a save. They log what they find and never stop the save.
namespace XmlGuard {
void ValidateXmlDocument(const XmlDocument& document, std::string_view context);
void ValidateOuterXml(std::string_view text, std::string_view context);
void ValidateBase64String(std::string_view text, std::string_view context);
}  // namespace XmlGuard
