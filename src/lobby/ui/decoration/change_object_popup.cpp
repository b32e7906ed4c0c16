/*
 * Fills, runs and closes the chooser for a decoration spot's look. SetView turns a table row into
 * a list of ChangeObjectData, sorts it, and SetItems hands the entries to two fixed sets of cells,
 * one for flowers and one for decorations. A tapped cell reports back to OnClick, which keeps the
 * selection, tells ChangeObjectController which look to use and has the shown cells redraw
 * themselves. The confirm and cancel buttons talk to that controller rather than to the popup's
 * closing code. TryShow and TryHide bracket one showing: while `_locked` is set, the outcome is
 * still open and the camera is held.
 */
#include "lobby/ui/decoration/change_object_popup.h"

#include <algorithm>

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "cooking/map/cheats.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_target_type.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/features/passes/views/periodical_small_views.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/views/can_earn_event_points_view.h"
#include "lobby/guide/guide_hand_click.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(ChangeObjectItemView);
REGISTER_COMPONENT(ChangeObjectPopup);
REGISTER_COMPONENT(ChangeObjectButton);
REGISTER_COMPONENT(ChangeCancelButton);

namespace {

constexpr const char* CameraLock = "ChangeObject";

// Looked up anew at each use, so cells and buttons hold no pointer to the popup; callers check for
// null.
Ref<ChangeObjectPopup> Popup() { return UIViewController::GetView<ChangeObjectPopup>(ViewDB::ChangeObject, false); }

// The flags stand in the same order as the row's looks. A list shorter than the looks is allowed:
// with flags {1, 0}, look 0 is listed regardless, while looks 1 and 2 have to be held or owned.
bool Listed(const std::vector<int>& showAlways, size_t k) { return k < showAlways.size() && showAlways[k] != 0; }

// What the guide says after a lesson's change, kept or not.
constexpr int TutorialChangedDialogue = 3760099;
constexpr int TutorialKeptDialogue = 3760098;

/// The guide writes as fast as the dialogues do.
float DialogueTextSpeed() {
  const Ref<DialogueController> dialogues = DialogueController::Instance();
  return dialogues ? dialogues->TextSpeed : 20;
}

}  // namespace

// A decoration is never lacking, since only flowers are used up by count. Holding exactly the
// needed number is enough: 3 held of 3 is no lack, 2 of 3 is.
bool ChangeObjectData::IsLack() const {
  return Type != ItemType::None && ItemDataUtils::GetTotalUsableItemCount(Type) < NeedCount;
}

// The two kinds are looked up in different places: flowers in the collection, decorations by key
// in the player's saved objects. With no user loaded, a decoration counts as not owned.
bool ChangeObjectData::IsNeedUnlock() const {
  if (Type != ItemType::None) return !ItemCollectionController::HasCollection(Type);
  const auto& user = UserData::Instance();
  return !user || !user->LobbyObjectData->HaveObject(ObjectKey);
}

void ChangeObjectItemView::Describe(Fields& f) {
  f("Btn_Item", Btn_Item);
  f("Img_Object", Img_Object).Required();
  f("Text_ItemCount", Text_ItemCount);
  f("Go_ItemCount", Go_ItemCount);
  f("Go_NewTag", Go_NewTag);
  f("Go_Selected", Go_Selected);
  f("Go_Lock", Go_Lock);
  f("bg", bg);
  f("spr_Bg", spr_Bg);
  f("_uiCanEarnEventPointsObj", _uiCanEarnEventPointsObj);
  f("_uiCanEarnPeriodicalEventPointsObj", _uiCanEarnPeriodicalEventPointsObj);
}

void ChangeObjectItemView::OnWake() {
  // The resting scale is kept once, so CheckSelected always works from it; scaling the current
  // value instead would make a cell grow with each selection, 1.2 and then 1.44.
  _scale = GetTransform().LocalScale();
  if (!Btn_Item) Btn_Item = GetComponent<Button>();
  if (Btn_Item)
    Btn_Item->OnClick.Add(this, [this] {
      if (const auto popup = Popup()) popup->OnClick(_entry);
    });
}

