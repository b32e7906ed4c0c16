/*
 * Opens the lobby through the LobbyTest fixture and checks what composition leaves behind:
 * resolved instances, announcements, memory given back and the player's name. The later tests open
 * no lobby; they build a bare container and run one installer on it, or read off the order in
 * which its slots start. Where a device, a session or a server answer matters, it is prepared
 * first, because OpenLobby does the work under test.
 */
#include "backend/environment.h"
#include "backend/nakama/nakama_session_api.h"
#include "base/message_broker.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/profile_records.h"
#include "composition/game_installer.h"
#include "engine/scene/scenes.h"
#include "events/lobby_events.h"
#include "lobby/sound/game_sound_controller.h"
#include "platform/device.h"
#include "support/fake_device.h"
#include "support/lobby_test.h"

namespace {

class CompositionTest : public LobbyTest {};

TEST_F(CompositionTest, BindsTheStoredProfileAndTheControllers) {
  std::vector<std::string> announced;
  // Subscribed before OpenLobby, since the announcements come while the lobby opens and a later
  // listener would miss them.
  auto listening = MessageBroker::Receive<ManagerInitialized>().Subscribe(
      [&](const ManagerInitialized& message) { announced.push_back(message.Key); });
  OpenLobby(R"({"Gold": 7})");

  EXPECT_EQ(Resolve<UserData>(), UserData::Instance());
  EXPECT_EQ(User().Gold.Value(), 7);
  EXPECT_EQ(Resolve<GameSoundController>(), GameSoundController::Instance());
  // The spots' quests announce themselves too, for the code that waits for them.
  EXPECT_EQ(announced, (std::vector<std::string>{"All", "CustomQuestController"}));
  // The handler holds a reference to the local list, so the subscription must end before the list
  // goes out of scope.
  listening.Dispose();
}

TEST_F(CompositionTest, EachCompositionGivesFreedMemoryBackOnceItsFirstFrameHasRun) {
  MemoryCountingDevice& phone = InstallDevice<MemoryCountingDevice>();
  OpenLobby("");
  const int afterFirst = phone.Returned;
  EXPECT_GE(afterFirst, 1);
  OpenLobby("");
  EXPECT_GT(phone.Returned, afterFirst) << "again after a kitchen";
}

// A player without a name is given the first default name that the server accepts; a named player is asked nothing.
TEST_F(CompositionTest, ANamelessPlayerIsGivenADefaultNameAndANamedOneKeepsTheirs) {
  Await(NakamaSessionApi::Instance().Authenticate());
  OpenLobby("{}");
  RunFrames(30);
  EXPECT_EQ(_http.Count("check_user_name"), 1);
  EXPECT_TRUE(User().ProfileData->NickName.Value().starts_with("Player")) << User().ProfileData->NickName.Value();
  EXPECT_EQ(User().ProfileData->nickNameChangeCount.Value(), 1);

  OpenLobby(R"({"ProfileData": {"NickName": "Mira"}})");
  RunFrames(30);
  // The count runs over the whole test, so still 1 means that Mira's lobby sent no request.
  EXPECT_EQ(_http.Count("check_user_name"), 1);
  EXPECT_EQ(User().ProfileData->NickName.Value(), "Mira");
}

// Names the server refuses are tried three times in all; the player then stays nameless until the next lobby.
TEST_F(CompositionTest, ADefaultNameIsAskedForThreeTimesAtMost) {
  Await(NakamaSessionApi::Instance().Authenticate());
  _http.Answer("/rpc/check_user_name", {200, R"({"payload":"{\"status_code\":0}"})"});
  OpenLobby("{}");
  RunFrames(30);
  EXPECT_EQ(_http.Count("check_user_name"), 3);
  EXPECT_EQ(User().ProfileData->NickName.Value(), "");
  TakeErrors();
}

// Only the board editor's own scene, which no boot precedes, switches the boards to editing.
TEST_F(CompositionTest, TheBoardEditorsInstallerActsInItsOwnSceneAlone) {
  const Ref<Container> container = Container::Create();
  for (const char* scene : {"GameScene", "BoardEditor"}) {
    Scenes::OpenEmpty(scene);
    Spawn("<Object name='Editor'><BoardEditorInstaller/></Object>");
    Get<BoardEditorInstaller>("Editor")->InstallBindings(*container);
    EXPECT_EQ(GlobalVars::BoardEditor(), std::string_view(scene) == "BoardEditor") << scene;
  }
  // The flag is global and would outlive this test, leaving the boards in editing mode for the
  // next one.
  GlobalVars::SetBoardEditor(false);
}

// Each slot yields its own type, so one container can bind several side by side. The vector is
// borrowed and must outlive the container's start.
template <LobbySlot Slot>
struct Starter final : Service, IInitializable {
  explicit Starter(std::vector<LobbySlot>* started) : started(started) {}
  void Initialize() override { started->push_back(Slot); }
  std::vector<LobbySlot>* started;
};

// The fold binds in argument order, so a different order in the result comes from the slots given
// to Shape.
template <LobbySlot... Slots>
std::vector<LobbySlot> StartOrder() {
  std::vector<LobbySlot> started;
  const Ref<Container> container = Container::Create();
  (ControllerInstaller::Shape(container->Bind<Starter<Slots>>(&started), Slots), ...);
  container->AdoptLifecycle();
  container->Start();
  container->Dispose();
  return started;
}

TEST_F(CompositionTest, ScreenReportsStartFirstAndRewardLinksLast) {
  using enum LobbySlot;
  // Five slots are bound but four are expected: LocalNotificationController is shaped not to start
  // with the rest.
  EXPECT_EQ((StartOrder<QuestController, LocalNotificationController, AppEventScreenController,
                        DeepLinkRewardController, VelkasController>()),
            (std::vector{AppEventScreenController, QuestController, VelkasController, DeepLinkRewardController}));
}

}  // namespace
