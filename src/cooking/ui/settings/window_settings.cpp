/*
 * Runs the settings window: its tabs, its switches, the account button and the buttons that lead
 * to other windows or pages. OnWake reads the stored settings and binds the handlers, OnEnable
 * goes back to the first tab and decides what is offered now, and Show then turns to the asked tab
 * and listens for login and language changes until OnDisable. The login button is the exception:
 * it is bound anew at each refresh, since its action depends on the account. The full download
 * runs as a chain of check, permission, sequence, download and, when room is short, a notice.
 */
#include "cooking/ui/settings/window_settings.h"

#include "cooking/delivery/content_loading.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/common_windows/support_page.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/windows/canvas_window.h"
#include "cooking/utils/tech_support.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "events/app_events.h"
#include "events/social_events.h"
#include "framework/context/service_settings.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Button_Settings_Window_Tab);
REGISTER_COMPONENT(Window_Settings);

namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}
// Replaces the handlers instead of adding one, so a button bound again, as the login button is,
// does not act twice at one press. A missing button is skipped, which lets a layout leave it out.
void Rebind(const Ref<Button>& button, Action<> action) {
  if (!button) return;
  button->OnClick.Clear();
  button->OnClick.Add(std::move(action));
}
template <class T>
void ShowPart(const Ref<T>& part, bool shown) {
  if (part) part->GetObject().SetActive(shown);
}
Controller_Settings* Settings() { return Controller_Settings::Instance().Get(); }

// Asks the loader afresh at each call, so the answer follows downloads that ended meanwhile. An
// empty list means that nothing is left to fetch.
std::vector<NetBundleTags> TagsToDownload() {
  IBundlesLoader& loader = Context_Cooking::Instance().BundleLoader();
  std::vector<NetBundleTags> tags;
  for (const NetBundleTags tag : EnumValues<NetBundleTags>()) {
    if (!loader.IsTagDownloaded(tag)) tags.push_back(tag);
  }
  return tags;
}

}  // namespace

// A tab.

void Button_Settings_Window_Tab::Describe(Fields& f) {
  f("Button", _button).Required();
  f("Text", _text);
  f("IsRequireAnimation", _isRequireAnimation);
  f("EnableSprite", _enableSprite);
  f("DisableSprite", _disableSprite);
  f("EnableColor", _enableColor);
  f("DisableColor", _disableColor);
}

// The scale of the layout is kept here, before a punch can change it.
void Button_Settings_Window_Tab::OnWake() { _baseScale = GetTransform().LocalScale(); }

// Sets the look in every case; forced only leaves out the bounce, for changes that the player did
// not make by a press.
void Button_Settings_Window_Tab::SetState(bool on, bool forced) {
  if (const Ref<Image> image = _button->GetComponent<Image>()) image->SetSprite(on ? _enableSprite : _disableSprite);
  if (_text) _text->SetColor(on ? _enableColor : _disableColor);
  if (!on || forced || !_isRequireAnimation) return;
  // A punch cut short leaves the scale somewhere on its way. Putting the base scale back before
  // the next one keeps quick presses from adding up to a wider or narrower tab.
  if (_punch) _punch.Kill();
  GetTransform().SetLocalScale(_baseScale);
  _punch = TweenSequence(this).Append(
      Tween::PunchScale(&GetTransform(), {0.25f, 0, 0}, 0.3f, {.Vibrato = 2, .Elasticity = 1}));
}

// The window.

void Window_Settings::Tab::Describe(Fields& f) {
  f.Record("Tab");
  f("Type", Type);
  f("Button", Button).Required();
  f("Content", Content).Required();
}

void Window_Settings::Community::Describe(Fields& f) {
  f.Record("Page");
  f("Setting", Setting).Required();
  f("Button", Button).Required();
}

void Window_Settings::Describe(Fields& f) {
  f("Tabs", _tabs);
  f("SoundSwitch", _soundSwitch).Required();
  f("MusicSwitch", _musicSwitch).Required();
  f("HdSwitch", _hdSwitch);
  f("LdSwitch", _ldSwitch);
  f("LoginButton", _loginButton);
  f("LoginText", _loginText);
  f("HelpButton", _helpButton);
  f("SupportButton", _supportButton);
  f("NotificationsButton", _notificationsButton);
  f("LanguagesButton", _languagesButton);
  f("CreditsButton", _creditsButton);
  f("PacksButton", _packsButton);
  f("DownloadButton", _downloadButton);
  f("DownloadContent", _downloadContent);
  f("Community", _community);
  f("Legal", _legal);
  f("AvatarPanel", _avatarPanel);
}