// The cell keeps its own copy of the entry, because the popup clears and rebuilds its list for
// each spot. Flowers take the first branch and return early; the rest is for decorations, which
// have no count but may show a lock.
void ChangeObjectItemView::SetObject(const ChangeObjectData& entry) {
  _entry = entry;
  if (entry.Type != ItemType::None) {
    // Flowers: how many of them the player holds against what the bed uses up, red while too few.
    Img_Object->SetSprite(AtlasConfig::Instance().GetItemIcon(entry.Type));
    const int held = ItemDataUtils::GetTotalUsableItemCount(entry.Type);
    if (Text_ItemCount) {
      // With 2 held and 3 needed this gives a red 2 followed by "/3"; from 3 held on, the first
      // number is green.
      Text_ItemCount->SetText(
          Format("<color={0}>{1}</color>/{2}", entry.IsLack() ? "#b72f2f" : "#2f9a16", held, entry.NeedCount));
    }
    if (Go_ItemCount) Go_ItemCount->SetActive(true);
    if (Go_Lock) Go_Lock->SetActive(false);
    CheckSelected(false);
    const auto collection = ItemCollectionController::Instance();
    // The tag is decided only here. Selecting the cell later records the look as seen but leaves
    // the tag up until the cell is filled again.
    if (Go_NewTag) Go_NewTag->SetActive(collection && collection->IsNewChangeable(entry.Type));
    SetText(GetPoint());
    return;
  }
  Img_Object->SetSprite(AtlasConfig::Instance().GetLobbyObjectIcon(entry.ObjectKey));
  if (Go_ItemCount) Go_ItemCount->SetActive(false);
  if (Go_Lock) Go_Lock->SetActive(entry.IsNeedUnlock());
  CheckSelected(false);
  const auto& user = UserData::Instance();
  if (Go_NewTag) Go_NewTag->SetActive(user && user->LobbyObjectData->IsNewObject(entry.ObjectKey));
}

// Returns the price of one flower times the number the bed needs: at 5 points each and a need of 3
// the badge says 15. The sources are tried in order and the first match wins: a booster flower's
// price, the flower named by the first running event's row, then the item's own points, with
// negatives taken as 0.
int ChangeObjectItemView::GetPoint() const {
  const auto events = LobbyEventController::Instance();
  if (!events) return 0;
  const auto current = events->GetCurrentEvents(LobbyEventController::Category::FlowerPlanting);
  if (current.empty()) return 0;
  // The badge promises what the planting pays: an event's own flower earns the event's price for it.
  int each = 0;
  if (const auto booster = events->IsBoosterFlower(_entry.Type)) {
    each = *booster;
  } else if (const auto* row = LobbyEventController::GetRow(current.front());
             row && row->FlowerItemPoint > 0 && !row->FlowerItemKey.empty() &&
             DataItem::GetItemType(row->FlowerItemKey) == _entry.Type) {
    each = row->FlowerItemPoint;
  } else if (const auto* item = DataItem::GetData(_entry.Type)) {
    each = std::max(item->LobbyEventPoint, 0);
  }
  return each * _entry.NeedCount;
}

// Negative table values count as 0, and so does an item without data.
int ChangeObjectItemView::GetPeriodicalEventPoint() const {
  const auto* item = DataItem::GetData(_entry.Type);
  return item ? std::max(item->PeriodicalEventPoint, 0) * _entry.NeedCount : 0;
}

// The given points go to the seasonal badges only; the pass has its own figure, worked out here
// from the entry, so `_entry` has to be set first.
void ChangeObjectItemView::SetText(int points) {
  if (_uiCanEarnEventPointsObj) {
    for (const auto& badge : _uiCanEarnEventPointsObj->CanEarnEventPoints()) {
      if (badge) badge->SetText(points);
    }
  }
  if (_uiCanEarnPeriodicalEventPointsObj) {
    const int pass = GetPeriodicalEventPoint();
    for (const auto& badge : _uiCanEarnPeriodicalEventPointsObj->CanEarnEventPoints()) {
      if (badge) badge->SetText(pass);
    }
  }
}

