// The windows that any cooking scene can open.

#include "cooking/state/core/starter_common.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/boosters/booster_windows.h"
#include "cooking/ui/common_windows/compatibility_windows.h"
#include "cooking/ui/common_windows/small_windows.h"
#include "cooking/ui/common_windows/window_buy_spoons.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/settings/window_settings.h"
#include "cooking/ui/shop/shop_window.h"
#include "cooking/ui/social/window_login.h"
#include "cooking/ui/windows/manager_window.h"

// For callers that need no answer: the overload below runs with an empty action, which still
// reaches AddCallback.
void Starter_Common::OpenWindow_Notice(NoticeMessageTypes type) { OpenWindow_Notice(type, {}); }

// The lambda copies type and onAnswer, because the player answers after this method has returned.
void Starter_Common::OpenWindow_Notice(NoticeMessageTypes type, Action<bool> onAnswer) {
  Manager_Window::Instance().ShowWindow<Window_Notice>([=](Window_Notice& notice) {
    notice.Show(type);
    notice.AddCallback(onAnswer);
  });
}

void Starter_Common::OpenWindow_NoticeWith(NoticeMessageTypes type, const NoticeOptions& options) {
  Manager_Window::Instance().ShowWindow<Window_Notice>([=](Window_Notice& notice) { notice.Show(type, options); });
}

void Starter_Common::OpenWindow_NoticeWithDesc(NoticeMessageTypes type, const std::string& description,
                                               Action<bool> onAnswer) {
  Manager_Window::Instance().ShowWindow<Window_Notice>([=](Window_Notice& notice) {
    notice.Show(type);
    // Comes after Show(type), so the caller's text is the last one set.
    notice.ChangeDescription(description);
    notice.AddCallback(onAnswer);
  });
}

// Turns the promise into the action that the overload above takes. Both answers resolve it, a yes
// with true and a no with false, so whoever waits on it must check the value.
void Starter_Common::OpenWindow_NoticeWithDesc(NoticeMessageTypes type, const std::string& description,
                                               Promise<bool> answer) {
  OpenWindow_NoticeWithDesc(type, description, Action<bool>{this, [answer](bool isYes) { answer.Resolve(isYes); }});
}

// Runs spend before returning when gems is at or below GemsSpentWithoutAsking; with one gem more
// it waits for a yes. On a no, spend is dropped and the caller hears nothing, so code that must
// follow the purchase belongs inside spend.
void Starter_Common::ConfirmGems(int gems, Action<> spend) {
  if (gems <= GemsSpentWithoutAsking) return spend();
  AskGems(gems).Then(this, [spend](bool yes) {
    if (yes) spend();
  });
}

// Gives back a promise in both cases: already resolved with true for a small sum, or settled later
// by the window's answer. It takes no gems itself; the caller spends them on true.
Promise<bool> Starter_Common::AskGems(int gems) {
  // A tap that spends a handful of gems stays a single tap; a bigger sum is asked about once.
  if (gems <= GemsSpentWithoutAsking) return Promise<bool>::Resolved(true);
  // The window's callback holds a copy of this promise, and resolving that copy has to reach the
  // one returned below.
  const Promise<bool> answer;
  Manager_Window::Instance().ShowWindow<Window_Notice>([this, gems, answer](Window_Notice& notice) {
    notice.Show(NoticeMessageTypes::spend_gems, {.FormatValue = ToText(gems)});
    notice.AddCallback({this, [answer](bool yes) { answer.Resolve(yes); }});
  });
  return answer;
}

void Starter_Common::OpenWindow_Force_Update(const std::string& message) {
  Manager_Window::Instance().ShowWindow<Window_Force_Update>(
      [=](Window_Force_Update& window) { window.Show(message); });
}

void Starter_Common::OpenWindow_Incompatible_Save() {
  Manager_Window::Instance().ShowWindow<Window_Incompatible_Save>();
}

void Starter_Common::ShowDialog(const std::string& information, Action<> onYes) {
  Manager_Window::Instance().ShowWindow<Window_Dialog>([=](Window_Dialog& dialog) { dialog.Show(information, onYes); });
}

void Starter_Common::OpenWindow_Login(Action<bool> onAnswer) {
  Manager_Window::Instance().ShowWindow<Window_Login>([onAnswer](Window_Login& window) { window.Show(onAnswer); });
}

void Starter_Common::OpenPlayWindow(const LevelId& level) {
  Manager_Window::Instance().ShowWindow<PlayWindow>([level](PlayWindow& window) { window.Show(level); });
}

// isEnough is the caller's verdict and goes on unchanged; nothing here compares it with missing.
void Starter_Common::BuySpoons(int missing, bool isEnough, const std::string& context) {
  Manager_Window::Instance().ShowWindow<Window_Buy_Spoons>(
      [=](Window_Buy_Spoons& window) { window.Setup(missing, isEnough, context); });
}

void Starter_Common::OpenShopWindow(ShopTabs tab, bool /*inWindow*/, const std::string& origin) {
  Manager_Window::Instance().ShowWindow<ShopWindow>([=](ShopWindow& window) { window.Show(tab, origin); });
}

// Does not look up whether the booster is locked; the caller chooses between this and
// OpenWindow_Buy_Booster.
void Starter_Common::ShowWindow_Booster_Lock(BoosterName booster) {
  Manager_Window::Instance().ShowWindow<Window_Booster_Lock>(
      [=](Window_Booster_Lock& window) { window.Show(booster); });
}

void Starter_Common::OpenWindow_Buy_Booster(BoosterName booster) {
  Manager_Window::Instance().ShowWindow<Window_Buy_Booster>([=](Window_Buy_Booster& window) { window.Show(booster); });
}

void Starter_Common::ShowWindow_Booster_Sale_Pack(const std::string& packName) {
  Manager_Window::Instance().ShowWindow<Window_Booster_Sale_Pack>(
      [=](Window_Booster_Sale_Pack& window) { window.Show(packName); });
}

// Opens on tab 0 and, unlike OpenWindow_SettingsTab, emits no tutorial event, so the two differ
// even for tab 0.
void Starter_Common::OpenWindow_Settings() {
  Manager_Window::Instance().ShowWindow<Window_Settings>([](Window_Settings& window) { window.Show(0); });
}

void Starter_Common::OpenWindow_SettingsTab(int tab) {
  // Emitted before the window is requested; swapping the two steps would change the order in which
  // the tutorial hears of it.
  Controller_Tutorial::Instance()->EmitEvent("open_settings_window");
  Manager_Window::Instance().ShowWindow<Window_Settings>([tab](Window_Settings& window) { window.Show(tab); });
}