void Window_Settings::DescribeOperations(Operations& op) { op("OpenAvatarWindow", &Window_Settings::OpenAvatarWindow); }

void Window_Settings::OnWake() {
  if (Settings()) {
    // The switches take the stored values silently, so that drawing them does not write the
    // settings back.
    _soundSwitch->SetOnSilently(Settings()->SoundsOn());
    _musicSwitch->SetOnSilently(Settings()->MusicOn());
    if (_hdSwitch) _hdSwitch->SetOnSilently(Settings()->HdBundlesOn());
    if (_ldSwitch) _ldSwitch->SetOnSilently(Settings()->LdBundlesOn());
  }
  _soundSwitch->OnValueChanged.Add({this, [](bool on) {
                                      if (Settings()) Settings()->SetSoundsOn(on);
                                    }});
  _musicSwitch->OnValueChanged.Add({this, [](bool on) {
                                      if (Settings()) Settings()->SetMusicOn(on);
                                    }});
  if (_ldSwitch) {
    _ldSwitch->OnValueChanged.Add({this, [](bool on) {
                                     if (Settings()) Settings()->SetLdBundlesOn(on);
                                   }});
  }
  if (_hdSwitch) _hdSwitch->OnValueChanged.Add({this, &Window_Settings::OnHdSwitch});
  for (const Tab& tab : _tabs) {
    // The handler keeps the type by value, because the loop's reference ends with its turn.
    const SettingsTabType type = tab.Type;
    Rebind(tab.Button->GetButton(), {this, [this, type] {
                                       Sound::Play(AudioEvent::MenuClick);
                                       SwitchTab(type, false);
                                       const auto& statistics = Controller_Statistics::Instance();
                                       // Only a press is counted here; a tab opened through Show
                                       // or OnEnable does not pass through this handler.
                                       if (type == SettingsTabType::Community && statistics)
                                         statistics->EmitPlacement("community_tab");
                                     }});
  }
  Rebind(_helpButton, {this, [this] { OpenOver([](MapStarter& starter) { starter.OpenHelpWindow(); }); }});
  Rebind(_notificationsButton,
         {this, [this] { OpenOver([](MapStarter& starter) { starter.OpenWindow_Notifications(); }); }});
  Rebind(_creditsButton, {this, [this] { OpenOver([](MapStarter& starter) { starter.OpenWindow_Credits(); }); }});
  Rebind(_packsButton, {this, [this] { OpenOver([](MapStarter& starter) { starter.OpenWindow_Content_Packs(); }); }});
  ShowPart(_languagesButton, Configs::Current().EnableLocales);
  Rebind(_languagesButton, {this, [this] { OpenOver([](MapStarter& starter) { starter.OpenWindow_Languages(); }); }});
  Rebind(_downloadButton, {this, [this] { DownloadEverything(); }});
  // A network without an address would be a button to nowhere; without any, the tab itself goes.
  const bool anyCommunity = SetupPages(_community, false);
  SetupPages(_legal, true);
  for (const Tab& tab : _tabs) {
    if (tab.Type == SettingsTabType::Community) ShowPart(tab.Button, anyCommunity);
  }
  // The maker's page is a setting; without one there is nowhere to go.
  ShowPart(_supportButton, SupportPage::Exists());
  Rebind(_supportButton, {this, [] { Wrapper_Tech_Support::ShowSupportPage(); }});
  // Forced, so the first tab is lit without a bounce before anyone has pressed it.
  SwitchTab(SettingsTabType::Settings, true);
}

bool Window_Settings::SetupPages(const std::vector<Community>& pages, bool needsConnection) {
  bool any = false;
  for (const Community& page : pages) {
    // The address is read once and copied into the handler, so a press opens the one that decided
    // whether the button is shown.
    const std::string address = ServiceSettings::Current().GetString(page.Setting);
    ShowPart(page.Button, !address.empty());
    // One address is enough: of three pages with only the second filled in, one button shows and
    // the result is true.
    any = any || !address.empty();
    Rebind(page.Button, {this, [address, needsConnection] {
                           const Ref<Controller_Download>& download = Controller_Download::Instance();
                           const Ref<MapStarter>& starter = MapStarter::Instance();
                           // The connection is tested at the press, not at the binding, since it
                           // can come and go while the window is open. A missing download
                           // controller counts as no connection.
                           if (needsConnection && (!download || !download->IsConnected())) {
                             if (starter) starter->OpenWindow_Notice(NoticeMessageTypes::no_connection);
                             return;
                           }
                           Utils_Platform::OpenAppOrURL(address);
                         }});
  }
  return any;
}