void ChangeObjectItemView::Refresh() {
  const auto popup = Popup();
  // The comparison is by the look's place in the table, not by the cell's place on screen: after
  // sorting, the first cell may well hold Index 2.
  CheckSelected(popup && popup->SelectedIndex == _entry.Index);
}

// Besides the drawing, turning a cell on has a lasting effect: a look still marked as new is
// recorded as seen. Turning it off records nothing, which lets SetObject use it to reset a cell.
void ChangeObjectItemView::CheckSelected(bool on) {
  GetTransform().SetLocalScale(on ? Vector3{_scale.x * 1.2f, _scale.y * 1.2f, 0} : Vector3{_scale.x, _scale.y, 0});
  if (bg && spr_Bg.size() >= 2) bg->SetSprite(spr_Bg[on ? 0 : 1]);
  if (Go_Selected) Go_Selected->SetActive(on);
  if (!on) return;
  if (_entry.Type != ItemType::None) {
    const auto collection = ItemCollectionController::Instance();
    if (collection && collection->IsNewChangeable(_entry.Type)) collection->SetChangeable(_entry.Type);
    return;
  }
  if (const auto& user = UserData::Instance(); user && user->LobbyObjectData->IsNewObject(_entry.ObjectKey)) {
    user->LobbyObjectData->SelectObject(_entry.ObjectKey);
  }
}

void ChangeObjectPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("_uiItemChangeObjects", _uiItemChangeObjects);
  f("_btnSelect", _btnSelect);
  f("_btnCancel", _btnCancel);
  f("_btnBack", _btnBack);
  f("_goPanelText", _goPanelText);
  f("_textDesc", _textDesc);
  f("Btn_BG", Btn_BG);
  f("Go_Tutorial", Go_Tutorial);
  f("Text_GuideDialogue", Text_GuideDialogue);
  f("_uiItemChangeLobbyObjectMsgs", _uiItemChangeLobbyObjectMsgs);
  f("ScrollView_Item", ScrollView_Item);
  f("ScrollView_Object", ScrollView_Object);
}

void ChangeObjectPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  // Shared ownership of the saved objects is taken once, at injection. Without a user the pointer
  // stays null, and then only decorations flagged to show always are listed.
  if (const auto& user = UserData::Instance()) _lobbyObjects = user->LobbyObjectData;
}

void ChangeObjectPopup::OnWake() {
  BasePopup::OnWake();
  if (Btn_BG) Btn_BG->OnClick.Add(this, &ChangeObjectPopup::OnBGClicked);
}

