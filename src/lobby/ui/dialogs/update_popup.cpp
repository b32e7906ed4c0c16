/*
 * Asks the server at intervals whether this version is still current and puts up a popup when it
 * is not. Each tick starts `CheckUpdate`, whose verdict reaches `Show` as a single flag, forced or
 * not. The flag decides which buttons stay, and the store button leaves for the store page. The
 * relaunch popup stands apart: it keeps the code it was last shown with, so that its copy button
 * can use it later.
 */
#include "lobby/ui/dialogs/update_popup.h"

#include "backend/channel/packets.h"
#include "backend/country_code_utils.h"
#include "backend/environment.h"
#include "base/singleton.h"
#include "engine/render/text.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/views/ui_view.h"
#include "lobby/utils/reactive_assistant.h"
#include "platform/device.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/toast_utils.h"

namespace {

// Counted from injection: the first check comes after 5 seconds, later ones 30 * 60 = 1800 seconds
// apart.
constexpr double FirstCheckSeconds = 5;
constexpr double CheckPeriodSeconds = 30 * 60;

/// Opens the game's store page. The page is a setting of the build; without one the button stays away, as a dead
/// link would be.
class UpdateButton final : public Component {
  void OnWake() override {
    GetComponent<Button>()->OnClick.Add(this, [] { GameStoreUtils::MoveToStore(); });
  }
  void OnStart() override { SetActive(!GameStoreUtils::StoreUrl().empty()); }
};

/// Holds the relaunch view and what it would hide; nothing calls for a relaunch yet, so its network check does nothing.
class ForceRelaunch final : public Component {
 public:
  void Describe(Fields& f) override {
    f("ViewRelaunch", _viewRelaunch);
    f("GoHide", _goHide);
  }
  void DescribeOperations(Operations& op) override { op("CheckNet", &ForceRelaunch::CheckNet); }
  void CheckNet() {}

 private:
  Ref<RelaunchPopup> _viewRelaunch;
  std::vector<Ref<SceneObject>> _goHide;
};

}  // namespace

REGISTER_COMPONENT(UpdatePopup);
REGISTER_COMPONENT(UpdateButton);
REGISTER_COMPONENT(ForceRelaunch);
REGISTER_COMPONENT(RelaunchPopup);

Ref<UpdatePopup> UpdatePopup::Instance() { return Global<Ref<UpdatePopup>>(); }

void UpdatePopup::Describe(Fields& f) {
  f("Store", _buttonUpdate).Required();
  f("Hides", _hideButtons);
}

void UpdatePopup::Inject(Container&) {
  // A plain assignment, so a popup injected later takes the place of this one in `Instance`.
  Global<Ref<UpdatePopup>>() = this;
  ReactiveAssistant::OnClickSoundAsObservable(_buttonUpdate).Subscribe(this, &UpdatePopup::MoveToStore);
  for (const auto& button : _hideButtons) {
    // Hiding leaves the ticks running, so a declined update is offered again at the next check
    // that still finds one.
    ReactiveAssistant::OnClickSoundAsObservable(button).Subscribe(this, [this] { GetComponent<UIView>()->Hide(); });
  }
  Streams::Ticks(FirstCheckSeconds, CheckPeriodSeconds).Subscribe(this, [this] { CheckUpdate().Forget(); });
}

Task<> UpdatePopup::CheckUpdate() {
  const VersionRequest request(co_await CountryCodeUtils::AsyncCountryCodeUtils());
  const VersionResponse reply = co_await NetWorkController::AsyncPost<VersionResponse>(request);
  // A failed request ends quietly; the next tick asks again.
  if (!reply.Result()) co_return;
  const VersionCheckResult result = reply.GetVersionCheckResult(GlobalVars::VersionNumber());
  // `None` leaves the view as it is and does not hide a popup already open.
  if (result != VersionCheckResult::None) Show(result == VersionCheckResult::ForceUpdate);
}

void UpdatePopup::Show(bool isForceUpdate) {
  // Set both ways, because an optional notice that follows a forced one needs its buttons back.
  for (const auto& button : _hideButtons) button->SetActive(!isForceUpdate);
  GetTransform().SetAsLastSibling();
  GetComponent<UIView>()->Show();
}

void UpdatePopup::MoveToStore() { GameStoreUtils::MoveToStore(); }

void RelaunchPopup::Describe(Fields& f) {
  f("Code", _textCode).Required();
  f("Copy", _buttonCopy).Required();
}

void RelaunchPopup::Inject(Container&) {
  ReactiveAssistant::OnClickSoundAsObservable(_buttonCopy).Subscribe(this, &RelaunchPopup::OnClickCopy);
}

void RelaunchPopup::Show(std::string code) {
  _code = std::move(code);
  _textCode->SetText(_code);
  GetComponent<UIView>()->Show();
}

void RelaunchPopup::OnClickCopy() {
  // Takes the stored code, not the label's text.
  Device::Current().SetClipboard(_code);
  ToastUtils::Show(AppUtils::TermFormat("Popup_text_copied"));
}
