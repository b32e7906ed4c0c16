/*
 * Saves and loads XML documents as text files, optionally wrapped in Base64. A save turns the
 * document into text, encodes it if asked and hands it to FileUtils; a load reads the file,
 * decodes, compares the checksum and only then parses. Whatever goes wrong on the way becomes the
 * Type of an XmlLoadResult, which decides whether the backup's result or the main file's is
 * returned. Overloads without a folder forward to the same code with the default data directory.
 */
#include "framework/xml/xml_utils.h"

#include "base/format.h"
#include "base/strings.h"
#include "engine/content/content_files.h"
#include "framework/log/log.h"
#include "framework/storage/file_utils.h"
#include "framework/storage/io_exception_filter.h"
#include "framework/text/encoding_utils.h"
#include "framework/text/text_tools.h"
#include "platform/data_folder.h"
#include "platform/encoding.h"
#include "platform/file_system.h"

namespace {

// Loading and restoring build the backup's name from this, while the save leaves that file to
// FileUtils::WriteAllText, so the two must agree on the suffix.
constexpr const char* BackupSuffix = ".bac";
constexpr int ExcerptReach = 50;

XmlLoadResult TryExtendXmlException(const XmlException& error, std::string_view text) {
  if (text.empty()) return XmlLoadResult::InvalidXml(std::make_exception_ptr(error));
  const std::string_view line = Strings::SplitViews(text, '\n').at(error.Line() - 1);
  const std::string excerpt = StringFormatter::GetPartAround(line, error.Column(), ExcerptReach);
  return XmlLoadResult::InvalidXml(std::make_exception_ptr(
      MalformedXmlException(Format("Invalid XML at {0} in {1}: {2}", error.Column(), excerpt, ToText(error)))));
}

XmlLoadResult TryLoadWithCrc32Check(std::string_view text, std::string_view context, uint32_t expected) {
  // An expected value of 0 makes actual 0 as well, so the comparison passes without hashing the
  // text.
  const uint32_t actual = expected == 0 ? 0 : HashUtils::Crc32String(text);
  if (actual == expected) return XmlUtils::TextToXmlDocument(text);
  // A mismatch is Failed rather than InvalidXml, because the text was never parsed. The message
  // quotes only the start of the text.
  return XmlLoadResult::Failed(std::make_exception_ptr(Crc32MismatchException(
      Format("Crc32 mismatch: expectedCrc32: {0}, actualCrc32: {1}, context: '{2}' content (part of) {3}", expected,
             actual, context, StringFormatter::GetPartAtStart(text, 2 * ExcerptReach)))));
}

XmlLoadResult LoadFile(const std::string& path, bool tryToDecode, uint32_t crc32) {
  try {
    // Asking first keeps a missing file apart from one that cannot be read;
    // LoadXmlDocumentFromDirectory depends on that difference.
    if (!FileSystem::Current().FileExists(path)) return XmlLoadResult::NotFound();
    return XmlUtils::LoadXmlDocumentFromText(FileSystem::Current().Read(path), path, tryToDecode, crc32);
  } catch (const std::exception&) {
    return XmlLoadResult::Failed(std::current_exception());
  }
}

}  // namespace

BackupRestoreException::BackupRestoreException(std::string_view documentPath, std::string_view backupPath,
                                               const std::exception& inner)
    : WrapperException(Format("Failed to restore to '{0}' from '{1}'.", documentPath, backupPath), inner) {}

// The document appears only as the word "XmlDocument", without its content.
std::string XmlLoadResult::ToString() const {
  return Format("Type: {0}, Document: {1}, Exception: {2}", Type, Document ? "XmlDocument" : "",
                EmptyResult::Of(Exception).ExceptionText());
}

