// The kits of the lessons that run in the lobby, around the kitchens.

#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/tutorials/tutorial_helper.h"
#include "cooking/tutorials/tutorial_kit.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/ui/live_ops/chests_popup.h"
#include "cooking/ui/rewards/reward_components.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_data.h"
#include "lobby/features/quests/views/quest_popup.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/dialogue_data_local.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/level/progress_level_up.h"
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/ui/rewards/cook_reward_popup.h"
#include "lobby/ui/widgets/quest_widgets.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace {

constexpr int SecondQuest = 1020;
constexpr const char* HallArea = "CH_Hall";
// The hall's door, which the first task clears the way to.
constexpr int HallDoor = 7;

/// Stands in for the profile's locks before a profile is loaded, so that a lesson never writes through nothing.
GameLockSetting& Locks() {
  static GameLockSetting none;
  const std::shared_ptr<UserData>& user = UserData::Instance();
  return user && user->GameLockSetting ? *user->GameLockSetting : none;
}

/// The new-quest card slides in only while the quest widget is unlocked.
void ShowQuestCard(int questId) {
  const Ref<LobbyUIController> hud = LobbyUIController::Instance();
  if (hud && hud->WidgetQuest) hud->WidgetQuest->Add({questId});
}

/// The first task's dialogue, told now unless it has been told. The lesson holds it back while it runs, and a game
/// closed meanwhile would lose it: the quest is done, and nothing else asks for it again.
void TellFirstTaskDialogue() {
  const std::shared_ptr<UserData>& user = UserData::Instance();
  const auto quests = QuestController::Instance();
  const GameData::QuestData* row = QuestData::GetData(QuestController::DefaultQuest);
  if (!user || !user->DialogueData || !quests || !row || row->CompleteDialogue <= 0) return;
  if (!quests->IsQuestClear(QuestController::DefaultQuest)) return;
  if (user->DialogueData->IsCompletedOneTime(row->CompleteDialogue)) return;
  if (const Ref<DialogueController> dialogues = DialogueController::Instance()) {
    dialogues->StartDiaglogue(row->CompleteDialogue, false).Forget();
  }
}

/// From the first win to the first fixed spot: the quest list, the quest's card, the change on the map, the next task.
class TutorialFixTaskKit final : public ITutorialKit {
 public:
  void Start() override { Locks().TaskUnlock = false; }
  void Finish() override {
    if (_resumedAfterTask) TellFirstTaskDialogue();
  }

  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    // Taken up after a restart past the completed task: the dialogue that the task's completion held back is gone.
    if (!_sawStep) _resumedAfterTask = step >= 4;
    _sawStep = true;
    switch (step) {
      case 1:
        Locks().TaskButton = true;
        Locks().TaskUnlock = true;
        ShowQuestCard(QuestController::DefaultQuest);
        Locks().TaskUnlock = false;
        co_await Wait::Seconds(1.5f);
        break;
      case 2: {
        // The list is built as it opens; a list closed and opened again gets its row keyed anew.
        co_await Wait::Until([] { return UIViewController::CheckView(ViewDB::Quest); });
        co_await Wait::Seconds(0.5f);
        Ref<Button> row;
        co_await Wait::Until([&] { return bool(row = QuestPopupTutorial::GetID1010QuestForTutorialFixTask()); });
        Ref<TutorialUITarget> target = row->GetComponent<TutorialUITarget>();
        if (!target) target = row->GetObject().AddComponent<TutorialUITarget>();
        target->PosType = TutorialUITarget::PositionType::BottomRight;
        target->SetupKey(TutorialTargetType::jump_task);
        break;
      }
      case 3: co_await Wait::Until([] { return UIViewController::CheckView(ViewDB::QuestInfoItem); }); break;
      case 4:
        // The quest's dialogue waits for the lesson to end, and the map's change plays meanwhile; the line is about
        // the way in, so the camera comes back from the cleared heap to the door.
        co_await Wait::Seconds(1);
        if (MapController* map = MapController::Instance()) {
          if (CameraController* camera = CameraController::Main())
            camera->MoveTo(map->GetPlaceable(HallArea, HallDoor));
        }
        break;
      case 6:
        Locks().TaskUnlock = true;
        ShowQuestCard(SecondQuest);
        break;
      default: break;
    }
  }

 private:
  bool _sawStep = false, _resumedAfterTask = false;
};

