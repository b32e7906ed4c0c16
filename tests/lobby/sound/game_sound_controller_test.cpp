/*
 * Drives the game's sound controller and checks what the audio layer plays in answer. Most tests
 * push values through a fake lobby's subjects and switches, then read the result in two ways: the
 * music tracks playing at this moment, and the ids of sounds started since the fixture was ready,
 * in order. One test uses the real lobby instead, sending its messages through the broker and
 * changing the user's settings. The last one shows and hides spawned objects that carry their own
 * effect or music.
 */
#include "lobby/sound/game_sound_controller.h"

#include <gmock/gmock.h>

#include <set>

#include "base/message_broker.h"
#include "base/subject.h"
#include "boot/profile/profile_records.h"
#include "engine/audio/audio.h"
#include "engine/injection/container.h"
#include "events/board_events.h"
#include "ids/item_type.h"
#include "lobby/sound/sound_surroundings.h"
#include "support/engine_test.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct FakeLobby final : SoundSurroundings {
  ReadOnlyReactiveProperty<bool> OptionBGM() const override { return Music; }
  ReadOnlyReactiveProperty<bool> OptionSoundEffect() const override { return Effects; }
  Observable<MergeBoardIdent> BoardChanges() const override { return Board; }
  Observable<MergedItem> Merges() const override { return Merged; }
  Observable<SpawnSound> Spawns() const override { return Spawned; }
  Observable<std::string> ViewsPushedOrPopped() const override { return Views; }
  Observable<> ViewStackClears() const override { return Cleared; }
  // This and IsPopupShown read the same set, so a toggled view counts as stacked and as shown at
  // once.
  bool IsOnViewStack(std::string_view view) const override { return Stack.contains(view); }
  bool IsPopupShown(std::string_view view) const override { return Stack.contains(view); }
  bool AreSeasonalEventsReady() const override { return true; }
  bool CanEarnChristmasPoints() const override { return Christmas; }

  // The first call for a view adds it and the next removes it, since erase returns 0 for an absent
  // name. The set changes before the notice goes out, so a listener that asks about the view sees
  // its new state.
  void Toggle(const std::string& view) {
    if (!Stack.erase(view)) Stack.insert(view);
    Views.OnNext(view);
  }

  ReactiveProperty<bool> Music{true}, Effects{true};
  Subject<MergeBoardIdent> Board;
  Subject<MergedItem> Merged;
  Subject<SpawnSound> Spawned;
  Subject<std::string> Views;
  Subject<Unit> Cleared;
  // The transparent comparator lets contains take a string_view without building a string.
  std::set<std::string, std::less<>> Stack;
  bool Christmas = false;
};

class GameSoundControllerTest : public EngineTest {
 protected:
  GameSoundControllerTest() {
    // The binding must come before Resolve, as it is what hands the fake lobby to the controller.
    _container->BindMethod<GameSoundController>([this](Container&) { return MakeRef<GameSoundController>(_lobby); });
    _container->Resolve<GameSoundController>();
    RunFrames(3);
    // Listening begins after the three start-up frames, so the opening music is not in the list.
    Audio::Started().Add([this](std::string_view id) { _started.emplace_back(id); });
  }
  // A destructor's body runs before the members go, so the container is disposed while the fake
  // lobby still exists.
  ~GameSoundControllerTest() override { _container->Dispose(); }

  // Asks the audio about each track by its enum name and keeps those playing, in enum order.
  // Matching the result against a single track therefore also proves that no other music plays.
  static std::vector<BGM> Playing() {
    std::vector<BGM> tracks = EnumValues<BGM>();
    std::erase_if(tracks, [](BGM bgm) { return !Audio::IsPlaying(EnumName(bgm)); });
    return tracks;
  }

  std::shared_ptr<FakeLobby> _lobby = std::make_shared<FakeLobby>();
  Ref<Container> _container = Container::Create();
  std::vector<std::string> _started;
};

TEST_F(GameSoundControllerTest, EveryIdHasASound) {
  for (const EnumTable* table :
       {&EnumTableOf(BGM()), &EnumTableOf(SFX()), &EnumTableOf(LobbySFX()), &EnumTableOf(VoiceSound())}) {
    // The first member of each table is skipped and needs no clip.
    for (const EnumTable::Member& member : table->Members().subspan(1)) {
      const AudioClip clip = AudioClip::Find(member.name);
      ASSERT_TRUE(clip) << member.name;
      // One comparison covers both cases: music clips must loop, and clips of the other three
      // tables must not.
      EXPECT_EQ(clip->Loops, table->TypeName() == "BGM") << member.name;
    }
  }
}

