#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

class GameState;
struct XmlLoadResult;

/// Turns the cooking state into its two documents and back: the global one with the player's progress, and the local
/// one with what belongs to this device. They travel in the profile, or are files when the cooking mode runs alone.
namespace Serializer_Game_State {

bool UsesFiles();

/// Keeps copies of what it read: of files always, of the profile's texts when they fail to load.
bool TryLoadSavedState(GameState& state);
bool TryLoadLatestCorrectState(GameState& state);
/// Says nothing when there was nothing to load.
void TryReportFailToLoadException();
void LoadEmptyState(GameState& state);

/// Does not write the profile to the disk.
bool SaveState(GameState& state, bool localSave);
/// Empty when a controller fails to save.
std::string CreateStateString(GameState& state);
void DeleteSaveFiles(bool localSave);

std::string GetStateName(bool localSave, std::string_view suffix = {});
/// In the data folder.
std::string GetStatePath(bool localSave, std::string_view suffix = {});
bool IsFreshInstall();
/// A document's file as it travels to a server: without the white space between tags, and in Base64 unless the
/// build enciphers its state. None without the file.
std::optional<std::string> ReadStateForUpload(bool localSave);
XmlLoadResult LoadStateXmlFromProperPath(const GameState& state, std::string_view stateName, bool isEncoded);

}  // namespace Serializer_Game_State

/// Notes on the device how each document's last save went, for the report of a load that fails.
namespace Logger_Game_State {

void OnSaveStarted(const std::string& stateName);
void OnSaveSuccess(const std::string& stateName);
void OnSaveFailed(const std::string& stateName, const std::exception* error);
std::string GetPreviousSaveResult(const std::string& stateName);
bool IsFreshInstall(const std::string& stateName);
void Clear(const std::string& stateName);

}  // namespace Logger_Game_State
