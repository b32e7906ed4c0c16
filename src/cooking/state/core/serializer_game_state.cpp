/*
 * Loads and saves the cooking state as two documents, a local one for this device and a global one
 * with the campaign, kept either in files or as texts inside the user profile; UsesFiles chooses.
 * Loading reads both documents, lets the controllers take them, and runs the post-load passes only
 * when both succeeded. A global text that fails in the profile is set aside and replaced by a
 * recovery candidate if one loads. Saving has the controllers fill a new document first and
 * touches the stored one only when that worked. Device storage remembers how the last save of each
 * document went.
 */
#include "cooking/state/core/serializer_game_state.h"

#include <optional>
#include <regex>

#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/cook_save_recovery.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/core/state_exceptions.h"
#include "cooking/state/migration/migrator_state.h"
#include "cooking/state/migration/version_support.h"
#include "framework/log/log.h"
#include "framework/storage/device_storage.h"
#include "framework/storage/file_utils.h"
#include "framework/xml/xml_utils.h"
#include "platform/encoding.h"
#include "platform/file_system.h"

namespace Logger_Game_State {
namespace {

// The result of "save.xml" is kept under "save.xml_latest_result".
std::string KeyOf(const std::string& stateName) { return stateName + "_latest_result"; }

void Record(const std::string& stateName, const std::string& result) {
  // Each write is a trip to the disk, and in the profile the result never changes.
  if (GetPreviousSaveResult(stateName) != result) Context_Cooking::DeviceStorage().SetString(KeyOf(stateName), result);
}

}  // namespace

// With files, success or failure soon replaces this mark. If the program ends in between,
// "started" remains and appears in the report of the next failed read.
void OnSaveStarted(const std::string& stateName) { Record(stateName, "started"); }

void OnSaveSuccess(const std::string& stateName) { Record(stateName, "success"); }

void OnSaveFailed(const std::string& stateName, const std::exception* error) {
  Record(stateName, error ? TypeName(typeid(*error)) : "null");
}

std::string GetPreviousSaveResult(const std::string& stateName) {
  return Context_Cooking::DeviceStorage().GetString(KeyOf(stateName), "unknown");
}

// The key appears when the first save starts, whatever becomes of that save, so this tells whether
// one was ever attempted and not whether one exists.
bool IsFreshInstall(const std::string& stateName) { return !Context_Cooking::DeviceStorage().HasKey(KeyOf(stateName)); }

void Clear(const std::string& stateName) { Context_Cooking::DeviceStorage().DeleteKey(KeyOf(stateName)); }

}  // namespace Logger_Game_State

namespace Serializer_Game_State {
namespace {

constexpr std::string_view Latest = ".latest";
constexpr std::string_view Corrupted = ".corrupted";

std::string FolderOf(const GameState& state) {
  return state.DocumentPath.empty() ? XmlUtils::GetDefaultDataDirectory() : state.DocumentPath;
}

// Returns a reference into the profile, through which SaveState writes the new text.
std::string& TextIn(UserData& profile, bool localSave) {
  return localSave ? profile.CookLocalSaveData : profile.CookSaveData;
}

// A missing profile reads like an empty text, so the callers need no separate check before
// reading.
std::string ProfileText(bool localSave) { return UserData::Instance() ? TextIn(*UserData::Instance(), localSave) : ""; }

// An exception_ptr can be looked into only by throwing it again. The pointer must not be null, and
// something not derived from std::exception would pass through to the caller.
void Inspect(const std::exception_ptr& error, FunctionRef<void(const std::exception&)> visit) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& thrown) {
    visit(thrown);
  }
}

/// Never over an earlier copy, which may be the only one of a whole campaign. Returns the copy's name in the data
/// folder; empty when there was nothing to keep or it could not be written.
std::string PutAside(const GameState& state, bool localSave) {
  const std::string text = ProfileText(localSave);
  if (text.empty()) return {};
  try {
    const std::string name = GetStateName(localSave, Corrupted);
    const std::string first = Path::Combine(FolderOf(state), name);
    std::string path = first;
    int copy = 1;
    // Walks "save.xml.corrupted", then "save.xml.corrupted2", "save.xml.corrupted3" and so on,
    // until a name is free or a copy already holds this very text. With two different earlier
    // copies the loop ends at copy 3; with the same text in the second it ends at copy 2 and
    // nothing is written.
    for (; const auto earlier = FileSystem::Current().TryRead(path); path = Format("{0}{1}", first, ++copy)) {
      if (*earlier == text) break;
    }
    if (!FileSystem::Current().FileExists(path)) FileSystem::Current().WriteAtomically(path, text);
    return copy == 1 ? name : Format("{0}{1}", name, copy);
  } catch (const std::exception& error) {
    Log::TraceException(error);
    return {};
  }
}

