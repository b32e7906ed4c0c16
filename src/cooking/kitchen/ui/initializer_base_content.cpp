#include "cooking/kitchen/ui/initializer_base_content.h"

#include "base/frame_time.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/ui/windows/loader_window_content.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

std::string Initializer_Base_Content::ContentNameFor(LevelType levelType) {
  switch (levelType) {
    case LevelType::ExtraContent: {
      const std::string city = Controller_Extra_Content_Event::Instance()->CurCityName();
      return city.empty() ? "ExtraContent" : city;
    }
    default: return ToText(levelType);
  }
}

void Initializer_Base_Content::TryLoadContent(const std::string& templateName, LevelType levelType, float timeOut) {
  const int request = ++_request;
  _waiting = false;
  if (!LevelTypeExtensions::IsCustomType(levelType)) return OnReadyToDraw(false);
  const std::string name = ContentNameFor(levelType);
  if (content && _loadedTemplate == templateName && _loadedType == levelType && _loadedName == name)
    return OnReadyToDraw(true);
  _loadedTemplate = templateName;
  _loadedType = levelType;
  _loadedName = name;
  _waiting = true;
  _deadline = FrameTime::RealTime() + timeOut;
  ILoader_Window_Content::Instance()
      .LoadCommonContent(templateName, name)
      .Then(this, [this, request](const Ref<SceneObject>& original) { OnLoaded(original, request); })
      .Catch(this, [this, request](const Failure&) { Fail(request); });
}

void Initializer_Base_Content::OnUpdate() {
  if (_waiting && FrameTime::RealTime() > _deadline) Fail(_request);
}

void Initializer_Base_Content::OnLoaded(const Ref<SceneObject>& original, int request) {
  if (request != _request || !_waiting) return;
  _waiting = false;
  if (content) content->Destroy();
  content = InstantiateWith(original, &GetTransform(), [](SceneObject& copy) { copy.SetActive(false); });
  OnContentLoaded();
  OnReadyToDraw(true);
}

void Initializer_Base_Content::Fail(int request) {
  if (request != _request || !_waiting) return;
  _waiting = false;
  _loadedTemplate.clear();
  OnReadyToDraw(false);
}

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
  _moved.push_back({.Object = object,
                    .Parent = object->Parent(),
                    .SiblingIndex = object->SiblingIndex(),
                    .AnchoredPosition = object->AnchoredPosition()});
  object->SetParent(root, false);
  object->SetAnchoredPosition({0, 0});
}

void Initializer_Base_Content::ResetMovedContent() {
  for (auto it = _moved.rbegin(); it != _moved.rend(); ++it) {
    if (!it->Object) continue;
    if (it->Temporary) {
      it->Object->GetObject().Destroy();
      continue;
    }
    it->Object->SetParent(it->Parent, false);
    it->Object->SetSiblingIndex(it->SiblingIndex);
    it->Object->SetAnchoredPosition(it->AnchoredPosition);
  }
  _moved.clear();
}