TEST_F(GameSoundControllerTest, MusicFollowsTheBoardAndTheSwitch) {
  EXPECT_THAT(Playing(), ElementsAre(BGM::xu_datang_huanjing));
  _lobby->Board.OnNext(MergeBoardIdent::Main);
  _lobby->Board.OnNext(MergeBoardIdent::Season);
  EXPECT_THAT(Playing(), ElementsAre(BGM::xu_zhuhebinjiemian));
  _lobby->Board.OnNext(MergeBoardIdent::CityMan);
  EXPECT_THAT(Playing(), IsEmpty());
  // A plain flag that notifies nobody; the board change on the next line makes the controller
  // choose again.
  _lobby->Christmas = true;
  _lobby->Board.OnNext(MergeBoardIdent::None);
  EXPECT_THAT(Playing(), ElementsAre(BGM::sh_christmas_lobby_loop));

  _lobby->Music = false;
  _lobby->Board.OnNext(MergeBoardIdent::Fortress);
  EXPECT_THAT(Playing(), IsEmpty());
  // This plays the default lobby track even with the music switched off, and regardless of the
  // Christmas flag.
  GameSoundController::JustPlayBGM();
  EXPECT_THAT(Playing(), ElementsAre(BGM::xu_datang_huanjing));
  // Switching the music on replaces that track with the one the present state calls for, without a
  // new board change.
  _lobby->Music = true;
  EXPECT_THAT(Playing(), ElementsAre(BGM::sh_christmas_lobby_loop));
}

TEST_F(GameSoundControllerTest, BoardEffectsGoByLevelAndOrigin) {
  // The number picks the sound within limits: unflagged, 8 plays xu_hebing_8 but 9 plays
  // xu_hebing_1; flagged, 1 plays number 1 and 7 plays number 5.
  for (MergedItem item : {MergedItem{9, false}, {8, false}, {1, true}, {7, true}}) _lobby->Merged.OnNext(item);
  for (SpawnSound origin : {SpawnSound::Silent, SpawnSound::Produced, SpawnSound::Bubble})
    _lobby->Spawned.OnNext(origin);
  GameSoundController::Instance()->PlaySfx("no_such_sound");
  _lobby->Effects = false;
  _lobby->Toggle("Shop");
  // The exact list also proves that the silent spawn, the unknown name and the shop opened with
  // effects off started nothing.
  EXPECT_THAT(_started, ElementsAre("xu_hebing_1", "xu_hebing_8", "xu_jingyan_hebing_1", "xu_jingyan_hebing_5",
                                    "ProduceItem", "xu_qipao_xiuxi"));
}

// Voices follow the effects switch as effects do, and an effect is stopped early only while effects are on.
TEST_F(GameSoundControllerTest, VoicesAndEarlyStopsFollowTheEffectsSwitch) {
  GameSoundController& sound = *GameSoundController::Instance();
  sound.PlayVoice(VoiceSound::sangyin_haha);
  sound.PlaySfx(SFX::xu_pubu);
  EXPECT_THAT(_started, ElementsAre("sangyin_haha", "xu_pubu"));
  ASSERT_TRUE(Audio::IsPlaying("xu_pubu"));
  _lobby->Effects = false;
  sound.PlayVoice(VoiceSound::sangyin_wu);
  sound.StopSfx(SFX::xu_pubu);
  EXPECT_THAT(_started, ElementsAre("sangyin_haha", "xu_pubu")) << "no voice with effects off";
  EXPECT_TRUE(Audio::IsPlaying("xu_pubu")) << "nor an early stop";
  _lobby->Effects = true;
  sound.StopSfx(SFX::xu_pubu);
  EXPECT_FALSE(Audio::IsPlaying("xu_pubu"));
}

// The Christmas and spring loops, which nothing starts at start-up, borrow the music for their own popups once
// started.
TEST_F(GameSoundControllerTest, TheChristmasAndSpringLoopsBorrowTheMusicForTheirPopupsOnceStarted) {
  _lobby->Board.OnNext(MergeBoardIdent::Main);
  _lobby->Toggle("SeasonStep");
  RunFrames(2);
  EXPECT_THAT(Playing(), ElementsAre(BGM::xu_zhuhebinjiemian)) << "not started";
  // Closes the popup again, so that the first toggle in the loop below opens it rather than
  // closing it.
  _lobby->Toggle("SeasonStep");
  RunFrames(2);
  GameSoundController::Instance()->StartChristmasBGMPopupLoop();
  GameSoundController::Instance()->StartSpringBGMPopupLoop();
  for (const auto& [view, track] : {std::pair{"SeasonStep", BGM::sh_christmas_popup_loop},
                                    {"EventPass_Spring_0", BGM::xu_chuntian_tanchu_huanxing}}) {
    _lobby->Toggle(view);
    RunFrames(2);
    EXPECT_THAT(Playing(), ElementsAre(track)) << view;
    _lobby->Toggle(view);
    RunFrames(2);
    EXPECT_THAT(Playing(), ElementsAre(BGM::xu_zhuhebinjiemian)) << view;
  }
}