/// The free first upgrade: the store, the plates, the price of nothing, then the next level.
class TutorialShopUpgradeKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    switch (step) {
      case 1:
        co_await Wait::Seconds(0.1f);
        if (const Ref<RegionalPopup> popup = Popup()) co_await popup->TutorialForShopUpgrade();
        break;
      case 2:
        if (const Ref<RegionalPopup> popup = Popup()) popup->TutorialForShopUpgradeChangePrice();
        break;
      case 3: co_await Wait::Seconds(0.6f); break;
      case 4:
        if (const Ref<RegionalPopup> popup = Popup()) popup->Jump(LevelId("NewYork", 0, 1));
        break;
      default: break;
    }
  }

 private:
  static Ref<RegionalPopup> Popup() { return UIViewController::GetView<RegionalPopup>(ViewDB::Regional, false); }
};

/// The first level whose key comes with its second win: its thumbnail, chosen for when the player wants the key.
class TutorialTicketKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    if (step != 0) co_return;
    const Ref<RegionalPopup> popup =
        UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
    if (!popup) co_return;
    popup->Jump(LevelId("NewYork", 0, TicketLevel));
    co_await Wait::Seconds(0.1f);
    Ref<SceneObject> thumb;
    co_await Wait::Until([&] { return !popup || bool(thumb = popup->TutorialForTicket()); });
    if (!thumb) co_return;
    Ref<TutorialUITarget> target = thumb->GetComponent<TutorialUITarget>();
    if (!target) target = thumb->AddComponent<TutorialUITarget>();
    // Shown, not pressed: a tap anywhere goes on.
    target->IsRaycastLocationValid = false;
    target->SetupKey(TutorialTargetType::region_level);
    co_await Wait::NextFrame();
  }

 private:
  static constexpr int TicketLevel = 6;
};

/// Leaves the kitchen half of a lobby lesson for the next level: unfinished, and named where the kitchen looks.
void ArmKitchenHalf(std::string_view kitchenHalf) {
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  // Without a record the kitchen could never take it up, and each start would teach the lobby half again.
  if (!Controller_Defs::Instance()->FindTutorialInfo(kitchenHalf)) return;
  tutorials.ResetTutorial(kitchenHalf);
  if (const std::shared_ptr<UserData>& user = UserData::Instance()) {
    user->LastPlayTutorialInfo.Set(std::string(kitchenHalf), 0);
    if (UserProfileSaveController* saver = UserProfileSaveController::Instance()) saver->Save(true);
  }
}

/// The super combo's lobby half: its kitchen half comes with the next level.
class TutorialBoosterFreezeKit final : public ITutorialKit {
 public:
  void Start() override { TutorialHelper::OpenRegionalOnActiveLevel(); }
  void Finish() override { ArmKitchenHalf(TutorialNames::KitchenSuperCombo); }
  Task<> HandleStepChange(State_Tutorial_Step, int) override { co_return; }
};

/// The freeze's lobby half: its kitchen half comes with the next level.
class TutorialBoosterSugarKit final : public ITutorialKit {
 public:
  void Finish() override { ArmKitchenHalf(TutorialNames::BoosterSugarBattle); }
  Task<> HandleStepChange(State_Tutorial_Step, int) override { co_return; }
};

/// The cupcake oven's first batch: the oven, its Collect, the box that the cupcakes went to, then the next level,
/// where the kitchen half shows what a cupcake is for.
class TutorialGiftKit final : public ITutorialKit {
 public:
  void Start() override { TutorialHelper::OpenRegionalOnActiveLevel(); }
  void Finish() override { ArmKitchenHalf(TutorialNames::GiftBattle); }

  // A box already full takes nothing from the batch: the lesson says so rather than promise a collect.
  std::string StepTerm(int step, std::string_view configured) const override {
    if (step == 1 && Controller_Factory::Instance()->IsFull()) return std::string(configured) + "_full";
    return std::string(configured);
  }

  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    switch (step) {
      case 0: co_await Wait::Seconds(0.2f); break;
      case 1: {
        // Collect shows the batch in the reward popup; the close button behind it comes after.
        *_rewardPopupClosed = false;
        CookRewardPopup::HideAction() = [closed = _rewardPopupClosed] { *closed = true; };
        co_await Wait::Seconds(0.1f);
        break;
      }
      case 2: {
        EventManager::Fire(Tutorial_Pasuse{});
        // A box too full for the batch asks first and may show no reward at all: the lesson must not wait for it.
        co_await Wait::Until([closed = _rewardPopupClosed] {
          return *closed || !UIViewController::CheckView<BasePopup>(ViewDB::CookReward);
        });
        co_await Wait::Seconds(0.1f);
        break;
      }
      default: break;
    }
  }

 private:
  // Shared with the popup's close callback, which may outlive the kit.
  std::shared_ptr<bool> _rewardPopupClosed = std::make_shared<bool>(true);
};

