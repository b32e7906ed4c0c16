// The strip of task cards over the merge board: one card per open item quest, best first, at least four with
// placeholders. A finished card leads to its quest on the map; an unfinished one opens the quest list.

#include <algorithm>
#include <memory>
#include <vector>

#include "base/color.h"
#include "base/format.h"
#include "base/singleton.h"
#include "engine/injection/container.h"
#include "engine/localization/localized_text.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/item_stack_controller.h"
#include "lobby/board/records/merge_item_local.h"
#include "lobby/board/widgets/item_widgets.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/views/board_task_popup.h"
#include "lobby/features/quests/views/quest_navigation.h"
#include "lobby/sound/game_sound_controller.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// With one open quest, the strip shows its card and three placeholders.
constexpr int LeastCards = 4;

Color Rgb(int r, int g, int b) { return Color{r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

/// One need of a card: its picture and "held/needed".
class BoardTaskCellInfo final : public Component {
 public:
  void Describe(Fields& f) override {
    f("BG", _bg).Required();
    f("Item", _item);
    f("Count", _count).Required();
    f("Button", _btnItem).Required();
  }
  void Inject(Container&) override { _btnItem->OnClick.Add(this, &BoardTaskCellInfo::OnClicked); }

  // Keeps a copy of the need, because a click arrives long after the caller's reference is gone.
  // `isAllComplete` is meant for this cell alone and decides what a click does.
  void SetItem(const QuestItem& item, bool isComplete, bool isAllComplete, Action<> onClickView) {
    _itemInfo = item;
    _isAllComplete = isAllComplete;
    _onClickView = std::move(onClickView);
    for (const auto& display : _item) {
      if (!display) continue;
      // A need without an item type is a currency, whose picture also takes the amount asked for.
      item.Type != ItemType::None ? display->SetItem(item.Type) : display->SetItem(item.Currencies, item.Goal);
    }
    const bool done = item.IsComplete();
    _bg->SetColor(done ? Rgb(111, 175, 102) : Rgb(217, 179, 135));
    _count->SetColor(done ? Rgb(137, 255, 114) : Rgb(255, 255, 255));
    _count->SetOutlineColor(done ? Rgb(19, 130, 40) : Rgb(130, 84, 19));
    // `Cur` is capped at `Goal`, so holding 7 of 5 reads "5/5".
    _count->SetText(Format("{0}/{1}", item.Cur, item.Goal));
    (void)isComplete;
  }

 private:
  // The cell that completes the card acts like the card's button. Any other cell explains its
  // item, and one that shows a currency does nothing.
  void OnClicked() {
    if (_isAllComplete) {
      if (_onClickView) _onClickView();
    } else if (_itemInfo.Type != ItemType::None) {
      ItemInfoPopup::CheckAndShow(_itemInfo.Type, true);
    }
  }

  Ref<Image> _bg;
  std::vector<Ref<ItemBase>> _item;
  Ref<Text> _count;
  Ref<Button> _btnItem;
  QuestItem _itemInfo;
  bool _isAllComplete = false;
  Action<> _onClickView;
};

/// One card: the needs of a quest, and a button that finishes it or says what it lacks.
class BoardTaskItemInfo final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Complete", _btnComplete).Required();
    f("InComplete", _bgInComplete).Required();
    f("Items", _cells).Required();
    f("Info", _btnInfo).Required();
    f("InfoLabel", _btnInfoText).Required();
    f("InfoImage", _btnInfoImage).Required();
    f("Filled", _noEmptyCell).Required();
    f("Empty", _emptyCell).Required();
  }
  void Inject(Container&) override {
    _btnInfo->OnClick.Add(this, &BoardTaskItemInfo::OnClicked);
    _btnComplete->OnClick.Add(this, &BoardTaskItemInfo::OnClicked);
  }

  // An index at or past `count` makes the card a placeholder. `_data` is replaced before the early
  // return, so a reused card cannot lead to the quest it showed earlier.
  void SetItem(const std::shared_ptr<QuestProgressItem>& quest, int index, int count) {
    _noEmptyCell->SetActive(index < count);
    _emptyCell->SetActive(index >= count);
    _data = quest;
    if (!quest || index >= count) return;
    const int needs = static_cast<int>(quest->Items.size());
    int done = 0;
    // The loop runs over the cells rather than the needs, so that cells left from a quest with
    // more needs are hidden.
    for (int i = 0; i < static_cast<int>(_cells.size()); ++i) {
      const auto& cell = _cells[static_cast<size_t>(i)];
      if (i >= needs) {
        cell->GetObject().SetActive(false);
        continue;
      }
      cell->GetObject().SetActive(true);
      const QuestItem& need = quest->Items[static_cast<size_t>(i)];
      // Must precede `SetItem`, which compares the running count. With three needs all met, the
      // cells see 1, 2 and 3 of 3, so only the last gets the link. If the last need is unmet, the
      // count stops at 2 and no cell gets it.
      if (need.IsComplete()) ++done;
      // Only the cell that completes the count leads to the quest; the others show what they need.
      cell->SetItem(need, quest->IsComplete(), done == needs, {this, &BoardTaskItemInfo::OnClicked});
    }
    // A quest with more needs than the card has cells never offers to finish.
    const bool finished = done == needs;
    // A quest without needs also counts as finished here, since 0 equals 0, in agreement with its
    // own `IsComplete`.
    _btnComplete->GetObject().SetActive(finished);
    _bgInComplete->SetActive(!finished);
    _btnInfoImage->SetSprite(Sprite::Find(finished ? "ui/button_green" : "ui/button_orange"));
    _btnInfoText->SetTerm(finished ? "SeasonPassPopup_btn_Clear" : "UIGuild_Check");
    if (const Ref<Text> text = _btnInfoText->GetObject().GetComponent<Text>())
      text->SetOutlineColor(finished ? Rgb(49, 104, 31) : Rgb(144, 84, 43));
  }

 private:
  // Serves both buttons and the completing cell. It asks the quest itself rather than the card's
  // count, so a met need that has no cell still counts here.
  void OnClicked() {
    if (!_data) return;
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
    if (!_data->IsComplete()) {
      UIViewController::ShowView(ViewDB::Quest);
      return;
    }
    QuestNavigation::GoToQuest(_data);
  }

  Ref<Button> _btnComplete;
  Ref<SceneObject> _bgInComplete;
  std::vector<Ref<BoardTaskCellInfo>> _cells;
  Ref<Button> _btnInfo;
  Ref<LocalizedText> _btnInfoText;
  Ref<Image> _btnInfoImage;
  Ref<SceneObject> _noEmptyCell;
  Ref<SceneObject> _emptyCell;
  // Null on a placeholder, which makes its clicks do nothing.
  std::shared_ptr<QuestProgressItem> _data;
};