TEST_F(GameSoundControllerTest, SeasonalPopupsBorrowTheMusicTwoFramesLater) {
  _lobby->Board.OnNext(MergeBoardIdent::Main);
  _lobby->Toggle("SummerNotice");
  RunFrames();
  EXPECT_THAT(Playing(), ElementsAre(BGM::xu_zhuhebinjiemian));
  // The track changes on the second frame after the popup opens, not the first.
  RunFrames();
  EXPECT_THAT(Playing(), ElementsAre(BGM::xu_xiatian_tanchu_huanxing));
  _lobby->Toggle("SummerNotice");
  RunFrames(2);
  EXPECT_THAT(Playing(), ElementsAre(BGM::xu_zhuhebinjiemian));

  // The season board keeps what plays: its popups do not take the music over.
  _lobby->Board.OnNext(MergeBoardIdent::Season);
  _lobby->Toggle("SummerNotice");
  RunFrames(2);
  EXPECT_THAT(Playing(), ElementsAre(BGM::xu_zhuhebinjiemian));
  _lobby->Toggle("SummerNotice");
  RunFrames(2);

  _started.clear();
  // Put on the stack directly, without a view notice, so the clearing of the stack is the sole
  // signal. Both tracks then start in the order given, although the season board is still current.
  _lobby->Stack.insert("LobbyEventChangeObject");
  _lobby->Cleared.OnNext({});
  RunFrames(2);
  EXPECT_THAT(_started, ElementsAre("xu_xiatian_tanchu_huanxing", "xu_zhenzhu_guan_tanchu_huanxing"));
}

using LobbySoundTest = LobbyTest;

TEST_F(LobbySoundTest, TheLobbysOwnMessagesReachTheSound) {
  OpenLobby();
  RunFrames(3);
  const auto playing = [](BGM bgm) { return Audio::IsPlaying(EnumName(bgm)); };
  ASSERT_TRUE(playing(BGM::xu_datang_huanjing));
  MessageBroker::Publish(BoardChanged{MergeBoardIdent::Main});
  EXPECT_TRUE(playing(BGM::xu_zhuhebinjiemian));
  EXPECT_FALSE(playing(BGM::xu_datang_huanjing));
  // The setting acts at once: no frame runs before the check.
  User().Settings->OptionBGM = false;
  EXPECT_FALSE(playing(BGM::xu_zhuhebinjiemian));

  std::vector<std::string> started;
  Audio::Started().Add([&started](std::string_view id) { started.emplace_back(id); });
  MessageBroker::Publish(Msg::ItemMerge{ItemType::XP_01, ItemType::XP_01, ItemType::XP_02});
  MessageBroker::Publish(ItemSpawn{ItemType::Gold_01, ItemSpawn::SpawnedFrom::ByBubble});
  UIViewController::ShowView(ViewDB::Shop);
  RunSeconds(1);
  // A superset, because the running lobby may start other sounds during that second.
  EXPECT_THAT(started, testing::IsSupersetOf({"xu_jingyan_hebing_1", "xu_qipao_xiuxi", "xu_changjiande_tanchu"}));
  User().Settings->OptionSoundEffect = false;
  started.clear();
  UIViewController::HideView(ViewDB::Shop);
  RunSeconds(1);
  // The music was switched off earlier in the test, so an empty list can be asked of all sounds,
  // not just effects.
  EXPECT_THAT(started, IsEmpty());
}

}  // namespace

namespace {

TEST_F(GameSoundControllerTest, AShownObjectsEffectWaitsForItsDelayAndItsMusicPlaysForAsLongAsItShows) {
  // Both objects start inactive, so activating them is the moment their sound is due.
  Spawn(R"(<Object><Object name='Fanfare' active='false'>
             <EnablePlaySoundOnOff Effect='xu_dengji_xiangshang' Delay='0.5'/></Object>
           <Object name='Tune' active='false'>
             <EnablePlaySoundOnOff Effect='xu_dengji_xiangshang' Music='xu_datang_chitang_huanxing'/></Object></Object>)");
  _started.clear();
  Get("Fanfare")->SetActive(true);
  RunSeconds(0.3);
  EXPECT_THAT(_started, IsEmpty()) << "not before its delay";
  // Brings the total to 0.6 seconds, past the 0.5 delay.
  RunSeconds(0.3);
  EXPECT_THAT(_started, ElementsAre("xu_dengji_xiangshang"));

  _started.clear();
  Get("Tune")->SetActive(true);
  RunFrames(2);
  EXPECT_THAT(Playing(), ElementsAre(BGM::xu_datang_chitang_huanxing));
  // The list may hold the music's own id, so the check is for the effect's absence, not for an
  // empty list.
  EXPECT_THAT(_started, testing::Not(testing::Contains("xu_dengji_xiangshang"))) << "the music, not the effect";
  Get("Tune")->SetActive(false);
  RunFrames(2);
  EXPECT_THAT(Playing(), ElementsAre(BGM::xu_datang_huanjing)) << "the lobby's own music comes back";
}

}  // namespace