void Window_Settings::OnEnable() {
  // A window opened again starts from its first page, whichever one it was left on.
  SwitchTab(SettingsTabType::Settings, true);
  // The choice of quality is offered only where the build can change it, and then the other one than its own.
  const bool change = Controller_Settings::ChangeBundlesAvailable();
  ShowPart(_hdSwitch, change && !Features::DefaultHdBundles());
  ShowPart(_ldSwitch, change && Features::DefaultHdBundles());
  for (const Tab& tab : _tabs) {
    if (tab.Type == SettingsTabType::Bundles) ShowPart(tab.Button, change);
  }
  // With every town on the device the full download has nothing left to fetch.
  SetShown(_downloadContent, !TagsToDownload().empty());
  SetShown(_avatarPanel, IsAvatarPanelAvailable());
}

// Both conditions are needed: the avatars must be ready and the post_startup bundles must be on
// the device. It is static, so it can be asked without a window.
bool Window_Settings::IsAvatarPanelAvailable() {
  const auto& avatars = Controller_Avatars::Instance();
  return avatars && avatars->IsAvatarsReady() &&
         Context_Cooking::Instance().BundleLoader().IsTagDownloaded(NetBundleTags::post_startup);
}

void Window_Settings::OpenAvatarWindow() {
  // The panel is shown by the same test only as the window opens.
  if (!IsAvatarPanelAvailable()) return;
  OpenOver([](MapStarter& starter) { starter.OpenWindow_Tournament_Avatar(); });
}

// Takes back the two subscriptions made in Show, so a closed window no longer redraws its login
// button.
void Window_Settings::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Settings::OnLoginChange);
  EventManager::Unsubscribe(this, &Window_Settings::OnLanguageChange);
}

void Window_Settings::Show(int tab) {
  Controller().Show();
  // Becoming active turns back to the first page, so the asked one comes after; a page whose button is hidden
  // (pictures in a build of one quality) leaves the first one.
  const auto asked = static_cast<SettingsTabType>(tab);
  // A number that belongs to no tab matches nothing here and leaves the first page as well.
  for (const Tab& each : _tabs) {
    if (each.Type == asked && each.Button->GetObject().IsActiveSelf()) SwitchTab(asked, false);
  }
  EventManager::Subscribe(this, &Window_Settings::OnLoginChange);
  EventManager::Subscribe(this, &Window_Settings::OnLanguageChange);
  // The events tell only of later changes, so the present state has to be drawn once by hand.
  RefreshLogin();
  if (const auto& statistics = Controller_Statistics::Instance()) statistics->EmitPlacement("settings");
}

// Goes through all the tabs, so the former page is hidden and its button dimmed in the same pass
// that lights the new one. Nothing needs to remember which tab was on before.
void Window_Settings::SwitchTab(SettingsTabType type, bool forced) {
  _current = type;
  for (const Tab& tab : _tabs) {
    const bool chosen = tab.Type == type;
    SetShown(tab.Content, chosen);
    tab.Button->SetState(chosen, forced);
  }
}

// Sets the label and the action together from one reading of the login state. It runs when the
// window is shown, at a change of login or language, and after a logout has been tried.
void Window_Settings::RefreshLogin() {
  const auto& social = Controller_Social::Instance();
  if (!social || !_loginButton) return;
  const bool logged = social->IsLoggedInAsUser();
  if (_loginText) _loginText->SetText(Controller_Locale::Trans(logged ? LogoutLoc : LoginLoc));
  // The handler keeps the state that the label was drawn from, so the button does what it says. A
  // login change binds a new handler through OnLoginChange.
  Rebind(_loginButton, {this, [this, logged] {
                          Sound::Play(AudioEvent::MenuClick);
                          const auto& social = Controller_Social::Instance();
                          const auto& starter = MapStarter::Instance();
                          if (!social) return;
                          if (!logged) return Login();
                          if (!starter) return;
                          // Logging out waits for the answer to this question, while logging in
                          // starts at once.
                          starter->ShowDialog(Controller_Locale::Trans(LogoutMessageLoc),
                                              {this, [this] {
                                                 const auto& social = Controller_Social::Instance();
                                                 if (social) social->TryLogout();
                                                 // Drawn from the state after the attempt, so the
                                                 // label follows what TryLogout really did.
                                                 RefreshLogin();
                                                 // Another account's kitchens start from the beginning.
                                                 if (const auto& map = MapStarter::Instance()) map->GoToStart(true);
                                               }});
                        }});
}

