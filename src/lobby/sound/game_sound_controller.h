#pragma once

#include <memory>
#include <string_view>

#include "base/task.h"
#include "engine/injection/service.h"
#include "ids/merge_board_ident.h"
#include "lobby/sound/sound_ids.h"

class SoundSurroundings;
struct MergedItem;

/// The lobby's one way to sound. It obeys the player's two switches, chooses the music by the board and the season,
/// and gives merges, spawns and popups their effects. An id that the catalogue lacks is passed over in silence.
class GameSoundController final : public Service, public IDisposable {
 public:
  explicit GameSoundController(Container& container);
  explicit GameSoundController(std::shared_ptr<SoundSurroundings> lobby);

  /// Empty outside the lobby.
  static Ref<GameSoundController> Instance();
  void Dispose() override;

  void PlaySfx(std::string_view id);
  void PlaySfx(SFX fx) { PlaySfx(EnumName(fx)); }
  void PlaySfx(LobbySFX fx) { PlaySfx(EnumName(fx)); }
  void StopSfx(std::string_view id);
  void StopSfx(SFX fx) { StopSfx(EnumName(fx)); }
  void StopSfx(LobbySFX fx) { StopSfx(EnumName(fx)); }
  void PlayVoice(std::string_view voiceKey) { PlaySfx(voiceKey); }
  void PlayVoice(VoiceSound voice) { PlaySfx(EnumName(voice)); }

  /// The music of the board that is shown. A view with a track of its own calls this when it hides.
  void PlayBGM();
  /// In place of any other track.
  void PlayBGM(BGM bgm);
  void PlayBGM(bool onOff);
  /// Over any other track.
  void PlayJustBGM(BGM bgm);
  void StopBGM(BGM bgm);
  void OnBoardChanged(MergeBoardIdent board);

  // From then on, the season's track plays while one of its popups is open.
  void StartChristmasBGMPopupLoop();
  void StartSpringBGMPopupLoop();
  void StartSummerBGMPopupLoop();
  void StartSummerSpecificBGMPopupLoop();

  // These ignore the music switch.
  static void StopAllBGM() { Stop_BGMExcept(BGM::None); }
  static void Stop_BGMExcept(BGM exceptBGM);
  static void JustPlayBGM(BGM bgm = BGM::xu_datang_huanjing);

 private:
  struct PopupLoop;

  bool IsMusicOn() const;
  bool AreEffectsOn() const;
  void ListenToLobby();
  Task<> StartMusic();
  void PlayMergeSound(const MergedItem& item);
  void StartPopupLoop(PopupLoop loop);
  void ChoosePopupMusic(const PopupLoop& loop);

  std::shared_ptr<SoundSurroundings> _lobby;
  MergeBoardIdent _state = MergeBoardIdent::None;
};
