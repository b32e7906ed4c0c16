/*
 * Shows two cards, one for the profile on the device and one for the cloud copy, and hands back
 * the profile the player confirms. Each card fills its texts from the profile it is given and
 * keeps that pointer, so the popup can return it later. A card's toggle holds the choice: the card
 * restyles itself when the toggle changes, and the popup listens to both toggles to swap its
 * confirm button.
 */
#include "boot/title/user_profile_select_popup.h"

#include "base/format.h"
#include "boot/profile/user_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_streams.h"
#include "engine/views/ui_view.h"
#include "framework/xml/xml_document.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(UserProfileView);
REGISTER_COMPONENT(UserProfileSelectPopup);

namespace {

// Yields the level as text, ready for the label: a progress node with level="12" gives "12", while
// an empty save, a missing attribute or unreadable XML gives "0".
std::string CookingLevelOf(const UserData& data) {
  if (data.CookSaveData.empty()) return "0";
  try {
    return XmlDocument::Parse(data.CookSaveData).Root().SelectFirstNode("progress").GetAttrValue("level", "0");
  } catch (const XmlException&) {
    // A damaged kitchen save in one copy must not keep the player from choosing between the two.
    return "0";
  }
}

}  // namespace

void UserProfileView::Describe(Fields& f) {
  f("Level", _textQuest).Required();
  f("Gold", _textGold).Required();
  f("Jewel", _textJewel).Required();
  f("Xp", _textXp).Required();
  f("Date", _textDate).Required();
  f("Toggle", _toggle).Required();
  f("Shade", _imgDisable).Required();
  f("New", _goInitData).Required();
}

void UserProfileView::OnWake() {
  // Sets the unselected look at once, with no animation; later toggle changes take 0.15 seconds.
  Select(false, 0);
  _toggle->OnValueChanged.Add(this, [this](bool isOn) { Select(isOn, 0.15f); });
}

void UserProfileView::SetData(std::shared_ptr<UserData> data) {
  // The texts below are read through _data, because the parameter is empty after the move. The
  // profile must not be null.
  _data = std::move(data);
  AppUtils::TermSetFont(_textDate, AppUtils::TermFormat("SaveChoice_Date", _data->DateTimeSave));
  _textGold->SetText(ToText(_data->Gold.Value()));
  _textJewel->SetText(ToText(_data->Jewel.Value()));
  _textXp->SetText(ToText(_data->Exp.Value()));
  _textQuest->SetText(CookingLevelOf(*_data));
}

void UserProfileView::EnableInitData() { _goInitData->SetActive(true); }

// Changes the look alone; IsSelect reads the toggle, so calling this doesn't choose the card.
void UserProfileView::Select(bool select, float duration) {
  // Running tweens are stopped first, or a quick on and off would leave two of them pulling at the
  // same scale and shade.
  Tween::KillOn(&GetTransform());
  Tween::KillOn(_imgDisable);
  Tween::Scale(this, select ? 1 : 0.97f, duration);
  Tween::Fade(_imgDisable, select ? 0 : 25 / 255.0f, duration);
}

bool UserProfileView::IsSelect() const { return _toggle->IsOn(); }

Observable<bool> UserProfileView::OnToggleValueChanged() const { return Streams::Values(*_toggle); }

void UserProfileSelectPopup::Describe(Fields& f) {
  f("Cloud", _userServer).Required();
  f("Device", _userLocal).Required();
  f("Select", _buttonSelect).Required();
  f("NoSelect", _noButtonSelect).Required();
}

void UserProfileSelectPopup::OnWake() {
  Streams::AnyOf(_userServer->OnToggleValueChanged(), _userLocal->OnToggleValueChanged()).Subscribe(this, [this] {
    const bool hasChoice = _userServer->IsSelect() || _userLocal->IsSelect();
    _buttonSelect->SetActive(hasChoice);
    _noButtonSelect->SetActive(!hasChoice);
  });
}

Task<UserProfileSelectPopup::Profile> UserProfileSelectPopup::Show(Profile localData, Profile serverData) {
  _userServer->SetData(serverData);
  _userLocal->SetData(localData);
  Show();
  co_await Streams::Clicks(*_buttonSelect).Where([this] { return Selected() != nullptr; });
  // Taken before the waits, so that a toggle changed while the popup closes can't alter the
  // result.
  const Profile chosen = Selected();
  co_await Wait::Seconds(0.2);
  Hide();
  co_await Wait::Seconds(0.5);
  co_return chosen;
}

Task<UserProfileSelectPopup::Profile> UserProfileSelectPopup::ShowFirst(Profile localData, Profile serverData) {
  _userLocal->EnableInitData();
  return Show(std::move(localData), std::move(serverData));
}

void UserProfileSelectPopup::Show() {
  View().Show();
  GetTransform().SetAsLastSibling();
}

void UserProfileSelectPopup::Hide() { View().Hide(); }

UserProfileSelectPopup::Profile UserProfileSelectPopup::Selected() const {
  // The cloud card wins if both toggles are on; null means that neither is.
  return _userServer->IsSelect() ? _userServer->Data() : _userLocal->IsSelect() ? _userLocal->Data() : nullptr;
}
