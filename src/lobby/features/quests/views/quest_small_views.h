#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/virtual_list.h"
#include "lobby/features/quests/quest_progress.h"

class Button;
class ICustomQuestProgress;
class Image;
class ItemBase;
class IQuestProgress;
class QuestProgressLevel;
class Slider;
class Text;
struct QuestGroup;
namespace GameData {
struct LocalEventData;
struct QuestData;
}  // namespace GameData

/// A quest card's picture: the one its row names, or else the finished look of the quest's own object on the map.
/// Empty when the area or its object is not there.
Sprite QuestTaskImage(const GameData::QuestData& row);

/// A quest's title or description, from a term of its row. A card may be filled before its texts wake.
class QuestTermText : public Component {
 public:
  enum class Field { Title, Desc };

  void SetQuestId(int questId);
  void SetCustomQuestId(int questId);

 protected:
  explicit QuestTermText(Field field) : _field(field) {}
  Text& Label();

 private:
  void OnWake() override;
  Field _field;
  Ref<Text> _text;
};

/// A quest's description, in the colours of its local event when it belongs to one.
class QuestDescText final : public QuestTermText {
 public:
  QuestDescText() : QuestTermText(Field::Desc) {}
  /// None keeps the plain quest's colours.
  void SetQuest(const GameData::LocalEventData* event);
};

/// A quest's title.
class QuestTitleText final : public QuestTermText {
 public:
  QuestTitleText() : QuestTermText(Field::Title) {}
};

/// The picture of a quest's area: the area's own on the map, or the spot's decoration. Hidden when there is none,
/// so that a recycled row never shows another quest's picture.
class QuestScrollerCellItemIconView final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetIcon(const IQuestProgress& entry);
  void SetCustomQuestIcon(const ICustomQuestProgress& entry);
  void SetQuestIcon(int questId);

 private:
  void Show(const Sprite& sprite);
  Ref<Image> _image;
};

/// A bar with its label, for an area's or a task group's progress.
class QuestScrollerCellItemProgressView final : public Component {
 public:
  void Describe(Fields& f) override;
  /// The label gives the percentage.
  void SetProgress(int total, int complete);
  /// The label gives the counts.
  void SetFormatProgress(int total, int complete);
  void CustomSetupProgress(float value, const std::string& text);
  void SetAreaTaskProgress(int questId);
  /// Hidden for a quest with no row.
  void SetQuest(int questId);
  void SetAreaProgress(const QuestGroup* group);
  void SetCustomQuest(const ICustomQuestProgress& entry);
  void SetProgress(const IQuestProgress& entry);

  /// Completed over total, within 0 and 1; an empty total is no progress.
  static float Ratio(int total, int complete);
  /// A spot's bar that has begun shows a sliver at least, so that 1 in 100 is not read as nothing.
  static float SpotValue(float ratio);

 private:
  void Apply(float value, const std::string& text);
  Ref<Slider> _slider;
  Ref<Text> _text;
};

/// The level that a level quest waits for.
class QuestScrollerRowCellItemLevelTextView final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetData(const QuestProgressLevel& entry);

 private:
  Ref<Text> _textLevel;
};

/// The badge with the number of quests, story and spots together, that can be done now.
class QuestNoticeCompleteCountView final : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

 private:
  Ref<Text> _textCount;
};

/// One thing that a quest asks for: its picture, how much of it is held, and a button to the item's page in the
/// handbook. A quest of a local event takes the event's tint behind it.
class QuestScrollerRowCellItemItemInfoView : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  /// `row` is the lobby quest that asks for it, or none.
  void SetData(const QuestItem& item, const GameData::QuestData* row);
  const QuestItem& Item() const { return _item; }

  /// The background behind the needs of a local event's quest; none for a plain quest or an unknown event.
  static std::optional<Color> EventBackground(const std::string& eventKey);

 private:
  void OnClickInfo();

  Ref<Button> _buttonInfo;
  Ref<Button> _buttonInfoComplete;
  std::vector<Ref<ItemBase>> _items;
  Ref<Text> _textCount;
  Ref<SceneObject> _objInfo;
  Ref<Image> _ItemBG;
  std::vector<Ref<SceneObject>> _goComplete;
  QuestItem _item;
  Color defaultColor, highlightColor, defaultCompleteColor, highligCompletehtColor;
};

/// The same line under the information popups' name. Not registered: our information popup asks only for stars, so
/// no template of ours has a line for it.
class QuestInfoIItemView final : public QuestScrollerRowCellItemItemInfoView {};

/// The line under the running event's card; it shows nothing of its own.
class QuestEventBorderCellItemView final : public ListCell {};