// Opens the chooser for one spot. The steps depend on each other: lesson gifts, then the list,
// then the starting selection, and only then the cells, which read that selection while being
// filled.
void ChangeObjectPopup::SetView(const GameData::ChangeableObjectData& row, bool fromTutorial) {
  if (_goPanelText) _goPanelText->SetActive(false);
  SetButtonType(true);
  GuideHandClick::Despawn();
  // Only the address is kept, and TryHide reads it when the chooser closes, so the row must still
  // exist by then.
  _gdeChangeableObject = &row;
  _isClicked = false;
  _fromTutorial = fromTutorial;
  if (fromTutorial) {
    // The lesson brings the tulips it asks to plant.
    if (const auto inventory = FlowerGardenInventoryController::Instance()) {
      // The gifts have to come before the list is built, because what is held and collected
      // decides which flowers are listed and in what order.
      inventory->AddItem(ItemType::hua_yujinxiang_04);
      inventory->AddItem(ItemType::hua_yujinxiang_04);
    }
    const auto collection = ItemCollectionController::Instance();
    if (collection && !ItemCollectionController::HasCollection(ItemType::hua_yujinxiang_04)) {
      collection->AddCollection(ItemType::hua_yujinxiang_04);
    }
  }
  SelectedIndex = -1;
  SelectedItemType = ItemType::None;
  _datas.clear();
  for (size_t i = 0; i < row.NeedItemTypes.size(); ++i) {
    const auto type = ParseEnum<ItemType>(row.NeedItemTypes[i]);
    if (!type) {
      AppUtils::Error("The " + row.Key + " data has an invalid value of " + row.NeedItemTypes[i] +
                      " ArgumentException");
      // A bad name costs only its own entry. The looks after it keep their table positions, since
      // Index is taken from `i` and not from the length of the list.
      continue;
    }
    if (Listed(row.ShowAlways, i) || ItemDataUtils::GetTotalUsableItemCount(*type) > 0) {
      // Index is the position in the row's own list and survives both skipping and sorting; the
      // controller and TryHide find the look by it. A flower with no count in the table gets 0.
      _datas.push_back({static_cast<int>(i), *type, i < row.NeedItemCounts.size() ? row.NeedItemCounts[i] : 0, {}});
    }
  }
  for (size_t i = 0; i < row.NeedLobbyObjects.size(); ++i) {
    const std::string& key = row.NeedLobbyObjects[i];
    if (Listed(row.ShowAlways, i) || (_lobbyObjects && _lobbyObjects->HaveObject(key))) {
      _datas.push_back({static_cast<int>(i), ItemType::None, 0, key});
    }
  }
  const auto controller = ChangeObjectController::Instance();
  if (!row.NeedLobbyObjects.empty() && controller) {
    // A decoration spot opens with its present look selected. A bed of flowers starts at -1
    // instead, which makes the confirm button ask for a choice.
    SelectedIndex = controller->GetCurrentIndex();
    controller->SetChangeableInfo(SelectedIndex);
  }
  // Flowers in the collection first, then those the player has enough of; owned decorations first; else table order.
  const auto rank = [](const ChangeObjectData& d) {
    // Being collected outweighs being plentiful: collected and enough gives 0, collected but short
    // 1, uncollected but enough 2, uncollected and short 3.
    if (d.Type != ItemType::None) return (d.IsNeedUnlock() ? 2 : 0) + (d.IsLack() ? 1 : 0);
    return d.IsNeedUnlock() ? 1 : 0;
  };
  // The sort has to be stable to keep table order among equals: if decoration 0 is not owned while
  // 1 and 2 are, the cells show 1, 2, 0.
  std::ranges::stable_sort(_datas,
                           [&](const ChangeObjectData& a, const ChangeObjectData& b) { return rank(a) < rank(b); });
  SetItems();
  TryShow();
  if (const auto views = UIViewController::Instance()) {
    views->HideAll();
    views->ClearStack();
  }
  Show(false);
  // The guide speaks only in the lesson; a later change of any spot must not find its words still up.
  StartTutorial(fromTutorial);
  // Sent on every opening through a row, lesson or not, and only after the popup has been told to
  // show.
  Controller_Tutorial::Instance()->EmitEvent(EnumName(TutorialTargetType::flower_opend_decorateFlower));
}

void ChangeObjectPopup::SetView(const std::string& descriptionKey) {
  // A preview lists no looks, so without a word of its own the panel would stand empty.
  auto text = descriptionKey.empty() ? std::nullopt : Localization::Find(descriptionKey);
  // The spot's own text comes first, then the shared note; if neither is found, the panel is
  // hidden.
  if (!text) text = Localization::Find("ChangeObject_PreviewNote");
  if (_goPanelText) _goPanelText->SetActive(text.has_value());
  if (text && _textDesc) _textDesc->SetText(*text);
  SetButtonType(false);
  GuideHandClick::Despawn();
  _isClicked = false;
  // Without a row, TryHide still frees the camera but has no placement to record.
  _gdeChangeableObject = nullptr;
  _fromTutorial = false;
  SelectedIndex = -1;
  SelectedItemType = ItemType::None;
  _datas.clear();
  SetItems();
  TryShow();
  if (const auto views = UIViewController::Instance()) {
    views->HideAll();
    views->ClearStack();
  }
  Show(false);
  StartTutorial(false);
}

void ChangeObjectPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("Test_Show", &ChangeObjectPopup::Test_Show);
}

void ChangeObjectPopup::Test_Show() {
  if (!Cheats::IsEnabled()) return;
  Test_SetDatas({ItemType::huayuan_shoutao_03}, {3});
  TryShow();
  Show(false);
}

void ChangeObjectPopup::Test_SetDatas(const std::vector<ItemType>& types, const std::vector<int>& counts) {
  // Checked here as well as in Test_Show, since this method is public and can be called by itself.
  if (!Cheats::IsEnabled()) return;
  if (_goPanelText) _goPanelText->SetActive(false);
  SetButtonType(true);
  _gdeChangeableObject = nullptr;
  _fromTutorial = false;
  _isClicked = false;
  SelectedIndex = -1;
  SelectedItemType = ItemType::None;
  _datas.clear();
  for (size_t i = 0; i < types.size(); ++i) {
    _datas.push_back({static_cast<int>(i), types[i], i < counts.size() ? counts[i] : 0, {}});
  }
  SetItems();
}

void ChangeObjectPopup::SetButtonType(bool fromSelect) {
  if (_btnSelect) _btnSelect->SetActive(fromSelect);
  if (_btnCancel) _btnCancel->SetActive(fromSelect);
  if (_btnBack) _btnBack->SetActive(!fromSelect);
}

// Spreads the entries over the existing cells, in list order. Cells left over are switched off,
// and no cells are created, so at most as many looks show as there are cells. The pointers lead
// into `_datas`, which must not change during the call.
void ChangeObjectPopup::SetItems() {
  std::vector<const ChangeObjectData*> items;
  std::vector<const ChangeObjectData*> objects;
  for (const ChangeObjectData& entry : _datas) (entry.Type != ItemType::None ? items : objects).push_back(&entry);
  const auto fill = [](const std::vector<Ref<ChangeObjectItemView>>& cells,
                       const std::vector<const ChangeObjectData*>& entries) {
    for (size_t j = 0; j < cells.size(); ++j) {
      if (!cells[j]) continue;
      cells[j]->SetActive(j < entries.size());
      if (j < entries.size()) {
        // SetObject draws the cell as not selected, so Refresh has to follow it; the other way
        // round the chosen look would lose its mark.
        cells[j]->SetObject(*entries[j]);
        cells[j]->Refresh();
      }
    }
  };
  fill(_uiItemChangeObjects, items);
  fill(_uiItemChangeLobbyObjectMsgs, objects);
  if (ScrollView_Item) ScrollView_Item->SetActive(!items.empty());
  if (ScrollView_Object) ScrollView_Object->SetActive(!objects.empty());
}

// Redraws the selection only; counts, badges and order stay as SetItems left them. Hidden cells
// are passed over because they may still hold an entry of an earlier spot, whose Index could match
// and have that look recorded as seen.
void ChangeObjectPopup::RefreshViews() {
  for (const auto* cells : {&_uiItemChangeObjects, &_uiItemChangeLobbyObjectMsgs}) {
    for (const Ref<ChangeObjectItemView>& cell : *cells) {
      if (cell && cell->IsActiveSelf()) cell->Refresh();
    }
  }
}

// The selection must be stored before RefreshViews, as each cell reads it back from the popup.
// Nothing is confirmed by a tap.
void ChangeObjectPopup::OnClick(const ChangeObjectData& entry) {
  LobbyClicks::PlaySound();
  _isClicked = true;
  StartNextTutorial();
  SelectedIndex = entry.Index;
  SelectedItemType = entry.Type;
  if (const auto controller = ChangeObjectController::Instance()) controller->SetChangeableInfo(entry.Index);
  RefreshViews();
}

void ChangeObjectPopup::TryShow() {
  if (CameraController* camera = CameraController::Main()) camera->AllowPanAndZoom(CameraLock, false);
  // Stays set until TryHide. OnStartHide takes it as the sign that the look was neither confirmed
  // nor cancelled.
  _locked = true;
}

