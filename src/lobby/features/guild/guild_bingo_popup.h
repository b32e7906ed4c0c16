#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/observable.h"
#include "views/base_popup.h"

DECLARE_NAMED_ENUM(ItemType);
class Image;
class SceneObject;
class Text;
class Transform;

/// One goal of a guild bingo: items of one type handed in towards a count, for points.
struct GuildBingoMission {
  /// The item type's name.
  std::string goal;
  int goal_count = 1;
  int progress = 0;
  bool submitted = false;
  int point = 0;
  /// Paid instead of `point` once the goal has been handed in and reached.
  int repeat_point = 0;
};

/// A guild's bingo card as the guild's service sends it, with the time it may be played.
struct GuildBingoData {
  int bingo_key = 0;
  DateTime start_time;
  DateTime end_time;
  std::vector<GuildBingoMission> missions;
};

/// "GuildBingo": the guild's bingo card, and what the board and its buttons ask of it. Only a guild's service loads
/// a card, and no guild can be joined here, so for a player none is ever loaded and every answer is "no".
class GuildBingoPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  static void SetData(std::optional<GuildBingoData> data);
  static const GuildBingoData* Data();
  /// A card with goals is loaded, it has not ended, the player is in a guild, and a goal names the type.
  static bool IsQuestItem(ItemType type);
  /// The points a mission for the type pays under the same conditions; 0 otherwise.
  static int GetQuestPoint(ItemType type);
  /// Within the card's playable time while the player is in a guild; looked at once and every second.
  static Observable<bool> IsEventEnabled();

  /// Shows the card (its goals' list with `isQuestView`) with the mission for the type chosen.
  void SetBingoView(bool isQuestView, ItemType itemType);
  void ShowBoard() { SetPage(false); }
  void ShowQuests() { SetPage(true); }
  /// A tap on a cell of the card.
  void Choose(int index);
  /// The chosen mission, or -1.
  int Selected() const { return _selected; }

 private:
  void OnStartShow() override;
  void SetPage(bool isQuestView);
  void Refresh();

  Ref<Transform> _cells;
  Ref<SceneObject> _cellTemplate;
  Ref<SceneObject> _boardView;
  Ref<SceneObject> _questView;
  Ref<SceneObject> _boardTabOn;
  Ref<SceneObject> _questTabOn;
  Ref<Image> _questIcon;
  Ref<Text> _questName;
  Ref<Text> _questProgress;
  Ref<Text> _questPoints;
  Ref<Text> _timeLeft;
  int _selected = -1;
  bool _isQuestView = false;
};