/// Fills the strip's list from the quest groups.
class BoardTaskScrollerViewController final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Card", _cardTemplate).Required();
    f("Content", _content).Required();
  }

  // Rebuilds the strip from scratch on each call: fetch the groups, set aside those without needs
  // to show, flatten the rest, rank, pad, then fill the cards. The order matters, because the real
  // count must be taken between ranking and padding.
  void ReloadScroll() {
    const auto quests = QuestController::Instance();
    if (!quests) return;
    _datasList.clear();
    _dataQuestItems.clear();
    _datas = quests->GetQuestGroupDatas();
    // The first entry, which is the group's best ranked, decides for the whole group.
    std::erase_if(_datas, [this](const QuestGroup& group) {
      const IQuestProgress* first = group.First();
      // Level quests and the events' rows have no needs to show here.
      const bool excluded = !first || dynamic_cast<const QuestProgressLevel*>(first) ||
                            !dynamic_cast<const QuestProgressItem*>(first) || first->Type() == "EventOpen" ||
                            first->Type() == "OpenedEvent";
      // Copied here because `erase_if` destroys the group once the predicate answers true.
      if (excluded) _datasList.push_back(group);
      return excluded;
    });
    for (const QuestGroup& group : _datas) {
      for (const auto& entry : group.dataList) {
        // A kept group may still hold level quests behind its first entry; the cast drops them.
        if (auto item = std::dynamic_pointer_cast<QuestProgressItem>(entry)) _dataQuestItems.push_back(std::move(item));
      }
    }
    // Ranks across groups, and equals keep their group order. A main quest with two of three needs
    // met scores 13 + 2 = 15 and stands before a finished side quest at 14; a finished main quest
    // scores 24.
    std::ranges::stable_sort(_dataQuestItems, std::ranges::greater(), &QuestProgressItem::SortOrder);
    // Taken before the padding, since cards compare their index with it to tell quests from
    // placeholders.
    qItemCount = static_cast<int>(_dataQuestItems.size());
    while (_dataQuestItems.size() < LeastCards) _dataQuestItems.push_back(nullptr);
    while (_cards.size() < _dataQuestItems.size()) _cards.push_back(Instantiate(_cardTemplate, _content));
    // Cards are reused and never removed. After six quests shrink to two, the list has four
    // entries: two cards are filled, two are empty and the last two are hidden.
    for (size_t i = 0; i < _cards.size(); ++i) {
      const bool used = i < _dataQuestItems.size();
      _cards[i]->GetObject().SetActive(used);
      if (used) _cards[i]->SetItem(_dataQuestItems[i], static_cast<int>(i), qItemCount);
    }
  }

  int qItemCount = 0;

 private:
  // The template only serves as a source for copies. `ReloadScroll` switches each card in use on
  // explicitly.
  void OnWake() override { _cardTemplate->GetObject().SetActive(false); }

  Ref<BoardTaskItemInfo> _cardTemplate;
  Ref<Transform> _content;
  std::vector<QuestGroup> _datas;
  std::vector<QuestGroup> _datasList;
  std::vector<std::shared_ptr<QuestProgressItem>> _dataQuestItems;
  std::vector<Ref<BoardTaskItemInfo>> _cards;
};

}  // namespace