// Settles one showing: frees the camera, then lets the guide or a first-placement dialogue speak.
// Clearing `_locked` at the start also keeps OnStartHide from cancelling a change already decided,
// and a second call does not release the camera again.
void ChangeObjectPopup::TryHide(bool isChanged) {
  if (std::exchange(_locked, false)) {
    if (CameraController* camera = CameraController::Main()) camera->AllowPanAndZoom(CameraLock, true);
  }
  if (_fromTutorial) {
    if (const Ref<DialogueController> dialogues = DialogueController::Instance()) {
      dialogues->StartDiaglogue(isChanged ? TutorialChangedDialogue : TutorialKeptDialogue, false).Forget();
    }
    // A lesson ends here, so the flower planted in it is not recorded as chosen by the code below.
    return;
  }
  if (!isChanged || SelectedIndex == -1 || !_gdeChangeableObject) return;
  if (SelectedItemType != ItemType::None) {
    // A kind of flower planted for the first time has a word of its own.
    const auto collection = ItemCollectionController::Instance();
    if (!_gdeChangeableObject->NeedItemTypes.empty() && collection &&
        !collection->IsEverChosenChangeable(SelectedItemType)) {
      // Recorded before the dialogue starts, so the same kind does not speak again at the next
      // planting.
      collection->ChooseChangeable(SelectedItemType);
      if (const auto controller = ChangeObjectController::Instance())
        controller->TryShowDialogueAsync(_gdeChangeableObject, SelectedIndex).Forget();
    }
    return;
  }
  // The cast covers both ends of the range: with 3 looks, 0 to 2 pass, while a negative index
  // becomes a huge number and is turned away like 3.
  if (static_cast<size_t>(SelectedIndex) >= _gdeChangeableObject->NeedLobbyObjects.size() || !_lobbyObjects) return;
  const auto index = static_cast<size_t>(SelectedIndex);
  const std::string& key = _gdeChangeableObject->NeedLobbyObjects[index];
  const auto controller = ChangeObjectController::Instance();
  if (!_lobbyObjects->IsEverChosenObject(key)) {
    _lobbyObjects->ChooseObject(key);
    if (controller) controller->TryShowDialogue(*_gdeChangeableObject, SelectedIndex);
  }
  // The look may bring owned decorations of other kinds along, placed for the first time with it.
  for (const std::string& type : TryGetAdditionalDialogues(key, SelectedIndex)) {
    // The looks of the further kinds are matched by position: choosing look 2 here considers look
    // 2 of each of their rows. A row that is too short, or a decoration not owned or already
    // placed before, is skipped without ending the loop.
    const auto* row = GameData::Find<GameData::ChangeableObjectData>(type);
    if (!row || row->NeedLobbyObjects.size() <= index) continue;
    const std::string& other = row->NeedLobbyObjects[index];
    if (!_lobbyObjects->HaveObject(other) || _lobbyObjects->IsEverChosenObject(other)) continue;
    _lobbyObjects->ChooseObject(other);
    if (controller) controller->TryShowDialogue(*row, SelectedIndex);
  }
}

// Goes from the decoration's key to its table row, from the row's area and index to the spot on
// the map, and from there to the chosen look of the spot's first child. A missing link or an index
// out of range gives an empty list. The names returned serve as keys to the changeable-object
// table.
std::vector<std::string> ChangeObjectPopup::TryGetAdditionalDialogues(const std::string& lobbyObjectKey, int index) {
  const auto* row = GameData::Find<GameData::LobbyObjectData>(lobbyObjectKey);
  const MapController* map = MapController::Instance();
  const Ref<ChangeablePressInteractionObj> spot =
      row && map ? map->GetChangeable(row->MapArea, row->ChangeableIndex) : Ref<ChangeablePressInteractionObj>();
  if (!spot || spot->changeableChildDatas.empty() || index < 0) return {};
  const auto& looks = spot->changeableChildDatas.front().imageDatas;
  if (static_cast<size_t>(index) >= looks.size()) return {};
  std::vector<std::string> types;
  for (const ChangeableChildAdditionalData& additional : looks[static_cast<size_t>(index)].additionalDatas) {
    types.push_back(EnumName(additional.changeableType));
  }
  return types;
}

