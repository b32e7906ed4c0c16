/*
 * Loads the look an event gives to a window and lends pieces of it to that window. TryLoadContent
 * answers through OnReadyToDraw, at once for ordinary levels or content already there, otherwise
 * when the load succeeds, fails or runs out of time. _request and _waiting are shared by all these
 * paths: a reply counts only if its number is the latest and the wait is still open, so a newer
 * call silences an older one. SetContentToPlace and ResetMovedContent form a pair, the second
 * undoing what the first did.
 */
#include "cooking/kitchen/ui/initializer_base_content.h"

#include <algorithm>

#include "base/frame_time.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "cooking/ui/windows/window_exceptions.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

// TryLoadContent checks against this table just to log an error; a window or level type not listed
// here is still loaded.
const std::vector<DressedWindow>& Initializer_Base_Content::DressedWindows() {
  using enum LevelType;
  static const std::vector<DressedWindow> windows{
      // The city maps of the events; the small truck plays from the region popup, without this window.
      {"PlayWindow", {FoodCourt, ExtraContent, LargeFT, Diner}},
      {"WinWindow", {ExtraMap, FoodCourt, ExtraContent, LargeFT, Diner}},
      {"LoseWindow", {ExtraMap, FoodCourt, ExtraContent, LargeFT, Diner}},
      // Only where leaving costs the event's progress.
      {"Window_Leave_Event_Level", {ExtraMap, ExtraContent, LargeFT}},
      {"Window_Open_Road_Branch", {ExtraContent}},
  };
  return windows;
}

void Initializer_Base_Content::TryLoadContent(const std::string& templateName, LevelType levelType, float timeOut) {
  // The new number makes replies to earlier requests stale.
  const int request = ++_request;
  // Closes any earlier wait, so that OnUpdate cannot time it out after an early return below.
  _waiting = false;
  if (!LevelTypeExtensions::IsCustomType(levelType)) return OnReadyToDraw(false);
  const auto& windows = DressedWindows();
  const auto listed = std::ranges::find(windows, templateName, &DressedWindow::Name);
  if (listed == windows.end() || std::ranges::find(listed->LevelTypes, levelType) == listed->LevelTypes.end()) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Window, "{0} asks for a dress for {1} that the content check does not know",
                          templateName, levelType);
  }
  const std::string city = Controller_Extra_Content_Event::Instance()->CurCityName();
  // Template, level type and city all have to match for the content to be used again.
  if (content && _loadedTemplate == templateName && _loadedType == levelType && _loadedName == city)
    return OnReadyToDraw(true);
  _loadedTemplate = templateName;
  _loadedType = levelType;
  _loadedName = city;
  // Has to be stored before any of the Await calls, as StartWaiting works out the deadline from
  // it.
  _timeOut = timeOut;
  ILoader_Window_Content& loader = ILoader_Window_Content::Instance();
  switch (levelType) {
    case LevelType::ExtraContent:
      // A known city has content of its own, so "Rome" asks for "ExtraContent_Rome"; without a
      // city the common content is used.
      if (!city.empty()) return Await(loader.LoadExtraContent(templateName, city, "ExtraContent_" + city), request);
      return Await(loader.LoadCommonContent(templateName, "ExtraContent"), request);
    case LevelType::LargeFT:
      return AwaitSafe(templateName, Controller_Large_FT::Instance()->LargeFoodTruckName(),
                       Controller_Large_FT::LargeFoodTruckDefaultName, request);
    case LevelType::Diner:
      return AwaitSafe(templateName, Controller_Diner::Instance()->DinerName(), Controller_Diner::DinerDefaultName,
                       request);
    default: return Await(loader.LoadCommonContent(templateName, ToText(levelType)), request);
  }
}

void Initializer_Base_Content::StartWaiting() {
  _waiting = true;
  _deadline = FrameTime::RealTime() + _timeOut;
}

void Initializer_Base_Content::Await(TemplatePromise loading, int request) {
  // Opened before the callbacks are attached, because OnLoaded and Fail ignore a reply while
  // _waiting is false.
  StartWaiting();
  loading.Then(this, [this, request](const Ref<SceneObject>& original) { OnLoaded(original, request); })
      .Catch(this, [this, request](const Failure& error) {
        // A bundle still on its way is an ordinary wait, not a fault.
        Log::TraceException(error, !error.As<Exception_Window_Bundle_Not_Ready>());
        Fail(request);
      });
}

