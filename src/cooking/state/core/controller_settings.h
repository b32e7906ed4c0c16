#pragma once

#include "cooking/state/core/controller_state.h"

/// The quality of bundles that the player chose on this device.
struct Settings_Bundles {
  bool HdBundlesSelected = false;
  bool LdBundlesSelected = false;

  /// The choice that matches what the bundle loader uses now.
  static Settings_Bundles OfLoader();

  bool operator==(const Settings_Bundles&) const = default;
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// Music, sounds, tutorials and the quality of bundles. For the first two, the device's word counts over the save's.
class Controller_Settings final : public Controller_State<Controller_Settings> {
 public:
  static constexpr const char* MusicOnPrefName = "Settings_MusicOn_Pref";
  static constexpr const char* SoundsOnPrefName = "Settings_SoundsOn_Pref";

  explicit Controller_Settings(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void LocalLoad(XmlNode node) override { _bundlesSettings.Load(node); }
  void PostLoad() override;
  void Save(XmlNode node) override;
  void Describe(Fields& f) override;
  void LocalSave(XmlNode node) override { _bundlesSettings.Save(node); }
  void Reset() override;

  bool MusicOn() const { return _musicOn; }
  bool SoundsOn() const { return _soundsOn; }
  void SetMusicOn(bool isOn);
  void SetSoundsOn(bool isOn);

  bool IsTutorialsEnabled() const;
  void DisableTutorials() { SetTutorialsOn(false); }
  void ForceEnableTutorials() { SetTutorialsOn(true); }

  bool HdBundlesOn() const { return Settings_Bundles::OfLoader().HdBundlesSelected; }
  bool LdBundlesOn() const { return Settings_Bundles::OfLoader().LdBundlesSelected; }
  /// A change of quality leaves for the start-up scene, where the whole state is reloaded.
  void SetHdBundlesOn(bool isOn);
  void SetLdBundlesOn(bool isOn);
  static bool ChangeBundlesAvailable();
  /// For debugging: offers the choice on any device.
  static void SetChangeBundlesAvailable(bool isForced);
  void StartSelectHdBundlesTutorial();

 private:
  void SetTutorialsOn(bool isOn);
  void ApplyBundlesChoice();
  bool TryChangeBundlesType() const;
  void OnChangeBundlesType();

  bool _musicOn;
  bool _soundsOn;
  bool _tutorialsOn = true;
  Settings_Bundles _bundlesSettings;
};
