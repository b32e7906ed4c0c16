/*
 * Turns lobby events into sound: merges, spawns and view changes become effects, while the current
 * board and the open popups decide the music. The constructor publishes the instance, subscribes
 * to the events and starts a task that waits for the seasonal events before it asks for the
 * board's track. Music requests end in StartTrack, which leaves a track that is already playing
 * alone, so a repeated request does not restart it. _state holds the board whose music returns
 * when the popups close.
 */
#include "lobby/sound/game_sound_controller.h"

#include <algorithm>
#include <vector>

#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "engine/audio/audio.h"
#include "lobby/sound/sound_surroundings.h"

namespace {

const LobbyController<GameSoundController> Bound{LobbySlot::GameSoundController};

// These two match the runs xu_hebing_1 to xu_hebing_8 and xu_jingyan_hebing_1 to
// xu_jingyan_hebing_5 in SFX. A larger count would step into the member after the run, such as
// xu_hebing_1_b.
constexpr int MergeSoundCount = 8;
constexpr int ExperienceMergeSoundCount = 5;
/// By then the view stack has settled.
constexpr int PopupMusicDelayFrames = 2;
constexpr std::string_view ChangeObjectView = "LobbyEventChangeObject";

void StartTrack(BGM bgm) {
  const std::string id = EnumName(bgm);
  if (Audio::Exists(id) && !Audio::IsPlaying(id)) Audio::Play(id);
}

// Counts on the numbered members standing side by side and in order in SFX: two steps from
// xu_hebing_1 give xu_hebing_3.
SFX Following(SFX first, int steps) { return static_cast<SFX>(static_cast<int>(first) + steps); }

}  // namespace

/// A track, and the views that call for it.
struct GameSoundController::PopupLoop {
  BGM track;
  // The subscriptions keep copies of these string views, so the text must outlive them, as string
  // literals do.
  std::vector<std::string_view> views;
  bool followsStackClears = false;
};

GameSoundController::GameSoundController(Container& container)
    : GameSoundController(SoundSurroundings::OfLobby(container)) {}

GameSoundController::GameSoundController(std::shared_ptr<SoundSurroundings> lobby) : _lobby(std::move(lobby)) {
  Global<Ref<GameSoundController>>() = this;
  ListenToLobby();
  StartMusic().Forget();
}

Ref<GameSoundController> GameSoundController::Instance() { return Global<Ref<GameSoundController>>(); }

void GameSoundController::Dispose() {
  // A controller that has since taken the global slot keeps it.
  if (Instance() == this) Global<Ref<GameSoundController>>() = nullptr;
}

void GameSoundController::PlaySfx(std::string_view id) {
  if (AreEffectsOn()) Audio::Play(AudioClip::Find(id));
}

void GameSoundController::StopSfx(std::string_view id) {
  if (AreEffectsOn()) Audio::Stop(id);
}

// On the season board without Christmas points the current track is left as it is, whereas a board
// without a case gets silence.
void GameSoundController::PlayBGM() {
  switch (_state) {
    case MergeBoardIdent::None:
      return PlayBGM(_lobby->CanEarnChristmasPoints() ? BGM::sh_christmas_lobby_loop : BGM::xu_datang_huanjing);
    case MergeBoardIdent::Main: return PlayBGM(BGM::xu_zhuhebinjiemian);
    case MergeBoardIdent::LemonTree: return PlayBGM(BGM::xu_zhuhebinjiemian_nmy);
    case MergeBoardIdent::FlowerGarden: return PlayBGM(BGM::xu_hua_keneng_bgm);
    case MergeBoardIdent::Fortress: return PlayBGM(BGM::xu_duihua_shenmi_huanxing);
    case MergeBoardIdent::Season:
      if (_lobby->CanEarnChristmasPoints()) PlayBGM(BGM::sh_christmas_missiongame_loop);
      return;
    default: return StopAllBGM();
  }
}

void GameSoundController::PlayBGM(BGM bgm) {
  // The other tracks stop even when the music switch is off, since only the start of the new one
  // asks the switch.
  Stop_BGMExcept(bgm);
  PlayJustBGM(bgm);
}

void GameSoundController::PlayBGM(bool onOff) { onOff ? PlayBGM() : StopAllBGM(); }

void GameSoundController::PlayJustBGM(BGM bgm) {
  if (IsMusicOn()) StartTrack(bgm);
}

void GameSoundController::StopBGM(BGM bgm) { Audio::Stop(EnumName(bgm)); }

void GameSoundController::OnBoardChanged(MergeBoardIdent board) {
  _state = board;
  PlayBGM();
}

void GameSoundController::StartChristmasBGMPopupLoop() {
  StartPopupLoop({BGM::sh_christmas_popup_loop,
                  {"ChristmasBooster", "ChristmasCalendar", "ChristmasEnd", "ChristmasShop", "ChristmasPack",
                   "ChristmasShopPack", "ChristmasTriplePack", "TutorialChristmasBooster", "TutorialChristmasPoint",
                   "SeasonQuest", "SeasonPassPurchase", "SeasonStep", ChangeObjectView}});
}

