#pragma once

#include <string>
#include <vector>

#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "ids/reward_type.h"

class ItemHolder;
class LevelId;
class Randomizer_Item;
struct PriceInfo;
struct RewardInfo;
struct Window_Hide;
struct Window_WindowEnqueued;

/// A point of the open map that a reward's items start from: `At` lies in the world of `On`'s canvas.
struct CollectSource {
  Ref<Transform> On;
  Vector3 At;
};

/// Scatters a granted reward as small items, which fly to their counters at a touch, or ever faster by themselves.
class Window_Collect final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  /// An on-map reward with a source starts there, else at `position`; any other starts on the centre line.
  void Show(const RewardInfo& reward, RewardType type, Vector2 position, bool onMap, const Action<>& callback,
            const CollectSource& source = {});
  void ForceHide() { Hide(); }
  /// Sends the next item without the wait; only in a build with the debug tools.
  void ForceCollectTimer();

 private:
  void OnWake() override;
  void OnUpdate() override;
  void OnDisable() override { FinishCurrentCollecting(); }
  void OnWindowEnqueued(const Window_WindowEnqueued& e);
  void OnWindowHide(const Window_Hide& e);

  void SetupPosition(Vector2 position, bool onMap, const CollectSource& source);
  void GenerateItems(const RewardInfo& reward);
  void AddChefCardItems(const RewardInfo& reward);
  void AddEventItems(const RewardInfo& reward);
  /// `what` is the item's booster, or else its target.
  /// Answers how many it added.
  template <class T, class What>
  int AddItems(int count, const What& what, const Sprite& picture);
  /// One currency item for each share, within the items one kind may show.
  void AddBalanceItems(const std::string& cityName, const std::vector<PriceInfo>& shares, const Sprite& picture);
  void AddTicket(const LevelId& level);
  static Ref<Transform> TicketTarget(const LevelId& level);
  void StartAnimation();
  void OnClick(ItemHolder& item);
  void SendRandomItem();
  void SendAllItems();
  void SendItem(Ref<ItemHolder> item, float speedScale);
  void OnItemComplete(const Ref<ItemHolder>& item);
  void Hide();
  void FinishCurrentCollecting();

  Ref<Transform> _itemsRoot;
  Ref<SceneObject> _itemTemplate;
  /// Carries the key's appear clip.
  Ref<SceneObject> _ticketTemplate;
  Ref<Randomizer_Item> _randomizer;
  float _autoCollectTime = 2, _minAutoCollectTime = 0.25f, _autoCollectSpeedup = 0.5f;
  /// A source farther than this from the camera's centre brings the camera to it.
  float _maxXDistance = 600;
  /// Of one kind.
  int _maxItems = 5;

  /// Those not sent yet.
  std::vector<Ref<ItemHolder>> _items;
  std::vector<Ref<ItemHolder>> _inFlight;
  TweenSequence _scatter;
  float _curAutoCollectTime = 0, _clickTimer = 0, _safeTimer = 0;
  bool _isCollecting = false;
  RewardType _type{};
};
