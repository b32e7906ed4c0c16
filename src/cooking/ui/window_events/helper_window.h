#pragma once

#include <string>
#include <typeinfo>

#include "base/exception.h"
#include "cooking/state/model/region_id.h"
#include "cooking/ui/window_events/event_base_window.h"
#include "engine/scene/component.h"

class Window_Collect;

/// Shows the popups that features have waiting, one at a time and by priority, while the lobby map is idle.
class Helper_Window final : public Component {
 public:
  static constexpr int UpdateEveryNthFrame = 30;

  /// Made on first use in each scene; nothing is shown in a scene that has none.
  static Helper_Window& Instance();

  /// The events outlast scenes, until the cooking state is set up again.
  static void Setup();
  static void ResetHelper();
  static void AddWindowEvent(Ref<Event_Base_Window> event);
  static void AddStartWindowEvent(Ref<Event_Base_Start_Window> event);

  static void SuppressWindowEventsForShortTime() { Instance()._updateCounter = UpdateEveryNthFrame; }
  static void OnMapLoad() { Instance().CheckWindowEvents(); }
  static void OnAppFocus() { Instance()._updateCounter = UpdateEveryNthFrame / 2; }
  /// Fetches the start window's content of an event city.
  static void LoadExtraContent(const std::string& city);
  static void TryShowWindow_Collect();

  bool CanShowWindow() const;
  bool CanShowWindowSafety() const;
  void CheckWindowEvents();
  template <class T>
  void CheckConcreteEvent() {
    CheckConcreteEvent(::TypeName(typeid(T)));
  }
  void CheckConcreteEvent(std::string_view className);

  bool IsLoadingExtraContent() const { return _extraContentLoading; }
  const Ref<SceneObject>& LoadedExtraContent() const { return _loadedEventContent; }
  const std::string& LastLoadedContentName() const { return _lastLoadedContentName; }

  // Shared between the events.
  Action<Window_Collect&> CollectAction;
  RegionId CongratsRegionId;
  bool IsDownloadError = false;

 private:
  enum class Pass { IgnoringTutorial, Normal, Negative };

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnMarathonChange();
  void OnMarathonActiveChange();

  void TryShowAny();
  bool TryShowWindow(Pass pass);
  bool TryShowStartWindowForEvent();

  int _updateCounter = 0;
  bool _extraContentLoading = false;
  Ref<SceneObject> _loadedEventContent;
  std::string _lastLoadedContentName;
};