void GameSoundController::StartSpringBGMPopupLoop() {
  StartPopupLoop({BGM::xu_chuntian_tanchu_huanxing,
                  {"SpringNotice", "SpringBooster", "EventPassPurchase_Spring_0", "EventPass_Spring_0",
                   "TutorialSpringPass", "TutorialSpringBooster"}});
}

void GameSoundController::StartSummerBGMPopupLoop() {
  StartPopupLoop({.track = BGM::xu_xiatian_tanchu_huanxing,
                  .views = {"SummerNotice", "TutorialSummerPoint", "SummerPack", "SummerCalendar", "ShopPackTimeLimit",
                            "ShopPackTimeLimit2", "ShopPackTimeLimit3", ChangeObjectView},
                  .followsStackClears = true});
}

void GameSoundController::StartSummerSpecificBGMPopupLoop() {
  StartPopupLoop({.track = BGM::xu_zhenzhu_guan_tanchu_huanxing,
                  .views = {"SummerPiggyBank", "TutorialSummerPiggyBank"},
                  .followsStackClears = true});
}

void GameSoundController::Stop_BGMExcept(BGM exceptBGM) {
  for (BGM bgm : EnumValues<BGM>()) {
    if (bgm != exceptBGM) Audio::Stop(EnumName(bgm));
  }
}

// Being static, this has no _lobby to ask for the switch, so it calls StartTrack directly.
void GameSoundController::JustPlayBGM(BGM bgm) {
  Stop_BGMExcept(bgm);
  StartTrack(bgm);
}

bool GameSoundController::IsMusicOn() const { return _lobby->OptionBGM().Value(); }

bool GameSoundController::AreEffectsOn() const { return _lobby->OptionSoundEffect().Value(); }

void GameSoundController::ListenToLobby() {
  _lobby->BoardChanges().Subscribe(this, [this](MergeBoardIdent board) {
    if (IsMusicOn()) OnBoardChanged(board);
  });
  _lobby->Merges().Subscribe(this, &GameSoundController::PlayMergeSound);
  _lobby->Spawns().Subscribe(this, [this](SpawnSound origin) {
    if (origin != SpawnSound::Silent) PlaySfx(origin == SpawnSound::Bubble ? SFX::xu_qipao_xiuxi : SFX::ProduceItem);
  });
  _lobby->ViewsPushedOrPopped().Subscribe(this, [this] { PlaySfx(SFX::xu_changjiande_tanchu); });
}

Task<> GameSoundController::StartMusic() {
  // The rest of the lobby is made in the same frame as this, and the music depends on it.
  co_await Wait::NextFrame();
  // Subscribed before the wait below, so that a switch flipped meanwhile already takes effect.
  _lobby->OptionBGM().Subscribe(this, [this](bool on) { PlayBGM(on); });
  co_await Wait::Until([this] { return _lobby->AreSeasonalEventsReady(); });
  PlayBGM();
  StartSummerBGMPopupLoop();
  StartSummerSpecificBGMPopupLoop();
}

void GameSoundController::PlayMergeSound(const MergedItem& item) {
  // Levels start at 1, and lower ones count as 1. Level 9 gives 8 % 8 = 0, the first sound again.
  // Experience items hold their last sound from level 5 to 8: level 7 gives index 6, cut to 4, so
  // xu_jingyan_hebing_5.
  const int index = std::max(item.Level - 1, 0) % MergeSoundCount;
  PlaySfx(item.IsExperience ? Following(SFX::xu_jingyan_hebing_1, std::min(index, ExperienceMergeSoundCount - 1))
                            : Following(SFX::xu_hebing_1, index));
}

void GameSoundController::StartPopupLoop(PopupLoop loop) {
  // The filter owns a copy of the list, because it goes on running after this method and its
  // parameter are gone.
  const auto isListed = [views = loop.views](const std::string& view) { return std::ranges::count(views, view) > 0; };
  Observable<> triggers = _lobby->ViewsPushedOrPopped().Where(isListed).AsUnit();
  // A stack clear passes no view name, so it joins after the name filter.
  if (loop.followsStackClears) triggers = triggers.Merge(_lobby->ViewStackClears());
  triggers.DelayFrames(PopupMusicDelayFrames).Subscribe(this, [this, loop] { ChoosePopupMusic(loop); });
}

// Runs on closing as well as on opening, so it looks at what is shown now and not at what
// triggered it. The first test comes before the board check, which lets the track play over the
// season board too.
void GameSoundController::ChoosePopupMusic(const PopupLoop& loop) {
  if (_lobby->IsPopupShown(ChangeObjectView)) return PlayBGM(loop.track);
  if (std::ranges::none_of(loop.views, [this](std::string_view view) { return _lobby->IsOnViewStack(view); }))
    return PlayBGM();
  // On the season board an open listed view changes nothing, and the music that plays there goes
  // on.
  if (_state != MergeBoardIdent::Season) PlayBGM(loop.track);
}
