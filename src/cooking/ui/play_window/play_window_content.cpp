/*
 * Fits the level-start window with extra content that depends on the level's type. TryLoadContent
 * requests it, OnContentLoaded puts its pieces into the window and remembers the views inside the
 * placed copy, and OnReadyToDraw returns control to the window, which then calls DrawContent to
 * fill those views. ResetWindowToDefaultView undoes the moves, and it has to run before other
 * content is placed. The remembered views are valid only for the content placed last.
 */
#include "cooking/ui/play_window/play_window_content.h"

#include <algorithm>

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/features.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/ui/common/event_level_views.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/social/rating_list.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT_AS(PlayWindowContent::Content_Difficult, "PlayWindowContent.Content_Difficult");
REGISTER_COMPONENT_AS(PlayWindowContent::Content_Base, "PlayWindowContent.Content_Base");
REGISTER_COMPONENT_AS(PlayWindowContent::Content_Extra_Map, "PlayWindowContent.Content_Extra_Map");
REGISTER_COMPONENT_AS(PlayWindowContent::Content_Food_Court, "PlayWindowContent.Content_Food_Court");
REGISTER_COMPONENT_AS(PlayWindowContent::Content_Extra_Content, "PlayWindowContent.Content_Extra_Content");
REGISTER_COMPONENT_AS(PlayWindowContent::Content_Large_FT, "PlayWindowContent.Content_Large_FT");
REGISTER_COMPONENT_AS(PlayWindowContent::Content_Diner, "PlayWindowContent.Content_Diner");
REGISTER_COMPONENT_AS(PlayWindowContent::Initializer_Content, "PlayWindowContent.Initializer_Content");

namespace PlayWindowContent {

namespace {

constexpr float LoadingTimeOut = 2;

/// The counterpart in `copy` of a piece under `original`, found by the same path of child indexes.
template <class T>
Ref<T> InCopy(const Ref<T>& piece, Transform& original, Transform& copy) {
  // An optional piece that the layout leaves out simply has no counterpart.
  if (!piece) return {};
  std::vector<int> path;
  // Climbs from the piece to the original's root, noting each child index. A piece that is child 2
  // of child 0 gives {2, 0}; read backwards, that leads to child 0 and then child 2 of the copy.
  // The root itself gives an empty path, and so the copy.
  for (Transform* at = &piece->GetTransform(); at != &original; at = at->Parent().Get()) {
    // The top was reached without meeting the original, so the piece lies outside it and cannot be
    // in the copy.
    if (!at->Parent()) return {};
    path.push_back(at->SiblingIndex());
  }
  Transform* at = &copy;
  for (auto index = path.rbegin(); index != path.rend(); ++index) {
    // The copy must have the same child order as the original; where a child is missing the search
    // ends with nothing.
    const Ref<Transform> child = at->GetChild(*index);
    if (!child) return {};
    at = child.Get();
  }
  return at->GetObject().GetComponent<T>();
}

}  // namespace

void Content_Difficult::Describe(Fields& f) {
  f("Text", Text);
  f("EnableTextColor", EnableTextColor);
  f("DisableTextColor", DisableTextColor);
  f("IsOnlyForCities", IsOnlyForCities);
  f("ObjectsToEnable", ObjectsToEnable);
  f("ObjectsToDisable", ObjectsToDisable);
}

// The marks start hidden because SetEnable may not follow: DrawContent calls it only while the
// feature for marking difficult levels is on.
void Content_Difficult::OnWake() {
  for (const Ref<SceneObject>& object : ObjectsToEnable) {
    if (object) object->SetActive(false);
  }
}

void Content_Difficult::SetEnable(bool isDifficult) {
  if (Text) Text->SetColor(isDifficult ? EnableTextColor : DisableTextColor);
  // The text colour above applies everywhere, but on a custom map a city-only mark leaves its
  // objects as they are.
  if (MapHandler::IsCustomMap() && IsOnlyForCities) return;
  for (const Ref<SceneObject>& object : ObjectsToEnable) {
    if (object) object->SetActive(isDifficult);
  }
  for (const Ref<SceneObject>& object : ObjectsToDisable) {
    if (object) object->SetActive(!isDifficult);
  }
}

void Content_Base::Describe(Fields& f) {
  f("Back", Back);
  f("Stars", Stars);
  f("Content", Content);
  f("Content_Difficult", Content_Difficult);
}

void Content_Food_Court::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("DishImage", DishImage);
}

void Content_Extra_Map::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("EventContent", EventContent);
}

void Content_Extra_Content::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("View_Progress_Level", View_Progress_Level);
}

void Content_Diner::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("View_Progress_Level", View_Progress_Level);
}

void Content_Large_FT::Describe(Fields& f) {
  Content_Base::Describe(f);
  f("EventContent", EventContent);
  f("EventBGImage", EventBGImage);
  f("StepsBGSprs", StepsBGSprs);
}

