#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/delegate.h"
#include "base/reactive_property.h"
#include "base/task.h"
#include "engine/injection/service.h"
#include "ids/item_type.h"
#include "lobby/features/seasonal/lobby_event_controller.h"

namespace GameData {
struct SeasonPassData;
}
struct RewardData;
struct SeasonPassLocal;
struct UserData;
class ProductBuffController;

/// Runs the season pass of the season board: a season starts for a player once its row's window is open and its
/// condition quest is done, and then lasts `ProgressDay` days or until the next row begins. Experience reaches steps,
/// which the season board's items unlock; each step pays a free reward, and a VIP one once the pass is bought.
class SeasonPassController final : public Service, public IInitializable, public IFixedTickable {
 public:
  NAMED_MEMBER_ENUM(PassEventType, None, LobbyEvent, PeriodicalEvent);
  /// Greets the player's first season, once.
  static constexpr int IntroDialogue = 20211220;

  explicit SeasonPassController(Container& container);
  ~SeasonPassController() override;

  /// None outside the lobby.
  static Ref<SeasonPassController> Instance();
  /// The current season: the table's last row.
  static const GameData::SeasonPassData* GetData();
  /// The pass's last moment; the minimum date while no season was started.
  static DateTime GetEndTime();

  void Initialize() override;
  void FixedTick() override;

  /// True while the clock lies inside the season's window.
  ReadOnlyReactiveProperty<bool> IsEnableSeasonPass() const { return _enabled; }
  bool IsVip() const;
  int CurrentExp() const;
  /// While the season runs, or rewards of unlocked steps still wait.
  bool IsShowLobbyIcon() const;
  TimeSpan GetRemainTime() const;
  /// Counts outside the window too.
  void AddExp(int amount);
  void SetVip();
  void SetSeason(const GameData::SeasonPassData& row);
  void SetSeason(const std::string& name, DateTime start, DateTime end);
  /// For testers: the season ends now.
  void EndSeason();

  static PassEventType GetPassType(std::string_view dataKey);
  /// A lobby event's run start, else the periodical event's current pass start; the minimum date otherwise.
  DateTime GetPassStartTime(std::string_view dataKey) const;
  /// A lobby event pass's experience is its event points; none for other keys.
  std::optional<ReadOnlyReactiveProperty<int>> GetPassEXP(std::string_view key) const;
  bool IsPassVip(std::string_view key) const;
  std::optional<Observable<Unit>> GetObservablePassReceived(std::string_view key) const;
  /// With `checkIsVip`, a VIP step is refused while the pass is not bought; without, it counts as reachable.
  bool CanGetReward(std::string_view key, int step, bool isVip, bool checkIsVip) const;
  SeasonPassStepState GetStepState(std::string_view dataKey, int step) const;
  bool AcceptReward(std::string_view dataKey, int step, bool isVip);

  SeasonPassLocal& Local() const;
  /// Starts the table's season when it may, and follows the window; once a second.
  void Update();
  /// Once the won reward's popup has closed: a decoration goes to its spot in the lobby, then `done` runs.
  void ShowLobbyObjectView(const RewardData& reward, Action<> done = {});

 private:
  Task<> PresentLobbyObject(RewardData reward, Action<> done);
  Task<> PlayIntroDialogue();

  std::shared_ptr<UserData> _user;
  Ref<ProductBuffController> _buff;
  ReactiveProperty<bool> _enabled{false};
  int64_t _lastSecond = -1;
  Task<> _presentation;
  Task<> _intro;
};

/// One open season quest as the quest popup lists it.
struct SeasonQuestProgress {
  int Id = 0;
  struct Need {
    std::string Name;
    int Goal = 0;
    int Cur = 0;
  };
  std::vector<Need> Items;
  bool IsComplete() const;
  int SortOrder() const;
};

/// The steps of the season pass: reached by experience, unlocked with items of the season board, rewards taken.
namespace SeasonPassSteps {

int RewardStep(const SeasonPassLocal& local);
int MaxStep();
SeasonPassStepState GetStepState(UserData& user, int step);
/// What the step asks of the season board, and how many of each the board holds.
std::vector<SeasonQuestProgress::Need> GetNeedItemInfos(const UserData& user, int step);
bool TryUnlockStep(UserData& user, int step);
bool AcceptReward(UserData& user, int step, bool isVip);
bool IsAlreadyAcceptReward(const SeasonPassLocal& local, int step, bool isVip);
bool IsUnlocked(const SeasonPassLocal& local, int step);
bool IsUnlockMaxStep(const SeasonPassLocal& local);
/// Whether steps 0 to the unlocked one hold more rewards, both sides with the pass, than were taken.
bool RewardAvailable(const SeasonPassLocal& local);
/// Whether the step is reached and a side of it, either, is still to take.
bool HaveUnreceivedRewards(const SeasonPassLocal& local, int step);
/// The highest unlocked step with a reward still to take; VIP ones count only while VIP when `withoutVip`.
std::optional<int> HaveUnreceivedRewards(const SeasonPassLocal& local, bool withoutVip);
/// Rewards of steps 0 to the unlocked one still to take, free before VIP; VIP ones only with the pass. A decoration
/// among them goes to its spot at once, and its key to `lobbyObject`.
std::vector<std::pair<int, bool>> GetAllUnreceivedRewards(const SeasonPassLocal& local, std::string& lobbyObject);
/// Grants every reward of steps 0 to the unlocked one still waiting, without popups.
void AcceptAllRewards(UserData& user);
/// Once the season's lobby event takes points no more.
void TryStartPastRewards(UserData& user);
/// Whether the next step asks for items of that type.
bool IsNeedItem(const SeasonPassLocal& local, ItemType type);
/// For testers: every step unlocked, or the next one, without the board's items.
void ForceUnlockAllStep(SeasonPassLocal& local);
void ForceUnlockStep(SeasonPassLocal& local);

}  // namespace SeasonPassSteps

/// The delivery orders of the season board, opened in chains from 1010 on.
namespace SeasonPassQuests {

void CheckDefault(UserData& user);
void CheckOpen(UserData& user);
void OpenQuest(UserData& user, int id);
bool IsQuestComplete(const UserData& user, int id);
/// Whether an open quest asks for items of that type.
bool IsQuestItem(const SeasonPassLocal& local, ItemType type);
/// A season board item's mark, as its quests and the next step change.
Observable<bool> ObservableIsMarked(const UserData& user, ItemType type);
bool CompleteQuest(UserData& user, int id);
std::vector<SeasonQuestProgress> GetSortProgresses(const UserData& user);

}  // namespace SeasonPassQuests
