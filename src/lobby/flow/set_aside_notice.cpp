/*
 * Tells the player, once a run, under which name an unreadable profile store was set aside, and
 * whether a cloud profile has been found. The service starts a detached task as it initializes;
 * the task ends at once if there is nothing to tell, and otherwise waits for an idle lobby.
 */
#include <string>
#include <utility>

#include "backend/nakama/nakama_storage_api.h"
#include "base/format.h"
#include "base/singleton.h"
#include "base/task.h"
#include "boot/lobby_bindings.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/localization/localization.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/dialogs/dialog_popup.h"
#include "platform/data_folder.h"
#include "platform/key_value_store.h"

namespace {

bool IsLobbyIdle() {
  const auto dialogue = DialogueController::Instance();
  const auto& lesson = Controller_Tutorial::Instance();
  return SceneGame::Exist() && DialogPopup::Instance() && !(dialogue && dialogue->isProgress) &&
         !(lesson && lesson->IsTutorialActive());
}

/// A store that could not be read was set aside as this run opened it: the player hears where it is kept.
Task<> TellOfSetAside() {
  struct Told {
    bool once = false;
  };
  const std::string& aside = KeyValueStore::Profile().SetAsideAs();
  // The flag is touched only when a store was set aside, so an empty name does not use up the one
  // telling.
  if (aside.empty() || std::exchange(Global<Told>().once, true)) co_return;
  std::string name = aside;
  // With the root "/a/b", "/a/b/c.bak" is shown as "c.bak". The slash in the test keeps a sibling
  // such as "/a/bc" from matching.
  if (const std::string& root = DataFolder::Root(); name.starts_with(root + "/")) name.erase(0, root.size() + 1);
  do {
    co_await Wait::Until(IsLobbyIdle);
    // A dialogue or lesson may begin during these two seconds, so idleness is tested again and the
    // wait starts over if it is gone.
    co_await Wait::Seconds(2);
  } while (!IsLobbyIdle());
  const bool hasCloud = !NakamaStorageApi::Instance().LastFoundProfile().empty();
  const std::string message =
      Format(Localization::Find("ProfileStore_SetAside").value_or(""), name,
             Localization::Find(hasCloud ? "ProfileStore_FromCloud" : "ProfileStore_Anew").value_or(""));
  // The loop has just seen the popup exist, and nothing since then suspends the task.
  DialogPopup::Instance()->DialogForget(message, "ProfileStore_SetAsideTitle");
}

/// Starts the word of a set-aside store with the lobby's controllers.
class SetAsideNotice final : public Service, public IInitializable {
 public:
  void Initialize() override { TellOfSetAside().Forget(); }
};

const LobbyController<SetAsideNotice> Bound{LobbySlot::SetAsideNotice};

}  // namespace
