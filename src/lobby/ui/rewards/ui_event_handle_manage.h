#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/task.h"
#include "cooking/ui/rewards/prize_rows.h"
#include "engine/tween/curve.h"
#include "ids/region_id.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/ui/rewards/pool_controller.h"
#include "utils/core/mono_singleton.h"

class Progress_LevelUp;
class Slider;
class Store_Bubble;
class Text;
struct Replay_StateChanged;
struct RewardData;

/// Shows rewards arriving, in the lobby and the kitchens alike. Flights change no balance. Positions are in the world.
class UIEventHandleManage final : public MonoSingleton<UIEventHandleManage> {
 public:
  using PrizeRow = Setup_Event_PrizeRewards::RewardType;

  /// Sprite i flies from position i to position i.
  struct FlyInfo {
    /// The charity button's route. It is ignored until it is given a sprite.
    static FlyInfo CreateCharityFlyInfo();

    std::vector<::Sprite> Sprite;
    std::vector<Vector3> From;
    std::vector<Vector3> To;
  };

  /// A reward as a list shows it.
  struct RewardDisplay {
    Sprite Icon;
    std::string Caption;
  };

  /// Points to add to a levelled bar. Each of the three views is optional.
  struct Roll {
    int Current = 0;
    int Add = 0;
    int Level = 0;
    /// The points that complete a level; -2 past the last, or -1 to show the last one full.
    Delegate<int(int)> TotalOf;
    Ref<Text> LevelText;
    Ref<Text> SliderText;
    Ref<Slider> Bar;
  };

  void Describe(Fields& f) override;

  /// Bursts each row's icon towards the HUD element of its kind. A `startObject` pulses, and replaces `startPos`.
  void FlyUE(const std::vector<PrizeRow>& types, const Ref<SceneObject>& startObject, Vector3 startPos = {});

  // Single images. Each ends when its image has set off.
  Task<> FlyToVipPiggy();
  /// These two take positions as the main camera sees them.
  /// A copy of the sprite flies from one screen point to another; a width above 0 is the size it leaves at.
  void FlyToLevelEnd(const Sprite& sprite, Vector3 from, Vector3 to, float fromWidth = 0);
  void FlysToLevelEnd(const FlyInfo& flights);
  void FlyLevelStar(Vector3 start);
  /// Flies among the children of `within`, when given, so that a popup opened above it covers the flight.
  Task<> FlyLevelTicket(Vector3 start, Vector3 target, const Ref<Transform>& within = {});
  Task<> FlyVIP();
  /// Plays it when the lobby next opens after a kitchen.
  void AddFlyUeOnLobby(FlyInfo flights);

  /// Ends with the first fill of the bar; further levels roll on by themselves.
  Task<> RollNumber(Roll roll);

  /// Sorts a table's reward key into a lobby reward or a cooking one. False for a key that is neither.
  static bool SeparateReward(const std::string& key, int count, std::optional<RewardData>& lobby, RewardInfo& cooking);
  static std::vector<PrizeRow> GetCookRewardInfo(const RewardInfo& reward) {
    return Setup_Event_PrizeRewards::RowsOf(reward);
  }
  // These stop at the first unknown key; what came before it stays listed or granted.
  static std::vector<RewardDisplay> UnifyRewradInfo(const std::vector<std::string>& keys,
                                                    const std::vector<int>& counts);
  static std::vector<RewardDisplay> UnifyRewradInfo(const std::string& key, int count) {
    return UnifyRewradInfo(std::vector{key}, std::vector{count});
  }
  // A claimed mail's icons wait in the hub's bubble, each with the place on the HUD it flies to.
  using BubblePair = std::pair<Sprite, BubbleTarget>;
  /// As `UnifyRewradInfo`, and it stops at the same first unknown key.
  static std::vector<BubblePair> BubbleRewradInfo(const std::vector<std::string>& keys, const std::vector<int>& counts);
  static BubbleTarget GetBubbleTarget(const PrizeRow* row);
  /// Throws for a reward of no known type.
  static BubbleTarget GetBubbleTarget(const RewardData& reward);
  /// Adds to what the bubble holds, at `where`, hidden.
  void StoreThingsWithBubbles(const Ref<Transform>& where, const std::vector<BubblePair>& pairs);
  /// The bubble goes home and bursts; its icons fly to their places, and it rests empty.
  void ReleaseAirBubbles();

  static bool IssueReward(const std::vector<std::string>& keys, const std::vector<int>& counts,
                          const std::string& where);

  void RemoveTempReplay(const RegionId& region) { std::erase(TempReplayLevels, region); }

  /// The ease of the guide hands.
  ::Curve Curve;
  Ref<Progress_LevelUp> ProgressLevelUp;
  /// The regions that were given new replay levels.
  std::vector<RegionId> TempReplayLevels;
  PoolController Pool;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
  void AddTempReplay(const Replay_StateChanged& change);
  void FlyUEOnLobby();

  Task<> FlyIcon(PrizeRow row, Vector3 start, float delay);
  Ref<SceneObject> TakeImage(const char* key, Vector3 position, float scale, const Sprite& sprite = {},
                             const Ref<Transform>& parent = {});
  /// Throws for a missing image.
  void Place(const Ref<SceneObject>& image, Vector3 position, float scale, const Sprite& sprite = {});
  Task<> GrowAndFly(const char* key, Ref<SceneObject> image, Vector3 target);
  void Fly(const char* key, const Ref<SceneObject>& image, Vector3 target, Action<> onArrival = {},
           float endScale = 0.5f);
  Task<> CountUp(Roll roll, int end, int total);

  Ref<Transform> _transformParent;
  Ref<SceneObject> _iconTemplate;
  Sprite _vipPointSprite;
  Ref<Transform> _vipPointTs;
  Ref<Store_Bubble> _bubble;
  std::vector<FlyInfo> _lobbyFlyUes;
};
