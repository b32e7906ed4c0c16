/*
 * Finds whole copies to stand in for a damaged save, and tells the player what became of it.
 * `KeepGood` stores good texts on the device, `Candidates` ranks that backup against the cloud's
 * text, and `Report` records the outcome and starts the message. They share one `Recovery` record:
 * while its outcome is `Unrecovered`, no backup is written and uploads are held, until `StartAnew`
 * or a later `Report` changes it.
 */
#include "cooking/state/core/cook_save_recovery.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "backend/nakama/nakama_storage_api.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/json.h"
#include "base/singleton.h"
#include "base/task.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "engine/localization/localization.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "framework/xml/xml_document.h"
#include "platform/key_value_store.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace Cook_Save_Recovery {
namespace {

// Beside the profile, not in it: the copy must not travel to the cloud, nor share the profile's text.
constexpr const char* BackupKey = "CookSaveData.good";
constexpr const char* BackupOwnerKey = "CookSaveData.good.owner";
constexpr double BackupSeconds = 5 * 60;

struct Recovery {
  Outcome outcome = Outcome::None;
  std::string keptAs;
  // Starts one interval in the past so that the first save is kept even at time 0: 0 < -300 + 300
  // is false.
  double lastBackup = -BackupSeconds;
  // The number of the latest report; a waiting message with a lower one is out of date.
  int shown = 0;
};

Recovery& Current_() { return Global<Recovery>(); }

/// The wins of a whole save; none for a text that does not read.
std::optional<int> WinsOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  try {
    const XmlDocument document = XmlDocument::Parse(text);
    if (!document.Root()) return std::nullopt;
    const XmlNode progress = document.Root().SelectFirstNode("progress");
    // A readable save without a progress element counts as 0 wins and stays a candidate; only an
    // unreadable one is dropped.
    return progress ? progress.GetAttrValue("total_winCount", 0) : 0;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The kitchens' save is a string inside the profile's JSON. A missing key, another type or a parse
// error all give an empty text, which `WinsOf` then rejects.
std::string CloudText() {
  const std::string& profile = NakamaStorageApi::Instance().LastFoundProfile();
  if (profile.empty()) return {};
  try {
    const JsonValue json = ParseJson(profile);
    const auto found = json.find("CookSaveData");
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
  } catch (const std::exception&) {
    return {};
  }
}

std::string BackupText() {
  const KeyValueStore& store = KeyValueStore::Profile();
  // Another account's kitchens are no copy of this one's.
  if (store.GetString(BackupOwnerKey) != UidController::Instance().Id()) return {};
  return store.GetString(BackupKey);
}

// An unknown key is shown as itself.
std::string Term(std::string_view key) { return Localization::Find(key).value_or(std::string(key)); }

bool IsLobbyIdle() {
  const auto& lesson = Controller_Tutorial::Instance();
  return LobbyState::IsReadyToTell() && !(lesson && lesson->IsTutorialActive());
}

Task<> TellPlayer(int shown) {
  // In the lobby's own windows, once its scene is up and no dialogue that begins with it stands over them.
  do {
    co_await Wait::Until(IsLobbyIdle);
    // The lobby must be idle both before and after the pause; if a lesson or a dialogue begins
    // meanwhile, the wait starts again.
    co_await Wait::Seconds(2);
  } while (!IsLobbyIdle());
  // If a second report arrives during the wait, `shown` is 2 while the first task still holds 1,
  // so only the newer one speaks.
  if (Current_().shown != shown) co_return;
  const Recovery& recovery = Current_();
  if (recovery.outcome == Outcome::Unrecovered) {
    if (const auto ask = LobbyState::Registered().Ask) {
      ask(Format(Term("CookSave_Unrecovered"), recovery.keptAs), "CookSave_DamagedTitle", "CookSave_StartAnew",
          "CookSave_NotNow", Action<>([] { StartAnew(); }));
    }
    co_return;
  }
  const char* message = recovery.outcome == Outcome::FromCloud ? "CookSave_FromCloud" : "CookSave_FromBackup";
  if (const auto tell = LobbyState::Registered().Tell)
    tell(Format(Term(message), recovery.keptAs), "CookSave_RestoredTitle");
}

}  // namespace

void KeepGood(const std::string& text, bool isLoaded) {
  Recovery& recovery = Current_();
  const std::string& owner = UidController::Instance().Id();
  // While nothing could be recovered, the stored copy is left alone.
  if (text.empty() || owner.empty() || recovery.outcome == Outcome::Unrecovered) return;
  // A text that loaded whole skips the interval. After a backup at 100 s, texts from saves are
  // passed over until 400 s.
  if (!isLoaded && FrameTime::RealTime() < recovery.lastBackup + BackupSeconds) return;
  recovery.lastBackup = FrameTime::RealTime();
  // Reaches the disk with the profile's next write.
  KeyValueStore& store = KeyValueStore::Profile();
  store.SetString(BackupKey, text);
  // `BackupText` compares this owner with the current account, so it must be written along with
  // the text.
  store.SetString(BackupOwnerKey, owner);
}

std::vector<std::pair<Outcome, std::string>> Candidates() {
  std::vector<std::pair<Outcome, std::string>> found;
  for (auto [outcome, text] :
       {std::pair(Outcome::FromBackup, BackupText()), std::pair(Outcome::FromCloud, CloudText())}) {
    // Only texts with a win count get in, so the sort below can dereference `WinsOf` without a
    // check.
    if (WinsOf(text)) found.emplace_back(outcome, std::move(text));
  }
  // Stable: on equal wins the device's own copy, which is at least as recent as what it uploaded.
  std::ranges::stable_sort(found, std::greater{}, [](const auto& entry) { return *WinsOf(entry.second); });
  return found;
}

void Report(Outcome outcome, std::string keptAs) {
  Recovery& recovery = Current_();
  recovery.outcome = outcome;
  recovery.keptAs = std::move(keptAs);
  // Called for every outcome, so a later successful recovery also releases an earlier hold.
  NakamaStorageApi::Instance().HoldUploads(outcome == Outcome::Unrecovered);
  Log::TraceWarning(LogTag::Common,
                    Format("The kitchens' save was damaged and kept as {0}: {1}", recovery.keptAs, EnumName(outcome)));
  TellPlayer(++recovery.shown).Forget();
}

Outcome Current() { return Current_().outcome; }

void StartAnew() {
  Recovery& recovery = Current_();
  // Makes a late or repeated answer harmless: once the outcome has changed, no save is forced.
  if (recovery.outcome != Outcome::Unrecovered) return;
  // Must come before `ForceSave`, since `GameState` refuses to write the global document while the
  // outcome is `Unrecovered`.
  recovery.outcome = Outcome::None;
  NakamaStorageApi::Instance().HoldUploads(false);
  if (const auto& state = GameState::Instance()) state->ForceSave();
}

}  // namespace Cook_Save_Recovery
