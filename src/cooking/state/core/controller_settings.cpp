/*
 * Keeps the player's switches for music, sounds and tutorials, and the choice between HD and LD
 * bundles. The switches go into the save, music and sounds also into the device storage, while the
 * bundle choice travels through the local load and save. A new bundle choice is saved locally and
 * then handed to the loader. If that changes the loader's type, the game leaves for the start-up
 * scene, where StartUp_Open makes the controller drop the old bundles and reload the state.
 */
#include "cooking/state/core/controller_settings.h"

#include "base/fields.h"
#include "cooking/delivery/detector_hi_end_device.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/manager_window.h"
#include "events/app_events.h"
#include "events/scene_events.h"
#include "framework/context/memory_manager.h"
#include "framework/delivery/bundle_cache.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/storage/device_storage.h"

REGISTER_STATE_CONTROLLER(Controller_Settings);

namespace {

constexpr const char* BundlesTutorial = "SelectHdBundles";

// Kept outside the controller, so a new controller finds the debug choice unchanged.
struct DebugChangeBundles {
  bool IsForced = false;
};

IBundlesLoader& BundlesLoader() { return Context_Cooking::Instance().BundleLoader(); }

}  // namespace

// At most one flag is set; a type other than HD and LD leaves both false.
Settings_Bundles Settings_Bundles::OfLoader() {
  const BundlesType type = BundlesLoader().GetBundlesType();
  return {type == BundlesType::HD, type == BundlesType::LD};
}

// A missing attribute takes the value that fits the loader's present type.
void Settings_Bundles::Load(XmlNode node) {
  HdBundlesSelected = node.GetAttrValue("hd_bundles_selected", OfLoader().HdBundlesSelected);
  LdBundlesSelected = node.GetAttrValue("ld_bundles_selected", OfLoader().LdBundlesSelected);
}

void Settings_Bundles::Save(XmlNode node) const {
  node.AddAttrValue("hd_bundles_selected", HdBundlesSelected);
  node.AddAttrValue("ld_bundles_selected", LdBundlesSelected);
}

Controller_Settings::Controller_Settings(Ref<IGameState> owner)
    : Controller_State(std::move(owner)),
      _musicOn(Context_Cooking::DeviceStorage().GetBool(MusicOnPrefName, true)),
      _soundsOn(Context_Cooking::DeviceStorage().GetBool(SoundsOnPrefName, true)) {}

void Controller_Settings::Load(XmlNode node) {
  const IDeviceStorage& device = Context_Cooking::DeviceStorage();
  // The device is asked first, then the save, and last the value held so far, which the
  // constructor sets to true if the device has no key.
  _musicOn = device.GetBool(MusicOnPrefName, node.GetAttrValue("music", _musicOn));
  _soundsOn = device.GetBool(SoundsOnPrefName, node.GetAttrValue("sounds", _soundsOn));
  _tutorialsOn = node.GetAttrValue("tutorials", _tutorialsOn);
  EventManager::Fire(Settings_MusicChange{_musicOn});
  EventManager::Fire(Settings_SoundChange{_soundsOn});
}

void Controller_Settings::PostLoad() {
  // Here the stored choice goes to the loader without a trip to the start-up scene. Where no
  // choice is offered, the stored flags follow the loader instead, and are written only if they
  // differ.
  if (ChangeBundlesAvailable()) {
    TryChangeBundlesType();
  } else if (_bundlesSettings != Settings_Bundles::OfLoader()) {
    _bundlesSettings = Settings_Bundles::OfLoader();
    Owner->SaveLocalOnly();
  }
}

void Controller_Settings::Save(XmlNode node) {
  node.AddAttrValue("music", _musicOn);
  node.AddAttrValue("sounds", _soundsOn);
  node.AddAttrValue("tutorials", _tutorialsOn);

  IDeviceStorage& device = Context_Cooking::DeviceStorage();
  // The default is the opposite of the wanted value, so a missing key counts as different: with
  // music on and no key, GetBool gives false, and true is written.
  for (const auto& [key, isOn] : {std::pair(MusicOnPrefName, _musicOn), std::pair(SoundsOnPrefName, _soundsOn)}) {
    // Each write is a trip to the disk.
    if (device.GetBool(key, !isOn) != isOn) device.SetBool(key, isOn);
  }
}