/// After the chest lesson, the next reward that the player closes asks whether they like the game.
Task<> AskForRatingAfterNextReward() {
  if (co_await UIViewController::Instance()->WaitUntilHideForce(ViewDB::CookReward).SuppressCancellation()) co_return;
  UIViewController::ShowViewWith(ViewDB::InduceRating, {});
}

/// The first chest tickets, shown in the reward popup, and then the chests themselves. Each showing of the step
/// grants them again.
class TutorialChestKit final : public ITutorialKit {
 public:
  /// Where the chests give no bronze target to fill.
  static constexpr float BronzeTickets = 200;

  /// Enough to fill the bronze chest once: our chests open at a few tickets, so a fixed two hundred would open
  /// dozens of them.
  static float LessonTickets() {
    const auto& chests = Controller_Chests::Instance();
    const int target = chests ? chests->GetMaxCount(ChestName::Bronze) : 0;
    return target > 0 ? static_cast<float>(target) : BronzeTickets;
  }

  void Finish() override {
    if (UIViewController::Instance()) AskForRatingAfterNextReward().Forget();
  }

  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    // The display runs a step's kit again when its target goes, as when the chests popup is closed under the
    // step: that brings the chests back, but grants nothing twice. Coming back to the step from another does.
    if (step != 2) {
      _granted = false;
      co_return;
    }
    if (std::exchange(_granted, true)) {
      UIViewController::ShowView(ViewDB::Chests);
      co_return;
    }
    *_rewardPopupClosed = false;
    RewardInfo reward;
    reward.ChestsTickets.Set(ChestName::Bronze, LessonTickets());
    Controller_Progress::Instance()->ApplyReward(reward, 0, "TutorialChest");
    if (const auto popup = UIViewController::GetView<ChestsPopup>(ViewDB::Chests, false)) popup->SetupItems();
    CookRewardPopup::HideAction() = [closed = _rewardPopupClosed] { *closed = true; };
    UIViewController::ShowView(ViewDB::CookReward, reward.GetIRewardComponents());
    EventManager::Fire(Tutorial_Pasuse{});
    // A reward popup that never came would hold the lesson for good.
    co_await Wait::Until([closed = _rewardPopupClosed] {
      return *closed || !UIViewController::CheckView<BasePopup>(ViewDB::CookReward);
    });
    co_await Wait::Seconds(0.1f);
    UIViewController::ShowView(ViewDB::Chests);
  }

 private:
  // Shared with the popup's close callback, which may outlive the kit.
  std::shared_ptr<bool> _rewardPopupClosed = std::make_shared<bool>(true);
  bool _granted = false;
};

/// The profile's lesson waits for the level-up bar to come and go, so that it speaks over a quiet lobby.
class TutorialProfileKit final : public ITutorialKit {
 public:
  Task<> HandleStepChange(State_Tutorial_Step, int step) override {
    if (step != 0) co_return;
    const CancellationToken token = SceneGame::CancellationToken();
    const auto shown = [] {
      const Ref<UIEventHandleManage> hub = UIEventHandleManage::Instance();
      return hub && hub->ProgressLevelUp && hub->ProgressLevelUp->IsActiveAndEnabled();
    };
    // The level-up opens in the same frame as the lesson. A lesson taken up again after a restart has no bar
    // coming, and waiting for one would hold the lobby for good.
    if (co_await Wait::NextFrame(token).SuppressCancellation()) co_return;
    const Ref<UIEventHandleManage> hub = UIEventHandleManage::Instance();
    if (!shown() && !(hub && hub->ProgressLevelUp && hub->ProgressLevelUp->IsComing())) co_return;
    // A lobby that closes meanwhile ends the wait quietly.
    if (co_await Wait::Until(shown, token).SuppressCancellation()) co_return;
    co_await Wait::Until([shown] { return !shown(); }, token).SuppressCancellation();
  }
};

REGISTER_TUTORIAL_KIT(TutorialNames::FixTask, TutorialFixTaskKit);
REGISTER_TUTORIAL_KIT(TutorialNames::Chest, TutorialChestKit);
REGISTER_TUTORIAL_KIT(TutorialNames::Profile, TutorialProfileKit);
REGISTER_TUTORIAL_KIT(TutorialNames::Gift, TutorialGiftKit);
REGISTER_TUTORIAL_KIT(TutorialNames::Ticket, TutorialTicketKit);
REGISTER_TUTORIAL_KIT(TutorialNames::BoosterFreeze, TutorialBoosterFreezeKit);
REGISTER_TUTORIAL_KIT(TutorialNames::BoosterSugar, TutorialBoosterSugarKit);
REGISTER_TUTORIAL_KIT(TutorialNames::ShopUpgrade, TutorialShopUpgradeKit);

}  // namespace