void ChangeObjectPopup::OnStartHide() {
  BasePopup::OnStartHide();
  // Closed by anything but the two buttons (a scene change, a forced hide): the map keeps no unconfirmed look.
  if (_locked) {
    if (const auto controller = ChangeObjectController::Instance()) controller->CancelChange();
  }
}

void ChangeObjectButton::OnWake() {
  if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, &ChangeObjectButton::OnClicked);
}

// The order of the checks decides which reason the player hears: a flower that is both uncollected
// and too few is reported as locked, not as lacking. Decoration spots skip the flower checks and
// go straight to the controller.
void ChangeObjectButton::OnClicked() {
  const auto controller = ChangeObjectController::Instance();
  if (!controller) return;
  LobbyClicks::PlaySound();
  const auto popup = Popup();
  const auto* row = controller->GetCurrentData();
  if (row && !row->NeedItemTypes.empty() && popup) {
    // A flower bed asks for a chosen flower, known to the collection, and enough of it.
    if (popup->SelectedIndex == -1) {
      BubbleupNoticeView::Toast(AppUtils::TermFormat("UIChangeObject_SelectFlower"));
      return;
    }
    if (popup->SelectedItemType != ItemType::None &&
        !ItemCollectionController::HasCollection(popup->SelectedItemType)) {
      BubbleupNoticeView::Toast(AppUtils::TermFormat("UIChangeObject_NeedUnlockFlower"));
      return;
    }
  }
  if (controller->CanChange()) return controller->Change();
  if (controller->GetLackCount() > 0) {
    BubbleupNoticeView::Toast(AppUtils::TermFormat("UIChangeObject_LackFlower", controller->GetLackCount()));
    return;
  }
  // Every look of a spot is shown, owned or not: a press that cannot place one says why rather than doing nothing.
  if (row && row->NeedItemTypes.empty()) BubbleupNoticeView::Toast(AppUtils::TermFormat("UIChangeObject_NotOwned"));
}

// Nothing here hides the popup or frees the camera; that is left to the controller.
void ChangeCancelButton::OnWake() {
  if (const auto button = GetComponent<Button>()) {
    button->OnClick.Add(this, [] {
      LobbyClicks::PlaySound();
      if (const auto controller = ChangeObjectController::Instance()) controller->CancelChange();
    });
  }
}

// A tap beside the looks moves the guide along just as a choice does, but leaves the selection
// alone.
void ChangeObjectPopup::OnBGClicked() {
  _isClicked = true;
  StartNextTutorial();
}

void ChangeObjectPopup::StartTutorial(bool on) {
  if (Go_Tutorial) Go_Tutorial->SetActive(on);
  if (!on) return;
  _isFinished = false;
  WriteGuide("TUTORIAL_ChangeObject1");
}

// The second line needs both the first one fully written and a tap, in either order. A tap during
// the writing is remembered in `_isClicked`, and the writer's end calls this method again.
void ChangeObjectPopup::StartNextTutorial() {
  if (!_isFinished || !_isClicked) return;
  // Reset so that further taps do not start the second line over; its writer gets no callback, so
  // the flag stays down until a new lesson.
  _isFinished = false;
  _textWriter.StartWriter(Text_GuideDialogue, AppUtils::TermFormat("TUTORIAL_ChangeObject2"), DialogueTextSpeed());
}

// With no text to write to, `_isFinished` is never raised, and so StartNextTutorial stops before
// it would reach for the same text.
void ChangeObjectPopup::WriteGuide(const char* term) {
  if (!Text_GuideDialogue) return;
  _textWriter.StartWriter(Text_GuideDialogue, AppUtils::TermFormat(term), DialogueTextSpeed(), {this, [this] {
                                                                                                  _isFinished = true;
                                                                                                  StartNextTutorial();
                                                                                                }});
}