// The row and the background are passed in because this component belongs to the loaded original,
// whereas the views on display are in the placed copy. Only the step sprites come from the
// component itself.
void Content_Large_FT::Setup(const Ref<Content_Event_Level>& row, const Ref<Image>& background) const {
  const auto* truck = Controller_Large_FT::Instance().Get();
  const SteppedMapEventInfo* event = truck ? truck->CurEventInfo() : nullptr;
  if (!event) {
    Log::TraceWarning(Tag_Cooking_Log::UI, this, "(PlayWindow)Content_Large_FT.Setup: Event info is null");
    return;
  }
  // Fewer sprites than steps means an incomplete set, and then neither the row nor the background
  // is touched.
  if (!truck->IsEventActive() || StepsBGSprs.size() < event->Steps.size()) return;
  if (row) row->SetupExtraLevel(truck->CurLevelId(), true);
  // The empty check still matters: an event without steps passes the size test with no sprites,
  // and clamp needs an upper bound of at least 0.
  if (background && !StepsBGSprs.empty()) {
    const int last = static_cast<int>(StepsBGSprs.size()) - 1;
    // With four sprites, a checkpoint index of 4 takes the last one, 3, and an index of -1 takes
    // the first.
    background->SetSprite(StepsBGSprs[std::clamp(truck->GetCurCheckpointIndex(), 0, last)]);
  }
}

void Initializer_Content::Describe(Fields& f) {
  f("BackRoot", BackRoot).Required();
  f("EventBackRoot", EventBackRoot).Required();
  f("StarsRoot", StarsRoot).Required();
  f("PlayRoot", PlayRoot).Required();
  f("CloseRoot", CloseRoot).Required();
  f("ContentRoot_ExtraMap", ContentRoot_ExtraMap).Required();
  f("ContentRoot_FoodCourt", ContentRoot_FoodCourt).Required();
  f("ContentRoot_ExtraContent", ContentRoot_ExtraContent).Required();
}

void Initializer_Content::TryLoadContent(PlayWindow& window) {
  _parent = &window;
  // Recorded once, while -1 still marks it as unknown and before anything is moved; a later
  // reading could store a shifted place as the default.
  if (_backDefaultSiblingIndex == -1 && window.CommonContentRoot)
    _backDefaultSiblingIndex = window.CommonContentRoot->SiblingIndex();
  const IMapHandler* map = MapHandler::Active();
  if (!map) {
    // The window counts as open from the moment it was asked for; one that never drew would hold every later
    // level-start window back, and the queue behind it. It opens in its own layout instead.
    Log::TraceWarning(Tag_Cooking_Log::UI, this, "PlayWindow.Initializer_Content.TryLoadContent: null");
    return OnReadyToDraw(false);
  }
  Initializer_Base_Content::TryLoadContent("PlayWindow", map->LevelType(), LoadingTimeOut);
}

void Initializer_Content::OnReadyToDraw(bool contentLoaded) {
  if (_parent) _parent->OnReadyToDraw(contentLoaded);
}

// Safe to repeat: the order among siblings is restored only if offsets were applied since the last
// reset, and the exchange clears that flag for the next load.
void Initializer_Content::ResetWindowToDefaultView() {
  ResetMovedContent();
  if (!_parent) return;
  if (_parent->RaitingList) _parent->RaitingList->SetActive(true);
  if (std::exchange(_offsetsApplied, false) && _parent->CommonContentRoot)
    _parent->CommonContentRoot->SetSiblingIndex(_backDefaultSiblingIndex);
}

// Chooses the component by the type of the window's level. Types without special content, and
// content lacking the expected component, both give an empty reference, which the callers check.
Ref<Content_Base> Initializer_Content::GetContent() const {
  if (!content || !_parent) return {};
  switch (_parent->CurLevelId().LevelType()) {
    case LevelType::ExtraMap: return content->GetComponent<Content_Extra_Map>();
    case LevelType::FoodCourt: return content->GetComponent<Content_Food_Court>();
    case LevelType::ExtraContent:
    case LevelType::Diner: return content->GetComponent<Content_Extra_Content>();
    case LevelType::LargeFT: return content->GetComponent<Content_Large_FT>();
    default: return {};
  }
}

