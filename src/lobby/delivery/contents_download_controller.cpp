/*
 * Ties the download of one model to the completion of one quest. Initialize watches a profile that
 * has not completed it yet and starts the download when it does; if that fails, the forced popup
 * follows. GetEssentialAssets covers a profile that completed the quest earlier, by naming the key
 * for as long as it still needs a download.
 */
#include "lobby/delivery/contents_download_controller.h"

#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/delivery/download_popups.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/utils/reactive_assistant.h"
#include "views/ui_view_controller.h"

namespace {

/// The quest that brings a new character into the story, and the key of his model.
constexpr int TargetQuest = 67999;
constexpr const char* TargetKey = "Brown";

const LobbyController<ContentsDownloadController> Bound{LobbySlot::ContentsDownloadController};

}  // namespace

ContentsDownloadController::ContentsDownloadController(Container& container) { container.Fill(_userData); }

std::vector<std::string> ContentsDownloadController::GetEssentialAssets(const UserData* profile) {
  if (!profile) return GetEssentialAssets(UserProfileSaveController::Load(false).get());
  if (profile->Quest->Completed.Contains(TargetQuest) &&
      AddressableController::Instance().NeedResourceDownload(TargetKey)) {
    return {TargetKey};
  }
  return {};
}

void ContentsDownloadController::Initialize() {
  const auto isUnlocked = [quests = _userData->Quest] { return quests->Completed.Contains(TargetQuest); };
  // With the quest already completed there is nothing to watch for: GetEssentialAssets reports the
  // key in that case.
  if (isUnlocked()) return;
  // First lets through one change only, the one at which the quest is completed, so quests
  // completed later do not start the download again.
  ReactiveAssistant::ObserveChange(_userData->Quest->Completed).First(isUnlocked).Subscribe(this, [this] {
    DownloadInBackground(TargetKey).Forget();
  });
}

Task<> ContentsDownloadController::DownloadInBackground(std::string key) {
  // Success ends the task silently; everything below is the way to the popup after a failure.
  if (co_await AddressableController::Instance().DownloadResources({key})) co_return;
  co_await Wait::Seconds(1);
  if (const auto lobby = SceneGame::Instance()) co_await lobby->WaitDoingQuestFinishedAsync();
  // Both conditions must hold in the same check: no dialogue in progress and no full dialogue view
  // open.
  co_await Wait::Until(
      [] { return !DialogueController::IsProgress() && !UIViewController::CheckView(ViewDB::FullDialogue); },
      SceneGame::CancellationToken());
  ShowDownloadPopup();
}

void ContentsDownloadController::ShowDownloadPopup() { DownloadAssetsPopup::Open({.Force = true}); }

bool ContentsDownloadController::IsAddressableLobby(std::string_view tag) {
  // Both parts must occur, in either order and in this exact case: "AtlasLobby_WreckShip" matches,
  // "AtlasLobby" alone does not.
  return tag.find("AtlasLobby") != std::string_view::npos && tag.find("WreckShip") != std::string_view::npos;
}