/// The strip itself: reloads on every quest check, and makes room for the board's stack slot when it holds an item.
class BoardTaskPopup final : public Component {
 public:
  // Returned by reference, so that `Inject` can fill the slot that `ReloadBoardTasks` reads.
  static Ref<BoardTaskPopup>& Instance() { return Global<Ref<BoardTaskPopup>>(); }

  void Describe(Fields& f) override {
    f("Scroller", _scroller).Required();
    f("ScrollView", _scrollView).Required();
    f("WithStack", _withStack);
    f("WithoutStack", _withoutStack);
  }

  // Both sources are optional: without the quest controller the strip gets no check signal, and
  // without a stack controller the list keeps its placement.
  void Inject(Container& container) override {
    Instance() = this;
    const auto quests = QuestController::Instance();
    if (quests) quests->CheckSignal().Subscribe(this, [this] { ShowData(); });
    if (const auto stack = container.TryResolve<ItemStackController>()) {
      // A null top means that the stack is empty, so the list takes its full width back.
      stack->StackItem().Subscribe(this,
                                   [this](const std::shared_ptr<MergeItemLocal>& top) { SetScrollBG(top != nullptr); });
    }
  }

  void ShowData() { _scroller->ReloadScroll(); }

  /// Positions and sizes of the list, with and without the stack slot beside it.
  struct Placement {
    void Describe(Fields& f) {
      f("X", X);
      f("Width", Width);
    }
    float X = 0;
    float Width = 1080;
  };

 private:
  // Refreshes on every enable, so that the strip does not depend on a signal arriving after it
  // appears.
  void OnEnable() override { ShowData(); }

  // Changes only the horizontal place and the width; y and height stay as laid out. By default an
  // occupied stack moves the list to x 102.5 and narrows it from 1080 to 875.
  void SetScrollBG(bool active) {
    const Placement& place = active ? _withStack : _withoutStack;
    const Vector2 at = _scrollView->AnchoredPosition();
    _scrollView->SetAnchoredPosition({place.X, at.y});
    _scrollView->SetSizeDelta({place.Width, _scrollView->SizeDelta().y});
  }

  Ref<BoardTaskScrollerViewController> _scroller;
  Ref<Transform> _scrollView;
  Placement _withStack{102.5f, 875};
  Placement _withoutStack;
};

REGISTER_COMPONENT(BoardTaskCellInfo);
REGISTER_COMPONENT(BoardTaskItemInfo);
REGISTER_COMPONENT(BoardTaskScrollerViewController);
REGISTER_COMPONENT(BoardTaskPopup);

// Lets other code refresh the strip without knowing its class, which is defined here. It does
// nothing while no strip has registered itself.
void ReloadBoardTasks() {
  if (const auto& strip = BoardTaskPopup::Instance()) strip->ShowData();
}
