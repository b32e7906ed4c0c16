// The windows that any cooking scene can open.

#include "base/unbuilt.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/tutorial/controller_tutorial.h"

void Starter_Common::OpenWindow_Notice(NoticeMessageTypes type) { OpenWindow_Notice(type, {}); }

void Starter_Common::OpenWindow_Notice(NoticeMessageTypes type, Action<bool> onAnswer) {
  UNBUILT("cooking windows: Window_Notice; also the forms with a window type, an icon and a colour");
  onAnswer(false);
}

void Starter_Common::OpenWindow_NoticeWithDesc(NoticeMessageTypes type, const std::string& description,
                                               Action<bool> onAnswer) {
  UNBUILT("cooking windows: Window_Notice");
  onAnswer(false);
}

void Starter_Common::OpenWindow_NoticeWithDesc(NoticeMessageTypes type, const std::string& description,
                                               Promise<bool> answer) {
  OpenWindow_NoticeWithDesc(type, description, Action<bool>{this, [answer](bool isYes) { answer.Resolve(isYes); }});
}

void Starter_Common::OpenWindow_Force_Update(const std::string& message) {
  UNBUILT("cooking windows: Window_Force_Update");
}

void Starter_Common::OpenWindow_Incompatible_Save() { UNBUILT("cooking windows: Window_Incompatible_Save"); }

void Starter_Common::ShowDialog(const std::string& information, Action<> onYes) {
  UNBUILT("cooking windows: Window_Dialog");
}

void Starter_Common::OpenWindow_Login(Action<bool> onAnswer) {
  UNBUILT("social windows: Window_Login");
  onAnswer(false);
}

void Starter_Common::ShowWindow_Friends(MessageType type, Action<const std::vector<UserInfo>&> onSelected) {
  UNBUILT("social windows: Window_Friends");
}

void Starter_Common::ShowWindow_Messages(MessageType type) { UNBUILT("social windows: Window_Messages"); }

void Starter_Common::OpenPlayWindow(const LevelId& level) { UNBUILT("cooking windows: PlayWindow"); }

void Starter_Common::BuySpoons(int missing, bool isEnough, const std::string& context) {
  UNBUILT("cooking shop: Window_Buy_Spoons");
}

void Starter_Common::OpenShopWindow(ShopTabs tab, bool /*inWindow*/, const std::string& origin) {
  UNBUILT("cooking shop: ShopWindow");
}

void Starter_Common::ShowWindow_Booster_Lock(BoosterName booster) { UNBUILT("cooking windows: Window_Booster_Lock"); }

void Starter_Common::OpenWindow_Buy_Booster(BoosterName booster) { UNBUILT("cooking windows: Window_Buy_Booster"); }

void Starter_Common::ShowWindow_Booster_Sale_Pack(const std::string& packName) {
  UNBUILT("cooking shop: Window_Booster_Sale_Pack");
}

void Starter_Common::OpenWindow_Settings() { UNBUILT("social windows: Window_Settings, on its first tab"); }

void Starter_Common::OpenWindow_SettingsTab(int tab) {
  Controller_Tutorial::Instance()->EmitEvent("open_settings_window");
  UNBUILT("social windows: Window_Settings, and its type for the tab");
}
