#include <gmock/gmock.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "base/json.h"
#include "base/random.h"
#include "boot/profile/user_data.h"
#include "cooking/state/core/configs.h"
#include "engine/audio/audio.h"
#include "engine/content/content_files.h"
#include "engine/content/resources.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/context/project_context.h"
#include "lobby/characters/map_character_pos.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/map/map_controller.h"
#include "lobby/map/placeable_child_facade.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/story/character_manager.h"
#include "lobby/story/characters/ai_char_model_spawner.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/story/characters/character_model.h"
#include "lobby/story/characters/expressions.h"
#include "lobby/story/characters/play_sound_by_animation.h"
#include "lobby/story/traffic/layer_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "utils/lobby/app_spatial_utils.h"

#include "lobby/sound/game_sound_controller.h"
#include "support/engine_test.h"
#include "support/lobby_test.h"

namespace {

class CharacterTest : public EngineTest {
 protected:
  Ref<AICharacterFacade> Character(const std::string& key) {
    const auto character = Instantiate(Resources::Get<AICharacterFacade>("SceneGame/GamePools/AICharacter"));
    auto loading = character->LoadModelAsync(key);
    RunFrames(2);
    EXPECT_TRUE(loading.Result());
    return character;
  }
  /// Seconds until the character stands still again.
  static double Walk(const Ref<AICharacterFacade>& character, Vector3 to, bool isWalk) {
    int frames = 0;
    character->MoveTo(to, isWalk, {}).Forget();
    while (character->CheckMoving() && frames < 1000) {
      RunFrames(1);
      ++frames;
    }
    return frames / 60.0;
  }
};

// Every face a line of the story names is drawn for its speaker, so that no line falls back to the idle portrait.
TEST_F(CharacterTest, EveryExpressionTheDialoguesNameHasItsPortrait) {
  std::map<std::string, std::string> illust;
  for (const auto& row : ParseJson(ContentFiles::Read("tables/Character.json"))) {
    illust[row["Key"].get<std::string>()] = row["Illust"].get<std::string>();
  }
  std::set<std::string> portraits;
  for (const auto& line : ParseJson(ContentFiles::Read("tables/Dialogue.json"))) {
    const std::string key = line["Key"].get<std::string>();
    const auto type = ParseDialogueExpression(line["Expression"].get<std::string>());
    ASSERT_TRUE(type) << key;
    ASSERT_TRUE(illust.contains(line["Actor"].get<std::string>())) << key;
    const std::string name =
        illust[line["Actor"].get<std::string>()] + "_" + std::to_string(static_cast<int>(*type) + 1);
    if (portraits.insert(name).second) {
      EXPECT_TRUE(AtlasConfig::Instance().GetSprite(AtlasType::AtlasLobby, name)) << name << " for " << key;
    }
  }
  EXPECT_GE(portraits.size(), 20u) << "the story speaks with many faces";
}

TEST_F(CharacterTest, WalkingAndRunningTakeTheirTimeForTheDistance) {
  const auto character = Character("Maggie");
  EXPECT_NEAR(Walk(character, {3, 0, 0}, true), 3 / 0.7, 0.05);
  EXPECT_NEAR(Walk(character, {0, 0, 0}, false), 3 / 2.8, 0.05);
  EXPECT_EQ(character->GetTransform().Position(), Vector3(0, 0, 0));
}

TEST_F(CharacterTest, QueuedPointsAreWalkedAfterTheMoveAndItsCallbackRunsOnce) {
  const auto character = Character("Maggie");
  int completed = 0;
  character->MoveTo({1, 0, 0}, false, {character, [&completed] { ++completed; }}).Forget();
  character->AddMovePosQueue({1, 1, 0});
  character->AddMovePosQueue({0, 1, 0});
  // Queued points are walked, not run: 1/2.8 + 2/0.7 seconds.
  RunSeconds(3.3);
  EXPECT_EQ(character->GetTransform().Position(), Vector3(0, 1, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(character->CheckMoving());
}

// A move cut short by a newer one reports its end there, but the character walks on until the newer one is done.
TEST_F(CharacterTest, AMoveCutShortEndsWithoutStoppingTheNewerOne) {
  const auto character = Character("Maggie");
  int first = 0, second = 0;
  character->MoveTo({3, 0, 0}, false, {character, [&first] { ++first; }}).Forget();
  RunSeconds(0.2);
  character->MoveTo({-3, 0, 0}, false, {character, [&second] { ++second; }}).Forget();
  RunFrames(2);
  EXPECT_EQ(first, 1);
  EXPECT_TRUE(character->CheckMoving()) << "the newer move goes on";
  RunSeconds(3);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(character->CheckMoving());
  EXPECT_EQ(character->GetTransform().Position(), Vector3(-3, 0, 0));
}

TEST_F(CharacterTest, AMoveToWhereItStandsCompletesAtOnce) {
  const auto character = Character("Maggie");
  int completed = 0;
  character->MoveTo(character->GetTransform().Position(), true, {character, [&completed] { ++completed; }}).Forget();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(character->CheckMoving());
}

// Standing still, a character gestures five seconds after it arrives, then seven seconds after each gesture.
TEST_F(CharacterTest, AnIdleCharacterGesturesFiveSecondsAfterArrivingThenEverySeven) {
  const auto character = Character("Maggie");
  AICharAnimationController& controller = *character->GetAnimationController();
  // The watering can is no idle gesture, so it marks when the next one comes.
  const auto gesturedAfter = [&](double quiet, double more) {
    controller.TriggerWaterPot();
    RunSeconds(quiet);
    const bool early = controller.LastTrigger() != "WaterPot";
    RunSeconds(more);
    return !early && controller.LastTrigger() != "WaterPot";
  };
  character->MoveTo(character->GetTransform().Position(), true, {}).Forget();
  EXPECT_TRUE(gesturedAfter(4.8, 0.4)) << "five seconds after arriving";
  EXPECT_TRUE(gesturedAfter(6.7, 0.5)) << "seven after a gesture";
}

// The pictures look right: a character turns left only for a way that leads left (straight down is 270 degrees, not
// left). A model in the round turns its holder to face the way as well.
TEST_F(CharacterTest, ACharacterFacesTheWayItIsSent) {
  const auto character = Character("Maggie");
  const auto& body = character->GetCharacterModel()->Body();
  ASSERT_TRUE(body);
  const Vector3 at = character->GetTransform().Position();
  const struct {
    Vector3 to;
    bool left;
  } cases[] = {{{-1, 0, 0}, true}, {{0, -1, 0}, false},
               {{-1, 1, 0}, true}, {{-1, -1, 0}, true},  // below and to the left: an angle past 180, not a negative one
               {{1, 0, 0}, false}, {{0, 1, 0}, false}};
  for (const auto& c : cases) {
    character->RotateTo(at + c.to);
    EXPECT_EQ(body->LocalScale().x < 0, c.left) << c.to.x << "," << c.to.y;
  }
  const auto& holder = character->GetCharacterModel()->GetTransform().Parent();
  ASSERT_TRUE(holder);
  EXPECT_LT(Distance(holder->Angles(), Vector3()), 0.01f);  // a flat model is left alone
  character->GetCharacterModel()->is3DModel = true;
  character->RotateTo(at + Vector3(0, 2, 0));
  EXPECT_LT(Distance(holder->Angles(), AppUtils::LookAt3DtoYAxis({0, 1, 0}, 60)), 0.01f);
}

// Who may stand at a place, and what each plays on arriving there: none, not an empty list, for one with nothing.
TEST_F(CharacterTest, APlaceAllowsItsListedCharactersOnceItsTasksAreDone) {
  const auto open = Spawn(R"(<Object name="Open"><MapCharacterPos/></Object>)")->GetComponent<MapCharacterPos>();
  EXPECT_TRUE(open->IsCharPos("Juno"));
  EXPECT_FALSE(open->GetExpressions("Juno"));
  const auto listed = Spawn(R"(
    <Object name="Listed"><MapCharacterPos targetCharacterList="Theo Brown"><CharacterDoAnims>
      <Item CharacterKey="Theo" TriggerKey="POSITIVE"/><Item CharacterKey="Brown" TriggerKey="SHOCK"/>
      <Item CharacterKey="Theo" TriggerKey="IDLE2"/></CharacterDoAnims></MapCharacterPos></Object>)")
                          ->GetComponent<MapCharacterPos>();
  EXPECT_TRUE(listed->IsCharPos("Theo"));
  EXPECT_FALSE(listed->IsCharPos("Juno"));
  EXPECT_EQ(listed->GetExpressions("Theo"),
            (std::vector<DialogueExpressionType>{DialogueExpressionType::POSITIVE, DialogueExpressionType::IDLE2}));
  EXPECT_FALSE(listed->GetExpressions("Juno"));
  // Without a profile no task counts as done.
  const auto locked = Spawn(R"(<Object name="Locked"><MapCharacterPos _needToCompleteQuests="1010"/></Object>)")
                          ->GetComponent<MapCharacterPos>();
  EXPECT_FALSE(locked->IsCharPos("Theo"));
}

TEST_F(CharacterTest, ExpressionsPlayTheirGestures) {
  const auto character = Character("Maggie");
  const std::pair<DialogueExpressionType, std::string> cases[] = {
      {DialogueExpressionType::IDLE, "Talk_A"},
      {DialogueExpressionType::SHOCK, "Surprise_A"},
      {DialogueExpressionType::HALLOWEEN_SHOCK, "Negative"},
      {DialogueExpressionType::POSITIVE2, "Jumping"},
  };
  for (const auto& [expression, trigger] : cases) {
    character->DoAnimation(expression);
    EXPECT_EQ(character->GetAnimationController()->LastTrigger(), trigger) << EnumName(expression);
  }
  for (const auto silent : {DialogueExpressionType::SURPRISE, DialogueExpressionType::SPRING_SHOCK,
                            DialogueExpressionType::DRESSED_ANGRY}) {
    character->DoAnimation(DialogueExpressionType::IDLE);
    character->DoAnimation(silent);
    EXPECT_EQ(character->GetAnimationController()->LastTrigger(), "Talk_A") << EnumName(silent);
  }
  for (const auto& [gesture, trigger] : {std::pair{AnimationTriggerType::Worry, "Negative"},
                                         {AnimationTriggerType::Clap, "Positive"},
                                         {AnimationTriggerType::Afraid, "Afraid"}}) {
    character->DoAnimation(gesture);
    EXPECT_EQ(character->GetAnimationController()->LastTrigger(), trigger) << EnumName(gesture);
  }
}

// A model in the round stands further from the camera in its holder; a flat one at the holder itself.
TEST_F(CharacterTest, AModelInTheRoundStandsBackInItsHolder) {
  AddFile("SceneGame/Character/Globe.xml", R"(<Object name="Globe">
    <AICharModelFacade Body="@Body" spriteRenderers="@Body:SpriteRenderer" is3DModel="true"/>
    <Object name="Body"><SpriteRenderer Sprite="story/maggie_walk"/></Object></Object>)");
  const auto globe = Character("Globe");
  EXPECT_TRUE(globe->Is3DModel());
  EXPECT_EQ(globe->GetTransform().Find("Model")->LocalPosition(), Vector3(0, 0, 100));
  EXPECT_EQ(Character("Maggie")->GetTransform().Find("Model")->LocalPosition(), Vector3());
}

// An expression without a gesture still puts the next idle gesture seven seconds off.
TEST_F(CharacterTest, ASilentExpressionPutsTheNextIdleGestureSevenSecondsOff) {
  const auto character = Character("Maggie");
  AICharAnimationController& controller = *character->GetAnimationController();
  character->MoveTo(character->GetTransform().Position(), true, {}).Forget();
  RunSeconds(3);
  character->DoAnimation(DialogueExpressionType::SURPRISE);
  controller.TriggerWaterPot();
  RunSeconds(3);
  EXPECT_EQ(controller.LastTrigger(), "WaterPot") << "the five seconds from arriving no longer count";
  RunSeconds(4.5);
  EXPECT_NE(controller.LastTrigger(), "WaterPot");
}

// A teleport drops the points still queued: the character stays where it was put. Its model fades out and in.
TEST_F(CharacterTest, ATeleportDropsTheQueuedPointsAndTheModelFadesEachWay) {
  const auto character = Character("Maggie");
  character->MoveTo({3, 0, 0}, false, {}).Forget();
  character->AddMovePosQueue({0, 3, 0});
  RunSeconds(0.2);
  character->TeleportTo({-2, 0, 0});
  RunSeconds(6);
  EXPECT_EQ(character->GetTransform().Position(), Vector3(-2, 0, 0));
  EXPECT_FALSE(character->CheckMoving());

  const auto alpha = [] { return Get<SpriteRenderer>("Maggie/Body")->Alpha(); };
  character->SetFadeForce(false);
  EXPECT_EQ(alpha(), 0);
  character->SetFadeForce(true);
  EXPECT_EQ(alpha(), 1);
  character->StartFade(true, 0.5f, {}).Forget();
  RunSeconds(1);
  EXPECT_EQ(alpha(), 0) << "on is a fade out";
  character->StartFade(false, 0.5f, {}).Forget();
  RunSeconds(1);
  EXPECT_EQ(alpha(), 1);
}

TEST_F(CharacterTest, GesturesInQuickSuccessionLeaveTheBodyAtItsRestPose) {
  const auto character = Character("Maggie");
  const auto& body = character->GetCharacterModel()->Body();
  ASSERT_TRUE(body);
  const Vector3 rest = body->LocalScale();
  for (int i = 0; i < 12; ++i) {
    character->DoAnimation(DialogueExpressionType::POSITIVE2);
    RunSeconds(0.07);
  }
  RunSeconds(1);
  EXPECT_LT(Distance(body->LocalScale(), rest), 0.001f);
}

TEST_F(CharacterTest, TheCatKeepsItsGesturesInAnyCoat) {
  const auto character = Character("Brown");
  auto loading = character->LoadModelAsync("Maggie");
  RunFrames(2);
  ASSERT_TRUE(loading.Result());
  character->DoAnimation(DialogueExpressionType::IDLE);
  EXPECT_EQ(character->GetAnimationController()->LastTrigger(), "Stretch");
}

// Out of the pool, a character that was the cat and is now someone else no longer moves as a cat.
TEST_F(CharacterTest, ACharacterHandedToAnotherAfterItsDespawnTakesItsGestures) {
  const auto character = Character("Brown");
  character->OnDespawn();
  auto loading = character->LoadModelAsync("Maggie");
  RunFrames(2);
  ASSERT_TRUE(loading.Result());
  character->DoAnimation(DialogueExpressionType::IDLE);
  EXPECT_EQ(character->GetAnimationController()->LastTrigger(), "Talk_A");
}

TEST_F(CharacterTest, AForcedMoveLeavesTheWalkAloneAndTheRandomFormPlaysEveryCandidate) {
  const auto character = Character("Maggie");
  character->DoAnimation(DialogueExpressionType::IDLE);
  int completed = 0;
  character->MoveToForce({2, 0, 0}, false, false, {character, [&completed] { ++completed; }}).Forget();
  EXPECT_TRUE(character->CheckMoving());
  RunSeconds(1);
  EXPECT_EQ(character->GetTransform().Position(), Vector3(2, 0, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(character->CheckMoving());
  EXPECT_EQ(character->GetAnimationController()->LastTrigger(), "Talk_A") << "no walk was started";
  character->MoveTo({0, 0, 0}, false, {}).Forget();
  EXPECT_EQ(character->GetAnimationController()->LastTrigger(), "TriggerWalk");

  std::set<std::string> played;
  for (int i = 0; i < 60; ++i) {
    character->DoAnimation(AnimationTriggerType::Clap, {AnimationTriggerType::Jumping, AnimationTriggerType::LookAround,
                                                        AnimationTriggerType::Stretch});
    played.insert(character->GetAnimationController()->LastTrigger());
  }
  EXPECT_EQ(played, (std::set<std::string>{"Positive", "Jumping", "LookAround", "Stretch"}));
}

TEST_F(CharacterTest, ACostumeChangeDressesUpThenComesOutInTheNewModel) {
  const auto character = Character("Maggie");
  const Ref<AICharModelFacade> before = character->GetCharacterModel();
  auto change = character->StartMetamorphosis("Brown");
  EXPECT_EQ(character->GetAnimationController()->LastTrigger(), "DressUp");
  RunSeconds(0.3);
  EXPECT_EQ(character->GetCharacterModel(), before) << "still dressing";
  RunSeconds(1.2);
  EXPECT_TRUE(change.IsCompleted());
  EXPECT_EQ(character->Key(), "Brown");
  EXPECT_EQ(character->GetAnimationController()->LastTrigger(), "DressUpEquip");
  EXPECT_FALSE(before);
}

TEST_F(CharacterTest, AModelKeepsItsOwnScaleUnderAScaledCharacterAndADressUpEventRunsWhatWaitsOnce) {
  const auto spawner =
      Spawn(R"(<Object name="Spawner" scale="2"><AICharModelSpawner/></Object>)")->GetComponent<AICharModelSpawner>();
  int failed = 0;
  const Action<> onFail = [&failed] { ++failed; };
  const auto none = spawner->LoadAsyncCharacterModelAsync("", nullptr, onFail);
  const auto nobody = spawner->LoadAsyncCharacterModelAsync("Nobody", nullptr, onFail);
  const auto maggie = spawner->LoadAsyncCharacterModelAsync("Maggie", nullptr, onFail);
  RunFrames(2);
  EXPECT_FALSE(none.Result());
  EXPECT_FALSE(nobody.Result());
  EXPECT_EQ(failed, 1) << "a key without a model fails; an empty one is no failure";
  const Ref<SceneObject> model = maggie.Result();
  ASSERT_TRUE(model);
  EXPECT_EQ(model->Name(), "Maggie");
  EXPECT_EQ(model->GetTransform().WorldScale(), Vector3(1, 1, 1));
  EXPECT_EQ(model->GetTransform().LocalPosition(), Vector3());
  EXPECT_EQ(Get("Maggie/Body")->Layer(), LayerController::ModelLayer());

  const auto facade = model->GetComponent<AICharModelFacade>();
  int dressed = 0;
  for (int i = 0; i < 2; ++i)
    facade->SetAnimationEvent(AICharModelFacade::AnimationEvent::OnDressUpEnd, [&] { ++dressed; });
  facade->OnDressUpEquipEnd();
  EXPECT_EQ(dressed, 0);
  facade->OnDressUpEnd();
  facade->OnDressUpEnd();
  EXPECT_EQ(dressed, 2);
}

TEST_F(CharacterTest, SmallDevicesKeepOnlyTheCat) {
  for (const auto& [memory, kept] : {std::pair{2047, 1u}, std::pair{2048, 3u}}) {
    std::vector<std::string> list{"Brown", "Theo", "Juno"};
    CharacterManager::RemoveCharactersLowMemory(list, memory);
    EXPECT_EQ(list.size(), kept) << memory;
  }
}

TEST_F(CharacterTest, AFadeInterruptedByAnotherNeverCompletes) {
  const auto character = Character("Maggie");
  int completed = 0;
  character->GetCharacterModel()->StartFade(1, 0, 1, {character, [&completed] { ++completed; }}).Forget();
  RunSeconds(0.5);
  character->GetCharacterModel()->StartFade(0, 1, 0.5f, {}).Forget();
  RunSeconds(1);
  EXPECT_EQ(completed, 0);
}

}  // namespace

namespace {

class CharacterPlacementTest : public LobbyTest {
 protected:
  // A fresh lobby after its first two seconds, and its main character (none if the lobby has no manager).
  Ref<AICharacterFacade> SettledMainCharacter() {
    OpenGameScene();
    RunSeconds(2);
    const auto manager = CharacterManager::Instance();
    return manager ? manager->GetMainChar() : nullptr;
  }
};

TEST_F(CharacterPlacementTest, TheLobbyPlacesEachCharacterWhoseTasksAreDoneAtAPlaceOfItsOwn) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Quest": {"Completed": [1010, 1020, 1030], "Opened": [1040]}})");
  RunSeconds(6);
  const auto& characters = CharacterManager::Instance()->GetCharacters();
  ASSERT_TRUE(characters.Contains("Maggie"));
  ASSERT_TRUE(characters.Contains("Theo"));
  EXPECT_FALSE(characters.Contains("Juno"));  // her task is still ahead
  std::set<const MapCharacterPos*> places;
  for (const auto& place : CharacterManager::Instance()->GetCharacterPosList()) places.insert(place.Get());
  EXPECT_EQ(places.size(), CharacterManager::Instance()->GetCharacterPosList().size());
  EXPECT_NE(characters.At("Maggie")->GetTransform().Position(), characters.At("Theo")->GetTransform().Position());
}

// Map objects please the main character, except the sweepings that she clears with her broom.
TEST_F(CharacterPlacementTest, AMapObjectThatComesOrGoesPleasesTheMainCharacter) {
  OpenGameScene();
  RunSeconds(2);
  const auto maggie = CharacterManager::Instance()->GetMainChar();
  ASSERT_TRUE(maggie);
  const auto object = Spawn(R"(
    <Object name="Crate"><SpriteRenderer Sprite="lobby_map/props/star"/>
      <MapObjEffectFacade><placeableChildContainer placeableItemType="Grass"/></MapObjEffectFacade>
    </Object>)")
                          ->GetComponent<MapObjEffectFacade>();
  for (int i = 0; i < 8; ++i) {
    object->StartAppear(i % 2 == 0);
    EXPECT_EQ(maggie->GetAnimationController()->LastTrigger(), "Positive") << i;
  }
  object->placeableChildContainer.placeableItemType = PlaceableItemType::Dust;
  object->StartAppear(false);
  EXPECT_EQ(maggie->GetAnimationController()->LastTrigger(), "Broom");
}

// A place that names tasks waits for every one of them.
TEST_F(CharacterPlacementTest, APlaceWaitsForAllItsTasks) {
  OpenLobby(R"({"Quest": {"Completed": [1010, 1030]}})");
  RunFrames(2);
  ASSERT_TRUE(UserData::Instance());
  const std::pair<const char*, bool> cases[] = {{"1010", true}, {"1010 1030", true}, {"1010 1020", false}};
  for (const auto& [quests, open] : cases) {
    const auto place =
        Spawn(Format(R"(<Object name="Bench"><MapCharacterPos _needToCompleteQuests="{0}"/></Object>)", quests))
            ->GetComponent<MapCharacterPos>();
    EXPECT_EQ(place->IsCharPos("Theo"), open) << quests;
    place->GetObject().Destroy();
  }
}

// A gesture sounds as its model's table says, and only while the model is in view.
// A costume change puts its sparkle on the model's holder and plays its own sound; the testers' one waits for the gate.
TEST_F(CharacterPlacementTest, ACostumeChangeSparklesOnTheModelAndIsHeard) {
  const auto maggie = SettledMainCharacter();
  ASSERT_TRUE(maggie);
  std::vector<std::string> started;
  const ListenerToken listening = Audio::Started().Add([&started](std::string_view id) { started.emplace_back(id); });
  Configs::Current().EnableDebugGUI = false;
  maggie->Test_Metamorphosis("Maggie");
  EXPECT_NE(maggie->GetAnimationController()->LastTrigger(), "DressUp");
  maggie->StartMetamorphosis("Maggie").Forget();
  RunFrames(1);
  Audio::Started().Remove(listening);
  EXPECT_THAT(started, testing::Contains("xu_qunzi_zhuanhuan"));
  const auto pools = UIPoolsManager::Instance();
  ASSERT_TRUE(pools->IsSpawned("FX_Maggie1st_Change"));
  const Ref<Transform> sparkle = pools->GetSpawnedItems("FX_Maggie1st_Change").front();
  EXPECT_EQ(sparkle->Parent()->Parent().Get(), &maggie->GetTransform()) << "under the model's holder";
  EXPECT_EQ(sparkle->LocalPosition(), Vector3());
}

TEST_F(CharacterPlacementTest, GesturesAreHeardOnlyInView) {
  OpenGameScene();
  RunSeconds(2);
  const auto maggie = CharacterManager::Instance()->GetMainChar();
  ASSERT_TRUE(maggie);
  std::vector<std::string> started;
  Audio::Started().Add([&started](std::string_view id) { started.emplace_back(id); });
  maggie->TeleportTo(CameraController::Main()->GetCamera().GetTransform().Position() * Vector3(1, 1, 0));
  RunFrames(3);
  maggie->DoAnimation(AnimationTriggerType::Jumping);
  maggie->DoAnimation(AnimationTriggerType::Stretch);     // silent for her
  maggie->DoAnimation(AnimationTriggerType::Surprise_A);  // whose sound is named without the underscore
  EXPECT_THAT(started, testing::ElementsAre("sangyin_haha", "sangyin_chuanqi"));
  maggie->TeleportTo({500, 500, 0});
  RunFrames(3);
  maggie->DoAnimation(AnimationTriggerType::Jumping);
  EXPECT_THAT(started, testing::SizeIs(2));
}

// A walk's sound stops only while its model is in view; out of view the stop is not heard either.
TEST_F(CharacterPlacementTest, AWalksSoundIsStoppedOnlyInView) {
  OpenGameScene();
  RunSeconds(2);
  const Vector3 centre = CameraController::Main()->GetCamera().GetTransform().Position() * Vector3(1, 1, 0);
  const Ref<SceneObject> model = Spawn(R"(
    <Object name="Walker"><PlaySoundByAnimation><_playSoundDictionary>
        <Item Key="Walk" _Sfx="xu_dengji_xiangshang"/></_playSoundDictionary></PlaySoundByAnimation>
      <SpriteRenderer Sprite="lobby_map/props/star"/></Object>)");
  const auto sounds = model->GetComponent<PlaySoundByAnimation>();
  for (const bool seen : {true, false}) {
    model->GetTransform().SetPosition(centre);
    RunFrames(3);
    sounds->PlaySound("Walk", true);
    ASSERT_TRUE(Audio::IsPlaying("xu_dengji_xiangshang"));
    if (!seen) model->GetTransform().SetPosition({500, 500, 0});
    RunFrames(3);
    sounds->PlaySound("Walk", false);
    EXPECT_EQ(Audio::IsPlaying("xu_dengji_xiangshang"), !seen) << seen;
    Audio::Stop("xu_dengji_xiangshang");
  }
}

// A table entry with a voice speaks it alone, and its stop leaves the voice be.
TEST_F(CharacterPlacementTest, ASoundWithAVoiceSpeaksOnlyTheVoice) {
  OpenGameScene();
  RunSeconds(2);
  const Vector3 centre = CameraController::Main()->GetCamera().GetTransform().Position() * Vector3(1, 1, 0);
  const Ref<SceneObject> model = Spawn(R"(
    <Object name="Speaker"><PlaySoundByAnimation><_playSoundDictionary>
        <Item Key="Positive" _Sfx="xu_dengji_xiangshang" _Voice="sangyin_haha"/></_playSoundDictionary></PlaySoundByAnimation>
      <SpriteRenderer Sprite="lobby_map/props/star"/></Object>)");
  model->GetTransform().SetPosition(centre);
  RunFrames(3);
  std::vector<std::string> started;
  Audio::Started().Add([&started](std::string_view id) { started.emplace_back(id); });
  model->GetComponent<PlaySoundByAnimation>()->TriggerSound("Positive");
  EXPECT_THAT(started, testing::ElementsAre("sangyin_haha"));
  GameSoundController::Instance()->PlaySfx(SFX::xu_dengji_xiangshang);
  ASSERT_TRUE(Audio::IsPlaying("xu_dengji_xiangshang"));
  model->GetComponent<PlaySoundByAnimation>()->PlaySound("Positive", false);
  EXPECT_TRUE(Audio::IsPlaying("sangyin_haha")) << "a voice is never stopped";
  EXPECT_FALSE(Audio::IsPlaying("xu_dengji_xiangshang")) << "the entry's effect is";
  Audio::Stop("sangyin_haha");
}

// A model that the catalogue has still to download is not loaded, and nothing fails; the main character and the cat
// never wait for a download.
TEST_F(CharacterPlacementTest, AModelStillToDownloadIsNotLoadedButTheMainCharacterAndTheCatNeverWait) {
  OpenGameScene();
  RunSeconds(1);
  _http.Answer("catalog.xml",
               {200, Format(R"(<root version="{0}"><bundle name="cast" size="4096" hash="{1}" keys="Theo Maggie Brown"/>
                  </root>)",
                            ProjectContextResolver::Version().ClientVerString(), std::string(32, 'a'))});
  Await(AddressableController::Instance().DownloadResources({}));
  ASSERT_GT(AddressableController::Instance().GetDownloadSize({"Theo"}), 0);
  const auto spawner =
      Spawn(R"(<Object name="Spawner"><AICharModelSpawner/></Object>)")->GetComponent<AICharModelSpawner>();
  int failed = 0;
  const Action<> onFail = [&failed] { ++failed; };
  const auto theo = spawner->LoadAsyncCharacterModelAsync("Theo", nullptr, onFail);
  const auto maggie = spawner->LoadAsyncCharacterModelAsync("Maggie", nullptr, onFail);
  const auto brown = spawner->LoadAsyncCharacterModelAsync("Brown", nullptr, onFail);
  RunFrames(2);
  EXPECT_FALSE(theo.Result());
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(maggie.Result());
  EXPECT_TRUE(brown.Result());
}

// What the lobby's people do on their own is only a look: a seeded game deals the same whether or not they stand about.
TEST_F(CharacterPlacementTest, IdleLooksAndGesturesLeaveTheGamesChanceAlone) {
  const auto maggie = SettledMainCharacter();
  ASSERT_TRUE(maggie);
  const auto manager = CharacterManager::Instance();
  const auto place = Spawn(R"(
    <Object name="Stage"><MapCharacterPos targetCharacterList="Maggie"><CharacterDoAnims>
      <Item CharacterKey="Maggie" TriggerKey="POSITIVE2"/><Item CharacterKey="Maggie" TriggerKey="SHOCK"/>
      <Item CharacterKey="Maggie" TriggerKey="IDLE"/></CharacterDoAnims></MapCharacterPos></Object>)")
                         ->GetComponent<MapCharacterPos>();
  Random::Seed(5);
  const uint64_t untouched = Random::NextBits();
  Random::Seed(5);

  std::set<std::string> looks;
  for (int i = 0; i < 12; ++i) {
    manager->StartCharMove(maggie, place, DialogueExpressionType::IDLE, {}).Forget();
    RunFrames(1);
    looks.insert(maggie->GetAnimationController()->LastTrigger());
  }
  EXPECT_EQ(looks, (std::set<std::string>{"Jumping", "Surprise_A"}));  // the last listed is never drawn

  std::set<std::string> gestures;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    RunFrames(1);
    gestures.insert(maggie->GetAnimationController()->LastTrigger());
  }
  EXPECT_GE(gestures.size(), 3u) << "she gestures every few seconds";
  EXPECT_EQ(Random::NextBits(), untouched);
}

// One object per key however many ask at once; nothing for an empty or unlisted key. A walk along a path reports the
// end of each leg, and a despawned character's place stays taken until it is sent somewhere else.
// A character just placed stays put for two seconds, whatever the camera asks; after them the next check may move it.
TEST_F(CharacterPlacementTest, APlacedCharacterWaitsTwoSecondsBeforeItIsMovedAgain) {
  const auto maggie = SettledMainCharacter();
  ASSERT_TRUE(maggie);
  RunSeconds(3);
  const Ref<SceneObject> spot = SceneObject::Create("FarSpot");
  spot->GetTransform().SetPosition({60, 60, 0});
  const auto place = spot->AddComponent<MapCharacterPos>();
  const auto manager = CharacterManager::Instance();
  manager->StartCharMove(maggie, place, DialogueExpressionType::IDLE, {}).Forget();
  RunFrames(1);
  ASSERT_EQ(maggie->finalPos, place->GetPos());
  Configs::Current().EnableDebugGUI = true;
  RunSeconds(1.9);
  manager->Test_MoveCharacterToNearestCamera();
  RunFrames(2);
  EXPECT_EQ(maggie->finalPos, place->GetPos()) << "still cooling down";
  RunSeconds(0.3);
  manager->Test_MoveCharacterToNearestCamera();
  RunFrames(2);
  Configs::Current().EnableDebugGUI = false;
  EXPECT_NE(maggie->finalPos, place->GetPos()) << "sent back near the camera";
}

// While the cat's cutscene holds the HUD, a camera that came to rest sends nobody anywhere; a second start of the
// manager only rebuilds its list.
TEST_F(CharacterPlacementTest, TheCatsCutsceneAndASecondStartMoveNobody) {
  const auto maggie = SettledMainCharacter();
  ASSERT_TRUE(maggie);
  RunSeconds(3);
  const auto manager = CharacterManager::Instance();
  const Ref<SceneObject> spot = SceneObject::Create("FarSpot");
  spot->GetTransform().SetPosition({60, 60, 0});
  const auto place = spot->AddComponent<MapCharacterPos>();
  manager->StartCharMove(maggie, place, DialogueExpressionType::IDLE, {}).Forget();
  RunSeconds(2.5);
  ASSERT_EQ(maggie->finalPos, place->GetPos());
  const Task<> again = manager->Init();
  EXPECT_TRUE(again.IsCompleted());
  RunFrames(2);
  EXPECT_EQ(maggie->finalPos, place->GetPos()) << "a second start";

  const Ref<Transform> target = CameraController::Main()->GetTarget();
  for (const bool held : {true, false}) {
    target->SetPosition(target->Position() + Vector3(0.1f, 0, 0));
    RunFrames(2);
    if (held) TopHudController::Instance()->Push("FortressCutscene", TopUIType::Empty);
    RunSeconds(3);
    if (held) TopHudController::Instance()->Pop("FortressCutscene");
    EXPECT_EQ(maggie->finalPos == place->GetPos(), held) << held;
  }
}

// Six units from the place nearest the camera is far enough to be sent there; a hair less is not.
TEST_F(CharacterPlacementTest, SixUnitsFromThePlaceNearTheCameraIsFarEnoughToGoThere) {
  const auto maggie = SettledMainCharacter();
  ASSERT_TRUE(maggie);
  const auto manager = CharacterManager::Instance();
  const Vector3 query = CameraController::Main()->GetTarget()->Position() + Vector3(0, 2, 0);
  const Ref<MapCharacterPos> nearest = MapController::Instance()->GetNearestMapCharPos(query);
  ASSERT_TRUE(nearest);
  Configs::Current().EnableDebugGUI = true;
  for (const auto& [away, moves] : {std::pair{6.f, true}, {5.99f, false}}) {
    const Ref<SceneObject> spot = SceneObject::Create("AwaySpot");
    spot->GetTransform().SetPosition(nearest->GetPos() + Vector3(away, 0, 0));
    const auto place = spot->AddComponent<MapCharacterPos>();
    manager->StartCharMove(maggie, place, DialogueExpressionType::IDLE, {}).Forget();
    RunSeconds(2.2);
    manager->Test_MoveCharacterToNearestCamera();
    RunFrames(2);
    EXPECT_EQ(maggie->finalPos == nearest->GetPos(), moves) << away;
  }
  Configs::Current().EnableDebugGUI = false;
}

TEST_F(CharacterPlacementTest, OneCharacterPerKeyAndItsPlaceOutlastsItsDespawn) {
  OpenGameScene();
  RunSeconds(2);
  const auto manager = CharacterManager::Instance();
  ASSERT_TRUE(manager);
  auto first = manager->GetCharacterAsync("Theo");
  auto second = manager->GetCharacterAsync("Theo");
  auto empty = manager->GetCharacterAsync("");
  auto unlisted = manager->GetCharacterAsync("Rosa");
  RunFrames(3);
  ASSERT_TRUE(first.Result());
  EXPECT_EQ(first.Result(), second.Result());
  EXPECT_FALSE(empty.Result());
  EXPECT_FALSE(unlisted.Result());

  const Ref<SceneObject> spot = SceneObject::Create("Spot");
  spot->GetTransform().SetPosition({4, -2, 0});
  const Ref<SceneObject> near = SceneObject::Create("Near");
  near->GetTransform().SetParent(&spot->GetTransform());
  near->GetTransform().SetPosition({4, -1, 0});
  const Ref<SceneObject> far = SceneObject::Create("Far");
  far->GetTransform().SetParent(&spot->GetTransform());
  far->GetTransform().SetPosition({4, 0, 0});
  const auto place = spot->AddComponent<MapCharacterPos>();
  place->fromPositionList = {&near->GetTransform(), &far->GetTransform()};
  int legs = 0;
  Object receiver;
  manager->StartCharMove(first.Result(), place, DialogueExpressionType::IDLE, {&receiver, [&] { ++legs; }}).Forget();
  RunSeconds(5);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(first.Result()->GetTransform().Position(), Vector3(4, -2, 0));

  manager->DespawnExceptMain();
  RunFrames(1);
  EXPECT_THAT(manager->GetCharacters().Keys(), testing::ElementsAre("Maggie"));
  const auto taken = manager->GetCharacterPosList();
  EXPECT_NE(std::ranges::find(taken, place), taken.end());
}

// A despawned character waits in the lobby's pools with its model. Cut off half-way along a path, it neither walks on
// there nor reports an arrival, and handed out again it stands still, unplaced and free to be placed at once.
TEST_F(CharacterPlacementTest, ACharacterBackFromThePoolKeepsItsModelAndStartsClean) {
  OpenGameScene();
  RunSeconds(2);
  const auto manager = CharacterManager::Instance();
  const auto pools = SceneGame::Instance()->gamePools;
  auto getting = manager->GetCharacterAsync("Theo");
  RunFrames(3);
  const Ref<AICharacterFacade> theo = getting.Result();
  ASSERT_TRUE(theo);
  const Ref<AICharModelFacade> model = theo->GetCharacterModel();

  const Ref<SceneObject> spot = SceneObject::Create("Spot");
  spot->GetTransform().SetPosition({0, -2, 0});
  std::vector<Ref<Transform>> path;
  for (const Vector3 point : {Vector3(5, -2, 0), Vector3(5, 3, 0)}) {
    const Ref<SceneObject> step = SceneObject::Create("Step");
    step->GetTransform().SetParent(&spot->GetTransform());
    step->GetTransform().SetPosition(point);
    path.push_back(&step->GetTransform());
  }
  const auto place = spot->AddComponent<MapCharacterPos>();
  place->fromPositionList = path;
  int legs = 0;
  Object receiver;
  const auto send = [&] {
    manager->StartCharMove(theo, place, DialogueExpressionType::IDLE, {&receiver, [&] { ++legs; }}).Forget();
  };
  send();
  RunSeconds(3);
  ASSERT_TRUE(theo->CheckMoving());
  manager->DespawnExceptMain();
  EXPECT_EQ(pools->IdleCount("AICharacter"), 1);
  EXPECT_FALSE(theo->GetObject().IsActiveInHierarchy());
  const Vector3 left = theo->GetTransform().Position();
  RunSeconds(20);
  EXPECT_EQ(legs, 0);
  EXPECT_EQ(theo->GetTransform().Position(), left);

  auto again = manager->GetCharacterAsync("Theo");
  EXPECT_FALSE(model->GetObject().IsActiveInHierarchy()) << "not drawn at the pool's spot before it is placed";
  RunFrames(3);
  ASSERT_EQ(again.Result(), theo);
  EXPECT_EQ(theo->GetCharacterModel(), model);
  EXPECT_TRUE(model->GetObject().IsActiveInHierarchy());
  EXPECT_EQ(pools->IdleCount("AICharacter"), 0);
  EXPECT_TRUE(theo->isLoaded);
  EXPECT_FALSE(theo->CheckMoving());
  EXPECT_EQ(theo->finalPos, Vector3());
  EXPECT_EQ(theo->moveCoolTime, DateTime::MinValue());
  send();  // walked at once, not queued behind the walk that was cut off
  RunSeconds(20);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(theo->GetTransform().Position(), Vector3(0, -2, 0));
}

// However often the characters come and go, the pools hold no more objects than were out at once, and an object handed
// to another character carries that character's model alone.
TEST_F(CharacterPlacementTest, ThePoolsHoldNoMoreCharactersThanWereOutAtOnce) {
  OpenGameScene();
  RunSeconds(2);
  const auto manager = CharacterManager::Instance();
  const auto pools = SceneGame::Instance()->gamePools;
  for (int round = 0; round < 4; ++round) {
    const std::vector<std::string> keys =
        round % 2 == 0 ? std::vector<std::string>{"Theo", "Juno"} : std::vector<std::string>{"Juno", "Theo"};
    std::vector<Task<Ref<AICharacterFacade>>> requests;
    for (const auto& key : keys) {
      requests.push_back(manager->GetCharacterAsync(key));
      const auto& old = manager->GetCharacters().At(key)->GetCharacterModel();
      EXPECT_FALSE(old && old->GetObject().IsActiveInHierarchy()) << "no one is seen while " << key << " loads";
    }
    RunFrames(3);
    for (size_t i = 0; i < keys.size(); ++i) {
      const auto character = requests[i].Result();
      ASSERT_TRUE(character) << round;
      EXPECT_EQ(character->Key(), keys[i]);
      const auto model = character->GetCharacterModel();
      EXPECT_EQ(model->GetObject().Name(), keys[i]);
      EXPECT_TRUE(model->GetObject().IsActiveInHierarchy());
      EXPECT_EQ(model->GetTransform().Parent()->ChildCount(), 1) << keys[i] << " in round " << round;
    }
    EXPECT_EQ(pools->GetSpawnedItems("AICharacter").size(), 3u);  // with the main character
    manager->DespawnExceptMain();
    EXPECT_EQ(pools->IdleCount("AICharacter"), 2);
  }
}

// Despawned while its model loads, a character is not handed out: neither the request nor one waiting on it gets the
// object, which the next character takes from the pool and fills with its own model.
TEST_F(CharacterPlacementTest, ACharacterDespawnedWhileLoadingIsHandedToNoOne) {
  OpenGameScene();
  RunSeconds(2);
  const auto manager = CharacterManager::Instance();
  auto first = manager->GetCharacterAsync("Theo");
  auto waiting = manager->GetCharacterAsync("Theo");
  const Ref<AICharacterFacade> object = manager->GetCharacters().At("Theo");
  manager->DespawnCharacter("Theo");
  auto juno = manager->GetCharacterAsync("Juno");
  RunFrames(3);
  EXPECT_FALSE(first.Result());
  EXPECT_FALSE(waiting.Result());
  ASSERT_EQ(juno.Result(), object);
  EXPECT_EQ(object->Key(), "Juno");
  EXPECT_EQ(object->GetCharacterModel()->GetObject().Name(), "Juno");
  EXPECT_EQ(object->GetCharacterModel()->GetTransform().Parent()->ChildCount(), 1);
  EXPECT_FALSE(manager->GetCharacters().Contains("Theo"));
}

// A cutscene waits on the arrival to give the lobby back, so a place reached without walking must still report it.
TEST_F(CharacterPlacementTest, AMoveToAPlaceWithoutAPathStillReportsTheArrival) {
  const auto maggie = SettledMainCharacter();
  ASSERT_TRUE(maggie);
  const auto manager = CharacterManager::Instance();
  const Ref<SceneObject> spot = SceneObject::Create("Spot");
  spot->GetTransform().SetPosition({4, -2, 0});
  const auto place = spot->AddComponent<MapCharacterPos>();
  int arrived = 0;
  Object receiver;
  manager->StartCharMove(maggie, place, DialogueExpressionType::IDLE, {&receiver, [&] { ++arrived; }}).Forget();
  RunFrames(1);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(maggie->GetTransform().Position().x, 4);
}

// The main character follows the resting camera only while the watcher runs: disabling the manager ends it, enabling
// it again does not bring it back, and the next start (the end of a dialogue, a new lobby) does.
TEST_F(CharacterPlacementTest, DisablingTheManagerEndsTheCameraWatcherUntilItIsStartedAgain) {
  const auto maggie = SettledMainCharacter();
  ASSERT_TRUE(maggie);
  const auto manager = CharacterManager::Instance();
  const Ref<Transform> target = CameraController::Main()->GetTarget();
  ASSERT_TRUE(target);
  // The hall's first sight tells a dialogue, whose end starts the watcher as it should.
  Get("CH_Hall/FirstSight")->SetActive(false);
  const auto restAt = [&](const char* area) {
    const auto place = MapController::Instance()->GetMapCharPos(area, 0);
    target->SetPosition(place->GetPos() - Vector3(0, 2, 0));
    RunSeconds(3.5);
    return Distance(maggie->finalPos, place->GetPos()) < 6;
  };
  EXPECT_TRUE(restAt("CH_Pier")) << "she follows while it runs";
  manager->SetEnabled(false);
  EXPECT_FALSE(restAt("CH_Lighthouse"));
  manager->SetEnabled(true);
  EXPECT_FALSE(restAt("CH_Lighthouse")) << "enabling alone does not start it";
  manager->CheckCameraChange(true);
  EXPECT_TRUE(restAt("CH_Lighthouse"));
}

// A quest's presentation puts the main character at its place of the area, turned towards the quest's object.
TEST_F(CharacterPlacementTest, AQuestsPresentationBringsTheMainCharacterToItsPlace) {
  const auto maggie = SettledMainCharacter();
  ASSERT_TRUE(maggie);
  const auto place = MapController::Instance()->GetMapCharPos("CH_Pier", 0);
  ASSERT_TRUE(place);
  ASSERT_GT(Distance(maggie->GetTransform().Position(), place->GetPos()), 1) << "she starts elsewhere";
  SceneGame::Instance()->DoQuestEventAsync("CH_Pier", {-1}, {true}, 0, 0, "", nullptr, false, 0).Forget();
  RunFrames(2);
  EXPECT_LT(Distance(maggie->GetTransform().Position(), place->GetPos()), 0.01f) << "there at once, not walking";
  // Turned towards the quest's object, whichever side of her it stands: her pictures look right, so one to her left
  // flips her.
  const Ref<Transform>& body = maggie->GetCharacterModel()->Body();
  ASSERT_TRUE(body);
  std::set<bool> sides;
  for (int index = 0; index < 40 && sides.size() < 2; ++index) {
    const Ref<Transform> object = MapController::Instance()->GetPlaceable("CH_Pier", index);
    if (!object || std::abs(object->Position().x - place->GetPos().x) < 0.5f) continue;
    SceneGame::Instance()->DoQuestEventAsync("CH_Pier", {index}, {true}, 0, 0, "", nullptr, false, 0).Forget();
    RunSeconds(1);
    const bool left = object->Position().x < place->GetPos().x;
    EXPECT_EQ(body->LocalScale().x < 0, left) << "object " << index;
    sides.insert(left);
    RunSeconds(5);
  }
  EXPECT_EQ(sides.size(), 2u) << "the pier has objects on both sides of her place";
}

}  // namespace