void Initializer_Content::OnContentLoaded() {
  // The previous content's pieces go back first, so that the new ones are not placed on top of
  // them.
  ResetWindowToDefaultView();
  // These views belong to the earlier copy. Cleared ahead of the early return, they leave
  // DrawContent nothing stale to fill.
  _eventContent = {};
  _eventBGImage = {};
  _progressView = {};
  _dishImage = {};
  _difficult = {};
  if (!_parent || !content) return;
  const LevelId& level = _parent->CurLevelId();
  const bool isEvent = level.IsCustomLevel();
  // A custom level shows neither the friends' list nor the normal content, making room for the
  // loaded pieces.
  if (_parent->RaitingList) _parent->RaitingList->SetActive(!isEvent);
  if (_parent->NormalContentRoot) _parent->NormalContentRoot->SetActive(!isEvent);
  if (const Ref<Content_Base> loaded = GetContent()) {
    const auto place = [this](const Ref<SceneObject>& piece, const Ref<Transform>& root) {
      if (piece) SetContentToPlace(&piece->GetTransform(), root, true);
    };
    place(loaded->Back, EventBackRoot);
    place(loaded->Stars, StarsRoot);
    const bool isFoodCourt = static_cast<bool>(content->GetComponent<Content_Food_Court>());
    const bool isExtraMap = static_cast<bool>(content->GetComponent<Content_Extra_Map>());
    // Content that is neither an extra map's nor a food court's, the large truck's included, goes
    // under the extra content root.
    const Ref<Transform>& root =
        isExtraMap ? ContentRoot_ExtraMap : (isFoodCourt ? ContentRoot_FoodCourt : ContentRoot_ExtraContent);
    place(loaded->Content, root);
    // The block is placed as a copy: the views to draw are the copy's.
    if (loaded->Content && root && root->ChildCount() > 0) {
      Transform& original = loaded->Content->GetTransform();
      // Takes the last child as the copy just placed, so nothing else may be added under this root
      // between the placing and this line.
      Transform& copy = *root->GetChild(root->ChildCount() - 1);
      // The loaded component's references point into the original, so each view is looked up again
      // at the same position in the copy.
      _difficult = InCopy(loaded->Content_Difficult, original, copy);
      if (const auto extraMap = loaded.As<Content_Extra_Map>()) {
        _eventContent = InCopy(extraMap->EventContent, original, copy);
      } else if (const auto truck = loaded.As<Content_Large_FT>()) {
        _eventContent = InCopy(truck->EventContent, original, copy);
        _eventBGImage = InCopy(truck->EventBGImage, original, copy);
      } else if (const auto extra = loaded.As<Content_Extra_Content>()) {
        _progressView = InCopy(extra->View_Progress_Level, original, copy);
      } else if (const auto court = loaded.As<Content_Food_Court>()) {
        _dishImage = InCopy(court->DishImage, original, copy);
      }
    }
  }
  // The flag keeps the offsets from being applied twice without a reset in between. The reset at
  // the top has cleared it, so each load that gets this far applies them.
  if (!std::exchange(_offsetsApplied, true)) ApplyOffsets();
}

// Relies on the caller having checked the parent. The common block is placed under BackRoot for
// custom levels only, while the play and close buttons go to their roots for every level with
// loaded content.
void Initializer_Content::ApplyOffsets() {
  if (_parent->CurLevelId().IsCustomLevel() && _parent->CommonContentRoot)
    SetContentToPlace(_parent->CommonContentRoot, BackRoot, false);
  if (_parent->Play) SetContentToPlace(&_parent->Play->GetTransform(), PlayRoot, false);
  if (_parent->Close) SetContentToPlace(&_parent->Close->GetTransform(), CloseRoot, false);
}

void Initializer_Content::DrawContent() {
  // Without content the window keeps the default layout that OnReadyToDraw has just restored.
  if (!_parent || !content) return;
  const bool isEvent = _parent->CurLevelId().IsCustomLevel();
  if (_parent->RaitingList) _parent->RaitingList->SetActive(!isEvent);
  if (_parent->NormalContentRoot) _parent->NormalContentRoot->SetActive(!isEvent);
  const Ref<Content_Base> loaded = GetContent();
  if (!LevelTypeExtensions::IsCustomType(_parent->CurLevelId().LevelType()) || !loaded) return;
  // The sub-level's difficulty is read when drawing, so it belongs to the level the window holds
  // now.
  if (_difficult && Features::MarkDifficultLevel()) _difficult->SetEnable(_parent->IsDifficultLevel());
  const LevelId& level = _parent->CurLevelId();
  switch (level.LevelType()) {
    case LevelType::ExtraMap:
      if (_eventContent) _eventContent->SetupExtraLevel(level, false);
      break;
    case LevelType::FoodCourt: {
      // Without the stall's picture the drawn court stays.
      const auto* court = Controller_Food_Court::Instance().Get();
      const Sprite picture = court ? court->GetDownloadedImage(level.RegionId()) : nullptr;
      // Both are needed: a layout without the image or a court without a downloaded picture
      // changes nothing.
      if (_dishImage && picture) {
        _dishImage->SetEnabled(true);
        _dishImage->SetSprite(picture);
        // Follows SetSprite because the native size is that of the sprite currently set.
        _dishImage->SetNativeSize();
      }
      break;
    }
    case LevelType::LargeFT:
      // The sprites come from the loaded component, while the views to change are those found in
      // the copy.
      if (const auto truck = loaded.As<Content_Large_FT>()) truck->Setup(_eventContent, _eventBGImage);
      break;
    case LevelType::ExtraContent:
    case LevelType::Diner:
      // Both level types share this view, which is empty if the layout had none or its place in
      // the copy was not found.
      if (_progressView) _progressView->DrawForExtraContent(level);
      break;
    default: break;
  }
}

}  // namespace PlayWindowContent
