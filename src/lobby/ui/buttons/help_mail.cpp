#include "lobby/ui/buttons/help_mail.h"

#include "backend/environment.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "base/strings.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/context/service_settings.h"
#include "lobby/ui/lobby_clicks.h"
#include "platform/device.h"
#include "platform/encoding.h"
#include "utils/lobby/term_format.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

std::string Escaped(std::string_view text) { return Strings::Replace(UrlText::Escape(text), "+", "%20"); }

/// The HUD's Help: a page of where things are, whose Write button starts a mail to support where an address is set.
/// A mail with no address to go to would do nothing at all.
class HelpMailButton final : public Component {
  void OnWake() override {
    const auto button = GetComponent<Button>();
    if (!button) return;
    button->OnClick.Add(this, [] {
      LobbyClicks::CountOnMap(LobbyHUDButtonCategory::Question);
      LobbyClicks::PlaySound();
      UIViewController::ShowView(ViewDB::Help);
    });
  }
};

class HelpPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override {
    BasePopup::Describe(f);
    f("Write", _write);
  }

 private:
  void OnStartShow() override {
    BasePopup::OnStartShow();
    if (_write) _write->SetActive(HelpMail::CanSend());
  }

  Ref<SceneObject> _write;
};

}  // namespace

REGISTER_COMPONENT(HelpMail);
REGISTER_COMPONENT(HelpMailButton);
REGISTER_COMPONENT(HelpPopup);

std::string HelpMail::Link() {
  const Device& device = Device::Current();
  // The whole id is the player's login; its start is enough for support to tell devices apart.
  const std::string deviceId = device.UniqueId().substr(0, 8);
  const std::string body =
      "Please fill in here\n\n\n\n\n\n\nSystem Info\n" +
      Format("Ver.{0} \nOs.{1}\nApp.{2}\nDevice:{3} {4}\nLanguage:{5} \nDeviceID:{6} \nUserID:{7}\n\n\n",
             GlobalVars::Version(), device.PlatformName(), AppUtils::TermFormat("App_Name"), device.Model(),
             device.OperatingSystem(), device.Language(), deviceId, UidController::Instance().Id());
  return Format("mailto:{0}?subject={1}&body={2}", ServiceSettings::Current().GetString("support_mail"),
                Escaped("[Dorrlune] Inquiry Mail"), Escaped(body));
}

bool HelpMail::CanSend() { return !ServiceSettings::Current().GetString("support_mail").empty(); }

void HelpMail::SendMail() {
  if (CanSend()) Device::Current().OpenUrl(Link());
}
