#pragma once

#include <string>
#include <typeinfo>

#include "base/delegate.h"
#include "base/exception.h"
#include "cooking/ui/window_events/event_base_window.h"
#include "engine/scene/component.h"
#include "ids/region_id.h"

class Window_Collect;

/// The one rule for popups that open by themselves, in the lobby and on the cooking maps: they show one at a time, by
/// priority, at an idle moment, never over a lesson, a dialogue, another window, a transition or a finger at work.
/// docs/cooking_ui.md says how a feature puts its popup in the queue.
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
  /// A popup that is due once, shown at the next idle moment by priority. `show` answers whether it opened; one
  /// bound to an owner is dropped with it, so that a map's popup never follows the player into the next scene.
  static void Enqueue(int priority, Delegate<bool()> show);

  /// The lobby's map or a town map, not a board, no screen change, no dialogue and no lobby popup: the checks run.
  static bool IsOnIdleMap();
  /// Nothing stands in a popup's way: the lobby's map or a town map, not changing screen, no dialogue, no window or
  /// popup open, no finger held, no typing, and no press yet on the screen since it became quiet, so that a popup
  /// never takes a tap aimed at what lay under it. Lessons are not asked (see `MayOpenByItself`).
  static bool IsIdle();
  /// `IsIdle`, with no lesson running and no guide's box speaking.
  static bool MayOpenByItself();
  /// The lobby's start-up pass has the first turns; the queue waits while it runs.
  static bool& IsStartUpPassRunning();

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
  void OnScenePostStarted();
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