void Window_Settings::Login() {
  const Ref<Starter_Common>& starter = Starter_Common::AbstractInstance();
  if (!starter) return;
  // The login may outlast this window; the save goes up however it ended, declined and offline included.
  starter->ProcessLogin({starter.Get(), [] {
                           // This handler belongs to the starter and captures nothing of the
                           // window, and it looks the state up only when it runs.
                           if (const auto& state = GameState::Instance()) state->SaveAndUpload();
                         }});
}

// Turning the switch off is stored at once; turning it on is stored only after a yes to the
// notice. Until then the switch already shows on while the setting still says off.
void Window_Settings::OnHdSwitch(bool on) {
  if (!Settings()) return;
  if (!on) return Settings()->SetHdBundlesOn(false);
  const auto& starter = MapStarter::Instance();
  if (!starter) return;
  starter->OpenWindow_Notice(NoticeMessageTypes::selected_hd_bundles,
                             {this, [this](bool yes) {
                                if (yes) return Settings()->SetHdBundlesOn(true);
                                // After a no the switch goes back to the stored value. It is done
                                // silently, or the change would call OnHdSwitch again.
                                if (_hdSwitch) _hdSwitch->SetOnSilently(Settings()->HdBundlesOn());
                              }});
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything and work only
// through the MapStarter they are given.
void Window_Settings::OpenOver(void (*open)(MapStarter&)) {
  Sound::Play(AudioEvent::MenuClick);
  const auto& starter = MapStarter::Instance();
  if (starter) Controller().OpenOver({this, [open, starter] { open(*starter); }});
}

void Window_Settings::DownloadEverything() {
  // One download at a time: while bundles, tags or a sequence are loading, a press does nothing
  // and makes no sound.
  IBundlesLoader& loader = Context_Cooking::Instance().BundleLoader();
  if (loader.IsDownloadingAnyBundles(false) || loader.IsDownloadingAnyTags(false) ||
      Content_Loading::IsSequenceLoading())
    return;
  // After the test: a click sound heard for the first time opens the sounds' bundle, which would count as a download.
  Sound::Play(AudioEvent::MenuClick);
  const auto& starter = MapStarter::Instance();
  // Counted again at the press, because tags may have arrived since the window was opened.
  std::vector<NetBundleTags> tags = TagsToDownload();
  if (!starter || tags.empty()) return;
  // The total goes into the question: two tags of 30,000,000 and 20,000,000 ask for 50,000,000. It
  // is summed in 64 bits, so it does not wrap past 4 GB.
  uint64_t bytes = 0;
  for (const NetBundleTags tag : tags) bytes += loader.GetTagSize(tag, true);
  // The list moves into the handler, because the answer can come after this function has returned.
  // The sizes are summed before that, while the list is still here.
  starter->RequestDownloadPermission(bytes, true).Then(this, [this, tags = std::move(tags)](bool yes) {
    if (!yes) return;
    // The sequence first, so that the progress panel counts the tags as one download from their first event.
    Content_Loading::InitSequenceLoad(tags);
    Context_Cooking::Instance().BundleLoader().DownloadTagsWithCallback(
        {tags.begin(), tags.end()}, {this, [this](const std::string& /*error*/, int neededMb) {
                                       // Only a need above zero is reported as a lack of room. Any
                                       // other error ends the sequence without a notice from here.
                                       if (neededMb > 0) HandleTagDiskSpaceError(neededMb);
                                       // A tag that never arrived must not hold the progress panel's sequence.
                                       Content_Loading::EndSequenceLoad();
                                       // Asked of the loader rather than taken from the error, so
                                       // the button stays for another try when even one tag is
                                       // missing.
                                       SetShown(_downloadContent, !TagsToDownload().empty());
                                     }});
  });
}

// The task may have to wait several frames, so it is started without holding up the download's
// handler.
void Window_Settings::HandleTagDiskSpaceError(int neededMb) { ShowDiskSpaceError(neededMb).Forget(); }

// Waits frame by frame until no Window_Notice is active and only then opens its own, with the
// missing megabytes put into the text.
Task<> Window_Settings::ShowDiskSpaceError(int neededMb) {
  // The question's notice may still be closing, and a notice asked for while one is on is not shown.
  while (Canvas_Window::HasActiveWindow(WindowClass::Of<Window_Notice>())) co_await Wait::NextFrame();
  // Looked up after the wait, since the map may have been left in the meantime.
  if (const auto& starter = MapStarter::Instance()) {
    starter->OpenWindow_NoticeWithDesc(NoticeMessageTypes::download_error_settings,
                                       Controller_Locale::TransFormat("Common.Window_Notice.DiskSpaceError", neededMb));
  }
}