// Unlike PutAside, this overwrites the earlier copy. A good load refreshes the ".latest" file that
// TryLoadLatestCorrectState reads, and a failed one goes to ".corrupted", so a bad file never
// replaces the last good copy. If the main file is gone, the ".bac" file beside it is copied
// instead.
void CopyFileForRecovery(const GameState& state, bool localSave, bool isLoaded) {
  try {
    const std::string path = Path::Combine(FolderOf(state), GetStateName(localSave));
    const std::string source = FileSystem::Current().FileExists(path) ? path : path + ".bac";
    if (!FileSystem::Current().FileExists(source)) return;
    FileUtils::Copy(source, path + std::string(isLoaded ? Latest : Corrupted), true);
  } catch (const std::exception& error) {
    Log::TraceException(error);
  }
}

/// A state that a newer build wrote may hold what this one cannot read, and saving it back would lose that: the
/// registry then refuses to save, and the start-up shows the update or incompatible-save window. A document that names
/// no writer or no format comes from before the versions were written down, and loads as it always has.
void JudgeWriter(GameState& state, XmlNode root) {
  // An absent document has no writer to judge. The flags are only ever raised here, so either of
  // the two documents is enough to set them and a sound second one does not take them back.
  if (!root) return;
  const int client = root.GetAttrValue("client", 0);
  const int version = root.GetAttrValue("version", 0);
  if (!Support_Version::IsStateCompatible(client, root)) state.SetIsCompatible(false);
  if (client > 0 && Utility_Version::IsVersionFromFuture(client)) state.IsClientFromFuture = true;
  // With a CurrentStateVersion of 7, a document of version 8 raises the flag and one of version 7
  // does not.
  if (version > Configs::Current().CurrentStateVersion) state.IsStateFromFuture = true;
}

void Apply(GameState& state, bool localSave, XmlNode root) {
  // Only the global document decides whether this is a first session, since the local one may be
  // missing or dropped on its own. The controllers are called even with an empty root, which is
  // how they get to start without saved data.
  if (!localSave) state.IsFirstSession = !root;
  JudgeWriter(state, root);
  state.LoadControllers(localSave, root);
}

XmlDocument ParseProfileText(const std::string& text) {
  const XmlDocument document = XmlDocument::Parse(text);
  // An empty root means a new player to Apply, so a text without one has to fail here rather than
  // pass for a fresh start.
  if (!document.Root()) throw FormatException("The document has no root element");
  return document;
}

// An empty text still loads the controllers with nothing but returns false, so a new player counts
// as not loaded. A damaged text throws before Apply, and LoadDocument turns that into false.
bool LoadGlobalFromProfile(GameState& state) {
  const std::string text = ProfileText(false);
  Apply(state, false, (text.empty() ? XmlDocument() : ParseProfileText(text)).Root());
  return !text.empty();
}

/// What belongs to this device alone is not worth the campaign, so the global document loads without it.
bool LoadLocalFromProfile(GameState& state) {
  XmlDocument document;
  try {
    if (const std::string text = ProfileText(true); !text.empty()) document = ParseProfileText(text);
  } catch (const FormatException& error) {
    Log::TraceException(Exception_Unhandled_Game_State_Load(GetStateName(true), error));
    PutAside(state, true);
  }
  Apply(state, true, document.Root());
  return true;
}

void ReportFailedRead(const XmlLoadResult& read, const std::string& name) {
  // A missing file is expected before the first save and is not reported then.
  if (!read.Exception || (read.Type == XmlLoadResultType::NotFound && IsFreshInstall())) return;
  Inspect(read.Exception, [&](const std::exception& error) {
    const std::string previous = Logger_Game_State::GetPreviousSaveResult(name);
    Log::TraceException(Exception_Game_State_Load_Result(XmlUtils::GetDefaultDocumentPath(name), previous, error));
  });
}