void Controller_Settings::Reset() {
  Controller_State::Reset();
  // ApplyBundlesChoice subscribes without Listen, so Destroy would not end this subscription.
  EventManager::Unsubscribe<StartUp_Open>(this, &Controller_Settings::OnChangeBundlesType);
}

void Controller_Settings::SetMusicOn(bool isOn) {
  _musicOn = isOn;
  EventManager::Fire(Settings_MusicChange{isOn});
  Owner->Save();
}

void Controller_Settings::SetSoundsOn(bool isOn) {
  _soundsOn = isOn;
  EventManager::Fire(Settings_SoundChange{isOn});
  Owner->Save();
}

bool Controller_Settings::IsTutorialsEnabled() const { return _tutorialsOn && Configs::Current().EnableTutorial; }

void Controller_Settings::SetTutorialsOn(bool isOn) {
  _tutorialsOn = isOn;
  Owner->Save();
}

bool Controller_Settings::ChangeBundlesAvailable() {
  return Global<DebugChangeBundles>().IsForced || (Features::ChangeBundlesType() && Configs::Current().EnableBundles &&
                                                   Detector_Hi_End_Device::CanSelectBundles());
}

void Controller_Settings::SetChangeBundlesAvailable(bool isForced) { Global<DebugChangeBundles>().IsForced = isForced; }

void Controller_Settings::SetHdBundlesOn(bool isOn) {
  _bundlesSettings.HdBundlesSelected = isOn;
  ApplyBundlesChoice();
}

void Controller_Settings::SetLdBundlesOn(bool isOn) {
  _bundlesSettings.LdBundlesSelected = isOn;
  ApplyBundlesChoice();
}

void Controller_Settings::ApplyBundlesChoice() {
  // Saved even if the loader needs no change. The reload replaces this controller, and the next
  // one gets the choice through LocalLoad.
  Owner->SaveLocalOnly();
  if (!TryChangeBundlesType()) return;
  // Subscribed before the scene change, so that the opening scene's event finds its listener.
  EventManager::Subscribe<StartUp_Open>(this, &Controller_Settings::OnChangeBundlesType);
  if (IMapHandler* map = MapHandler::Active()) return map->GoToStartUp();
  Controller_Scenes::Instance()->GoToStartUpScene();
}

bool Controller_Settings::TryChangeBundlesType() const {
  // Only one flag counts, depending on the default. With both flags false, the target is HD where
  // HD is the default, and LD elsewhere.
  const bool isHd =
      Features::DefaultHdBundles() ? !_bundlesSettings.LdBundlesSelected : _bundlesSettings.HdBundlesSelected;
  const BundlesType target = isHd ? BundlesType::HD : BundlesType::LD;
  if (BundlesLoader().GetBundlesType() == target) return false;
  BundlesLoader().SetBundlesType(target);
  return true;
}

void Controller_Settings::OnChangeBundlesType() {
  EventManager::Unsubscribe<StartUp_Open>(this, &Controller_Settings::OnChangeBundlesType);
  BundlesLoader().UnloadBundles();
  BundleCache::Clear();
  Context_Cooking::Instance().ReinitBundleLoader();
  Context_Cooking::Instance().ReinitManager_Window();
  // The renewed loader may not have the chosen type, so the choice is applied again before the
  // state reloads.
  TryChangeBundlesType();
  Owner->Reload();
  MemoryManager::Instance().TrySafeClearMemory(true);

  // Reported as a step away from the default. Both getters ask the loader, not the stored flags.
  if (Features::DefaultHdBundles()) {
    Controller_Statistics::Instance()->SwitchBundles("switch_to_ld", LdBundlesOn());
  } else {
    Controller_Statistics::Instance()->SwitchBundles("switch_to_hd", HdBundlesOn());
  }
}

void Controller_Settings::StartSelectHdBundlesTutorial() {
  if (Manager_Window::Instance().HasAnyActiveWindows()) return;
  if (!ChangeBundlesAvailable() || Controller_Tutorial::Instance()->IsTutorialFinished(BundlesTutorial)) return;
  // The tutorial begins when the notice calls back, whichever value it passes.
  Starter_Common::AbstractInstance()->OpenWindow_Notice(
      NoticeMessageTypes::message_low_end_device,
      {this, [](bool) { Controller_Tutorial::Instance()->TryBeginTutorial(BundlesTutorial); }});
}

void Controller_Settings::Describe(Fields& f) {
  f("_musicOn", _musicOn);
  f("_soundsOn", _soundsOn);
  f("_tutorialsOn", _tutorialsOn);
}