namespace XmlUtils {

std::string GetDefaultDataDirectory() { return DataFolder::Root(); }

std::string GetDocumentPath(std::string_view rootPath, std::string_view name) { return Path::Combine(rootPath, name); }

std::string GetDefaultDocumentPath(std::string_view name) { return GetDocumentPath(GetDefaultDataDirectory(), name); }

XmlSaveResult SaveXmlDocumentToDirectory(const XmlDocument& document, std::string_view name, bool encrypt,
                                         bool withBackup, std::string_view rootPath) {
  XmlGuard::ValidateXmlDocument(document, name);
  std::string content = encrypt ? document.OuterXml() : document.IndentedXml();
  if (encrypt) {
    // Checked before encoding, since empty text also encodes to an empty string and the log could
    // not tell which step produced nothing.
    XmlGuard::ValidateOuterXml(content, name);
    content = Base64::Encode(content);
    XmlGuard::ValidateBase64String(content, name);
  }
  // The content is already encoded by now, so encrypt is false here; passing it on would encode
  // twice, while a load decodes once.
  const XmlSaveResult result = SaveXmlContentToDirectory(content, name, false, withBackup, rootPath);
  if (result.Success) return result;
  return XmlSaveResult::Failed(IOExceptionFilter::Handle(GetDocumentPath(rootPath, name), content, result.Exception));
}

XmlSaveResult SaveXmlDocument(const XmlDocument& document, std::string_view name, bool encrypt, bool withBackup) {
  return SaveXmlDocumentToDirectory(document, name, encrypt, withBackup, GetDefaultDataDirectory());
}

XmlSaveResult SaveXmlContentToDirectory(std::string_view text, std::string_view name, bool encrypt, bool withBackup,
                                        std::string_view rootPath) {
  try {
    // The choice yields a string_view, and the encoded string behind it lives only until this
    // statement ends, so do not move the expression into a view variable.
    FileUtils::WriteAllText(GetDocumentPath(rootPath, name), encrypt ? Base64::Encode(text) : text, withBackup);
    return XmlSaveResult::Saved();
  } catch (const std::exception&) {
    return XmlSaveResult::Failed(std::current_exception());
  }
}

XmlSaveResult SaveXmlContent(std::string_view text, std::string_view name, bool encrypt, bool withBackup) {
  return SaveXmlContentToDirectory(text, name, encrypt, withBackup, GetDefaultDataDirectory());
}

// Any failure of the main file, not just its absence, leads to the backup, which must pass the
// same crc32. NotFound comes back only if both files are missing: a broken main file without a
// backup stays InvalidXml, and a missing main file with a broken backup reports the backup's
// failure.
XmlLoadResult LoadXmlDocumentFromDirectory(std::string_view name, bool tryToDecode, uint32_t crc32,
                                           std::string_view rootPath) {
  XmlLoadResult main = LoadFile(GetDocumentPath(rootPath, name), tryToDecode, crc32);
  if (main.Success) return main;
  // An unreadable file must not pass for a missing one: the caller would start afresh and save over it.
  XmlLoadResult backup = LoadXmlDocumentFromBackupSave(name, tryToDecode, crc32, rootPath);
  return backup.Type == XmlLoadResultType::NotFound ? main : backup;
}

XmlLoadResult LoadXmlDocumentFromSave(std::string_view name, bool tryToDecode, uint32_t crc32) {
  return LoadXmlDocumentFromDirectory(name, tryToDecode, crc32, GetDefaultDataDirectory());
}

XmlLoadResult LoadXmlDocumentFromBackupSave(std::string_view name, bool tryToDecode, uint32_t crc32,
                                            std::string_view rootPath) {
  XmlLoadResult result = LoadFile(GetDocumentPath(rootPath, name) + BackupSuffix, tryToDecode, crc32);
  // Restoring waits until the backup has been read, checked and parsed, so a broken backup is not
  // copied over the main file.
  if (result.Success) RestoreSaveFromBackup(name, rootPath);
  return result;
}

void RestoreSaveFromBackup(std::string_view name, std::string_view rootPath) {
  const std::string path = GetDocumentPath(rootPath, name);
  try {
    FileUtils::Copy(path + BackupSuffix, path, false);
  } catch (const std::exception& error) {
    // Only logged, because the caller already has a good document from the backup and can go on
    // with it.
    Log::TraceException(BackupRestoreException(path, path + BackupSuffix, error), false);
  }
}

XmlLoadResult LoadXmlDocumentFromText(std::string_view text, std::string_view context, bool tryToDecode,
                                      uint32_t crc32) {
  // Decoding comes before the checksum, so crc32 must be computed from the plain XML and not from
  // the Base64 text in the file.
  return TryLoadWithCrc32Check(TryToDecodeStringFromBase64(text, context, tryToDecode), context, crc32);
}

// Trouble with the XML itself becomes InvalidXml with an excerpt; other exceptions become Failed.
XmlLoadResult TextToXmlDocument(std::string_view text) {
  try {
    return XmlLoadResult::Loaded(XmlDocument::Parse(text));
  } catch (const XmlException& error) {
    return TryExtendXmlException(error, text);
  } catch (const std::exception&) {
    return XmlLoadResult::Failed(std::current_exception());
  }
}

std::optional<XmlDocument> LoadXmlDocumentFromAssets(std::string_view name) {
  const std::string path = std::string(name) + ".xml";
  // Takes just the Document out of the result, which drops the error. Content files get neither
  // decoding nor a checksum.
  return ContentFiles::Exists(path) ? TextToXmlDocument(ContentFiles::Read(path)).Document : std::nullopt;
}

void DeleteSavedXmlDocumentInDirectory(std::string_view name, std::string_view rootPath) {
  // Only the main path is passed; finding the companion files is left to DeleteAllFiles.
  SafeCallWrapper::Call([&] { FileUtils::DeleteAllFiles(GetDocumentPath(rootPath, name)); }, "DeleteSavedXmlDocument");
}

void DeleteSavedXmlDocument(std::string_view name) {
  DeleteSavedXmlDocumentInDirectory(name, GetDefaultDataDirectory());
}

void MarkAsNoBackupXmlDocumentInDirectory(std::string_view name, std::string_view rootPath) {
  FileUtils::MarkAsNotBackupAllFiles(GetDocumentPath(rootPath, name));
}

void MarkAsNoBackupXmlDocument(std::string_view name) {
  MarkAsNoBackupXmlDocumentInDirectory(name, GetDefaultDataDirectory());
}

std::string TryToDecodeStringFromBase64(std::string_view text, std::string_view context, bool tryToDecode) {
  if (!tryToDecode) return std::string(text);
  try {
    return Base64::Decode(text);
  } catch (const FormatException& error) {
    // The position is searched for only after decoding has failed, to give the log an excerpt. XML
    // that begins with '<' is outside the Base64 alphabet and goes on from here unchanged to the
    // checksum and the parser.
    const int position = EncodingUtils::GetInvalidBase64CharIndex(text);
    Log::TraceException(MalformedBase64Exception(context, position,
                                                 StringFormatter::GetPartAround(text, position, ExcerptReach), error));
    return std::string(text);
  }
}

std::string GetXmlPath(XmlNode node) {
  // Recursion ends at the node without a parent, which adds nothing, not even its name. For
  // "level" under "root" the inner call gives "root." and this one "root.level."; the closing dot
  // lets the attribute form append "@id=3" directly.
  return node.Parent() ? Format("{0}{1}.", GetXmlPath(node.Parent()), node.Name()) : "";
}

std::string GetXmlPath(XmlNode node, std::string_view attributeName) {
  // A missing attribute shows as nothing after the equals sign.
  return Format("{0}@{1}={2}", GetXmlPath(node), attributeName, node.GetAttrValue(attributeName, ""));
}

}  // namespace XmlUtils

void XmlGuard::ValidateXmlDocument(const XmlDocument& document, std::string_view context) {
  if (!document.Root())
    Log::TraceException(MalformedXmlException(Format("No root inside XmlDocument in {0}", context)));
}

void XmlGuard::ValidateOuterXml(std::string_view text, std::string_view context) {
  if (text.empty()) Log::TraceException(InvalidArgumentException::Empty("outerXml", context));
}

void XmlGuard::ValidateBase64String(std::string_view text, std::string_view context) {
  if (text.empty()) return Log::TraceException(InvalidArgumentException::Empty("base64String", context));
  // A trial decode made only for its logging, with the result dropped. The flag must be true,
  // since false would return the text unexamined.
  XmlUtils::TryToDecodeStringFromBase64(text, context, true);
}