bool LoadFromFile(GameState& state, bool localSave, const std::string& name) {
  const XmlLoadResult read = LoadStateXmlFromProperPath(state, name, Configs::Current().EnableEncryptState);
  if (!read.Success) ReportFailedRead(read, name);
  const auto migration = Migrator_State::TryMigrate(read.Document, localSave, state.DocumentPath);
  Apply(state, localSave, migration.Result ? migration.Result->Root() : XmlNode());
  // A failed read of the local file is tolerated as long as the migration succeeds, but the global
  // one must really have been read.
  return migration.Success && (localSave || read.Success);
}

// The suffix selects another file only when files are in use. The profile holds one text of each
// kind, and there the suffix shows up only in the logged name.
bool LoadDocument(GameState& state, bool localSave, std::string_view suffix) {
  const std::string name = GetStateName(localSave, suffix);
  try {
    if (UsesFiles()) return LoadFromFile(state, localSave, name);
    return localSave ? LoadLocalFromProfile(state) : LoadGlobalFromProfile(state);
  } catch (const std::exception& error) {
    Log::TraceException(Exception_Unhandled_Game_State_Load(name, error));
    return false;
  }
}

bool PostLoad(GameState& state, bool localSave) {
  try {
    state.PostLoadControllers(localSave);
    return true;
  } catch (const std::exception& error) {
    Log::TraceException(Exception_Game_State_Post_Load(GetStateName(localSave), error));
    return false;
  }
}

bool LoadBoth(GameState& state, std::string_view suffix) {
  const bool isLocalLoaded = LoadDocument(state, true, suffix);
  // The global document is loaded even after the local one failed, because its call stands first
  // in the condition. Post-loading waits until both are in, so a controller may then rely on data
  // from either.
  if (!LoadDocument(state, false, suffix) || !isLocalLoaded) return false;
  const bool isLocalReady = PostLoad(state, true);
  // The global pass comes first in this expression so that it runs even when the local one failed.
  return PostLoad(state, false) && isLocalReady;
}

/// A damaged text, already set aside, gives way to the whole copy with the most progress. Without one it stays in
/// the profile, where nothing writes over it, until the player chooses to start anew.
bool TryRecover(GameState& state, const std::string& keptAs) {
  // The caller has seen a text in the profile, so an instance exists here.
  UserData& profile = *UserData::Instance();
  const std::string damaged = profile.CookSaveData;
  for (const auto& [outcome, text] : Cook_Save_Recovery::Candidates()) {
    // LoadBoth reads from the profile, so a candidate has to be placed there before it can be
    // tried. The first that loads completely wins, which makes the order of Candidates the order
    // of preference.
    profile.CookSaveData = text;
    state.Preload();
    if (LoadBoth(state, {})) {
      Cook_Save_Recovery::Report(outcome, keptAs);
      return true;
    }
  }
  // The loop leaves the last failed candidate in the profile, so the player's own text has to be
  // put back.
  profile.CookSaveData = damaged;
  Cook_Save_Recovery::Report(Cook_Save_Recovery::Outcome::Unrecovered, keptAs);
  return false;
}

// Empty when a controller throws, so a half-filled document never reaches a file or the profile.
std::optional<XmlDocument> Generate(GameState& state, bool localSave) {
  try {
    const XmlDocument document;
    const XmlNode root = document.CreateRoot();
    // JudgeWriter reads "client" and "version" back on the next load; a build that finds them
    // newer than itself knows not to save over the document.
    root.AddAttrValue("client", Configs::Version().ClientUniqueVer());
    root.AddAttrValue("version", Configs::Current().CurrentStateVersion);
    root.AddAttrValue("changed_externally", false);
    state.SaveControllers(localSave, root);
    return document;
  } catch (const std::exception& error) {
    Log::TraceException(Exception_Game_State_Save(GetStateName(localSave), error));
    return {};
  }
}

bool SaveToFile(const GameState& state, const XmlDocument& document, const std::string& name) {
  const XmlSaveResult saved = XmlUtils::SaveXmlDocumentToDirectory(
      document, name, Configs::Current().EnableEncryptState, true, FolderOf(state));
  if (saved.Success) {
    Logger_Game_State::OnSaveSuccess(name);
  } else {
    Inspect(saved.Exception, [&](const std::exception& error) {
      Log::TraceException(Exception_Game_State_Save(name, error));
      Logger_Game_State::OnSaveFailed(name, &error);
    });
  }
  return saved.Success;
}

}  // namespace

bool UsesFiles() { return Starter_Start::Debug_StartCook(); }

