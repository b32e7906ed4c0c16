#include "lobby/guide/guide_hand_click.h"

#include "base/message_broker.h"
#include "engine/scene/scene_object.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "support/lobby_test.h"

namespace {

using GuideHandTest = LobbyTest;

// The board's button gets its hand after an opening dialogue, once per lobby; the hand goes with the next view.
TEST_F(GuideHandTest, AnOpeningDialoguePointsAtTheBoardUntilAViewOpens) {
  OpenGameScene();
  RunSeconds(1);
  MessageBroker::Publish(DialogueFinish{10101});
  RunFrames(3);
  EXPECT_FALSE(GuideHandClick::IsShow());

  MessageBroker::Publish(DialogueFinish{101});
  RunFrames(3);
  ASSERT_TRUE(GuideHandClick::IsShow());
  EXPECT_TRUE(Get("GuideHandClick/Hand")->IsActiveInHierarchy());

  UIViewController::ShowView(ViewDB::Quest);
  RunFrames(3);
  EXPECT_FALSE(GuideHandClick::IsShow());
  UIViewController::Instance()->HideAll();
  RunFrames(3);

  // Each step hints once.
  MessageBroker::Publish(DialogueFinish{101});
  RunFrames(3);
  EXPECT_FALSE(GuideHandClick::IsShow());
  MessageBroker::Publish(DialogueFinish{201});
  RunFrames(3);
  EXPECT_TRUE(GuideHandClick::IsShow());
}

// A hidden target takes its hand with it.
TEST_F(GuideHandTest, TheHandGoesWhenItsTargetHides) {
  OpenGameScene();
  RunSeconds(1);
  const Ref<SceneObject> button = Get("QuestButton");
  GuideHandClick::Spawn(&button->GetTransform(), "mine");
  RunFrames(2);
  EXPECT_EQ(GuideHandClick::ShowId(), "mine");
  button->SetActive(false);
  RunFrames(2);
  EXPECT_FALSE(GuideHandClick::IsShow());
  EXPECT_EQ(GuideHandClick::ShowId(), "");
}

}  // namespace