void Initializer_Base_Content::AwaitSafe(const std::string& templateName, const std::string& name,
                                         const std::string& fallback, int request) {
  StartWaiting();
  // An event whose own dress is missing wears the default one, with a wait of its own.
  const auto useFallback = [this, templateName, fallback, request] {
    // Tried only while the first wait is still open: after a timeout or a newer request the
    // fallback is not loaded.
    if (request != _request || !_waiting) return;
    Await(ILoader_Window_Content::Instance().LoadExtraContent(templateName, fallback, fallback), request);
  };
  // Both a null object and a failure lead to the fallback. If that fails too, Await's own handler
  // reports it through Fail.
  ILoader_Window_Content::Instance()
      .SafeLoadExtraContent(templateName, name, name)
      .Then(this, [this, request, useFallback](
                      const Ref<SceneObject>& original) { original ? OnLoaded(original, request) : useFallback(); })
      .Catch(this, [useFallback](const Failure&) { useFallback(); });
}

void Initializer_Base_Content::OnUpdate() {
  // A wait of 0 has no limit.
  if (_waiting && _timeOut > 0 && FrameTime::RealTime() > _deadline) Fail(_request);
}

void Initializer_Base_Content::OnLoaded(const Ref<SceneObject>& original, int request) {
  if (request != _request || !_waiting) return;
  _waiting = false;
  // The old content is kept until its replacement has arrived, so a failed load does not remove
  // it.
  if (content) content->Destroy();
  // The copy is switched off while it is being made, so that it does not appear before the window
  // places it.
  content = InstantiateWith(original, &GetTransform(), [](SceneObject& copy) { copy.SetActive(false); });
  // Comes before OnReadyToDraw, so that the content is prepared by the time drawing is allowed.
  OnContentLoaded();
  OnReadyToDraw(true);
}

void Initializer_Base_Content::Fail(int request) {
  if (request != _request || !_waiting) return;
  _waiting = false;
  // Makes the comparison in TryLoadContent miss next time, so that a failed load is tried again.
  _loadedTemplate.clear();
  OnReadyToDraw(false);
}

// Places a piece of content under `root`, either as a copy that is destroyed later or by moving
// the original, which has to be put back.
void Initializer_Base_Content::SetContentToPlace(const Ref<Transform>& object, const Ref<Transform>& root,
                                                 bool temporary) {
  if (!object || !root) return;
  if (temporary) {
    const Ref<SceneObject> copy = Instantiate(Ref<SceneObject>(&object->GetObject()), root);
    copy->GetTransform().SetAnchoredPosition({0, 0});
    copy->SetActive(true);
    _moved.push_back({.Object = &copy->GetTransform(), .Temporary = true});
    return;
  }
  // The old place is recorded before the move, since SetParent changes the parent and the index
  // that ResetMovedContent needs.
  _moved.push_back({.Object = object,
                    .Parent = object->Parent(),
                    .SiblingIndex = object->SiblingIndex(),
                    .AnchoredPosition = object->AnchoredPosition(),
                    .Active = object->GetObject().IsActiveSelf()});
  object->SetParent(root, false);
  object->SetAnchoredPosition({0, 0});
}

void Initializer_Base_Content::ResetMovedContent() {
  // Goes backwards because each index was recorded after the earlier moves. If A and B are
  // children 0 and 1 and A leaves first, B is recorded at 0. Undone in reverse, B returns to 0 and
  // then A to 0, which pushes B back to 1; going forwards would swap them.
  for (auto it = _moved.rbegin(); it != _moved.rend(); ++it) {
    // A piece destroyed in the meantime has nothing to put back.
    if (!it->Object) continue;
    if (it->Temporary) {
      it->Object->GetObject().Destroy();
      continue;
    }
    // The parent comes first, as the sibling index counts among that parent's children.
    it->Object->SetParent(it->Parent, false);
    it->Object->SetSiblingIndex(it->SiblingIndex);
    it->Object->SetAnchoredPosition(it->AnchoredPosition);
    it->Object->GetObject().SetActive(it->Active);
  }
  // With the list empty, a second call does nothing.
  _moved.clear();
}