bool TryLoadSavedState(GameState& state) {
  const bool isLoaded = LoadBoth(state, {});
  std::string keptAs;
  // The global document comes last on purpose: keptAs is overwritten in each round, and TryRecover
  // needs the name of the global copy. A local text that LoadLocalFromProfile already set aside is
  // recognised by PutAside and not stored twice.
  for (const bool localSave : {true, false}) {
    if (UsesFiles()) {
      CopyFileForRecovery(state, localSave, isLoaded);
    } else if (!isLoaded) {
      keptAs = PutAside(state, localSave);
    }
  }
  if (UsesFiles()) return isLoaded;
  if (isLoaded) {
    Cook_Save_Recovery::KeepGood(ProfileText(false), true);
    return true;
  }
  // An empty text is a new player with nothing to recover, and gives false without a report.
  return ProfileText(false).empty() ? false : TryRecover(state, keptAs);
}

bool TryLoadLatestCorrectState(GameState& state) { return LoadBoth(state, Latest); }

// Stays silent where a failed load is normal, which is before any save was started or with an
// empty profile.
void TryReportFailToLoadException() {
  const bool isNewProfile = !UsesFiles() && ProfileText(false).empty();
  if (!IsFreshInstall() && !isNewProfile) Log::TraceException(Exception_Fail_To_Load_Game_State());
}

// Starts the controllers without data, which also sets IsFirstSession. The flags about a newer
// writer stay as an earlier load left them, since JudgeWriter skips an empty root.
void LoadEmptyState(GameState& state) {
  for (const bool localSave : {true, false}) {
    Apply(state, localSave, {});
    PostLoad(state, localSave);
  }
}

// With the profile, true means that the new text is in UserData; writing the profile out is a
// separate step for the caller.
bool SaveState(GameState& state, bool localSave) {
  if (!UsesFiles() && !UserData::Instance()) return false;
  // Comes before OnSaveStarted, so a controller that throws leaves both the stored document and
  // its last recorded result as they were.
  const std::optional<XmlDocument> document = Generate(state, localSave);
  if (!document) return false;
  const std::string name = GetStateName(localSave);
  Logger_Game_State::OnSaveStarted(name);
  if (UsesFiles()) return SaveToFile(state, *document, name);
  std::string& text = TextIn(*UserData::Instance(), localSave);
  text = document->OuterXml();
  if (!localSave) Cook_Save_Recovery::KeepGood(text, false);
  return true;
}

std::string CreateStateString(GameState& state) { return Generate(state, false).value_or(XmlDocument()).OuterXml(); }

void DeleteSaveFiles(bool localSave) {
  try {
    for (const std::string_view suffix : {{}, Latest, Corrupted})
      FileUtils::DeleteAllFiles(GetStatePath(localSave, suffix));
    // Reached only if the deletions did not throw. Clearing the global document's result makes
    // IsFreshInstall true again.
    Logger_Game_State::Clear(GetStateName(localSave));
  } catch (const std::exception& error) {
    Log::TraceException(error);
  }
}

// These names are also part of the result keys in device storage, so changing one would lose sight
// of existing files and make an old install look fresh.
std::string GetStateName(bool localSave, std::string_view suffix) {
  return std::string(localSave ? "localSave.xml" : "save.xml").append(suffix);
}

// Points into the default data folder, whatever DocumentPath a state has; loading and saving go
// through FolderOf instead.
std::string GetStatePath(bool localSave, std::string_view suffix) {
  return XmlUtils::GetDefaultDocumentPath(GetStateName(localSave, suffix));
}

bool IsFreshInstall() { return Logger_Game_State::IsFreshInstall(GetStateName(false)); }

// Returns nothing when the file cannot be read. White space between tags is dropped first, so the
// Base64 form, used when state encryption is off, is made from the shortened text.
std::optional<std::string> ReadStateForUpload(bool localSave) {
  const std::optional<std::string> file = FileSystem::Current().TryRead(GetStatePath(localSave));
  if (!file) return std::nullopt;
  std::string text = std::regex_replace(*file, std::regex(">\\s*<"), "><");
  return Configs::Current().EnableEncryptState ? text : Base64::Encode(text);
}

XmlLoadResult LoadStateXmlFromProperPath(const GameState& state, std::string_view stateName, bool isEncoded) {
  return XmlUtils::LoadXmlDocumentFromDirectory(stateName, isEncoded, 0, FolderOf(state));
}

}  // namespace Serializer_Game_State
