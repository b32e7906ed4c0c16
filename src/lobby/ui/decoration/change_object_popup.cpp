#include "lobby/ui/decoration/change_object_popup.h"

#include <algorithm>

#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "lobby/ui/views/view_db.h"
#include "utils/lobby/app_utils.h"

REGISTER_COMPONENT(ChangeObjectItemView);
REGISTER_COMPONENT(ChangeObjectPopup);
REGISTER_COMPONENT(ChangeObjectButton);
REGISTER_COMPONENT(ChangeCancelButton);

namespace {

constexpr const char* CameraLock = "ChangeObject";

Ref<ChangeObjectPopup> Popup() { return UIViewController::GetView<ChangeObjectPopup>(ViewDB::ChangeObject, false); }

bool Listed(const std::vector<int>& showAlways, size_t k) { return k < showAlways.size() && showAlways[k] != 0; }

}  // namespace

void ChangeObjectItemView::Describe(Fields& f) {
  f("Btn_Item", Btn_Item);
  f("Img_Object", Img_Object).Required();
  f("Go_NewTag", Go_NewTag);
  f("Go_Selected", Go_Selected);
  f("bg", bg);
  f("spr_Bg", spr_Bg);
}

void ChangeObjectItemView::OnWake() {
  _scale = GetTransform().LocalScale();
  if (!Btn_Item) Btn_Item = GetComponent<Button>();
  if (Btn_Item)
    Btn_Item->OnClick.Add(this, [this] {
      if (const auto popup = Popup()) popup->OnClick(_entry);
    });
}

void ChangeObjectItemView::SetObject(const ChangeObjectData& entry) {
  _entry = entry;
  Img_Object->SetSprite(AtlasConfig::Instance().GetLobbyObjectIcon(entry.ObjectKey));
  CheckSelected(false);
  const auto& user = UserData::Instance();
  if (Go_NewTag) Go_NewTag->SetActive(user && user->LobbyObjectData->IsNewObject(entry.ObjectKey));
}

void ChangeObjectItemView::Refresh() {
  const auto popup = Popup();
  CheckSelected(popup && popup->SelectedIndex == _entry.Index);
}

void ChangeObjectItemView::CheckSelected(bool on) {
  GetTransform().SetLocalScale(on ? Vector3{_scale.x * 1.2f, _scale.y * 1.2f, 0} : Vector3{_scale.x, _scale.y, 0});
  if (bg && spr_Bg.size() >= 2) bg->SetSprite(spr_Bg[on ? 0 : 1]);
  if (Go_Selected) Go_Selected->SetActive(on);
  if (!on) return;
  if (const auto& user = UserData::Instance(); user && user->LobbyObjectData->IsNewObject(_entry.ObjectKey)) {
    user->LobbyObjectData->SelectObject(_entry.ObjectKey);
  }
}

void ChangeObjectPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("_uiItemChangeObjects", _uiItemChangeObjects);
  f("_uiItemChangeLobbyObjectMsgs", _uiItemChangeLobbyObjectMsgs);
  f("ScrollView_Item", ScrollView_Item);
  f("ScrollView_Object", ScrollView_Object);
}

void ChangeObjectPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  if (const auto& user = UserData::Instance()) _lobbyObjects = user->LobbyObjectData;
}

void ChangeObjectPopup::SetView(const GameData::ChangeableObjectData& row, bool fromTutorial) {
  _gdeChangeableObject = &row;
  _fromTutorial = fromTutorial;
  SelectedIndex = -1;
  SelectedItemType = ItemType::None;
  _datas.clear();
  for (size_t i = 0; i < row.NeedItemTypes.size(); ++i) {
    const auto type = ParseEnum<ItemType>(row.NeedItemTypes[i]);
    if (!type) {
      AppUtils::Error("The " + row.Key + " data has an invalid value of " + row.NeedItemTypes[i] +
                      " ArgumentException");
      continue;
    }
    // Items cannot be counted yet, so only the always-shown ones are offered.
    if (Listed(row.ShowAlways, i)) {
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
    SelectedIndex = controller->GetCurrentIndex();
    controller->SetChangeableInfo(SelectedIndex);
  }
  // Owned decorations first, each group in table order.
  std::ranges::stable_sort(_datas, [this](const ChangeObjectData& a, const ChangeObjectData& b) {
    const auto owned = [this](const ChangeObjectData& d) {
      return d.Type != ItemType::None || (_lobbyObjects && _lobbyObjects->HaveObject(d.ObjectKey));
    };
    return owned(a) && !owned(b);
  });
  SetItems();
  TryShow();
  if (const auto views = UIViewController::Instance()) {
    views->HideAll();
    views->ClearStack();
  }
  Show(false);
}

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

void ChangeObjectPopup::RefreshViews() {
  for (const auto* cells : {&_uiItemChangeObjects, &_uiItemChangeLobbyObjectMsgs}) {
    for (const Ref<ChangeObjectItemView>& cell : *cells) {
      if (cell && cell->IsActiveSelf()) cell->Refresh();
    }
  }
}

void ChangeObjectPopup::OnClick(const ChangeObjectData& entry) {
  LobbyClicks::PlaySound();
  SelectedIndex = entry.Index;
  SelectedItemType = entry.Type;
  if (const auto controller = ChangeObjectController::Instance()) controller->SetChangeableInfo(entry.Index);
  RefreshViews();
}

void ChangeObjectPopup::TryShow() {
  if (CameraController* camera = CameraController::Main()) camera->AllowPanAndZoom(CameraLock, false);
  _locked = true;
}

void ChangeObjectPopup::TryHide(bool isChanged) {
  if (std::exchange(_locked, false)) {
    if (CameraController* camera = CameraController::Main()) camera->AllowPanAndZoom(CameraLock, true);
  }
  if (!isChanged || SelectedIndex == -1 || !_gdeChangeableObject) return;
  if (SelectedItemType != ItemType::None) return;
  if (static_cast<size_t>(SelectedIndex) >= _gdeChangeableObject->NeedLobbyObjects.size() || !_lobbyObjects) return;
  const std::string& key = _gdeChangeableObject->NeedLobbyObjects[static_cast<size_t>(SelectedIndex)];
  if (_lobbyObjects->IsEverChosenObject(key)) return;
  _lobbyObjects->ChooseObject(key);
  if (const auto controller = ChangeObjectController::Instance()) {
    controller->TryShowDialogue(*_gdeChangeableObject, SelectedIndex);
  }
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

void ChangeObjectButton::OnClicked() {
  const auto controller = ChangeObjectController::Instance();
  if (!controller) return;
  LobbyClicks::PlaySound();
  if (controller->CanChange()) controller->Change();
}

void ChangeCancelButton::OnWake() {
  if (const auto button = GetComponent<Button>()) {
    button->OnClick.Add(this, [] {
      LobbyClicks::PlaySound();
      if (const auto controller = ChangeObjectController::Instance()) controller->CancelChange();
    });
  }
}
