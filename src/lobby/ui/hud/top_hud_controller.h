#pragma once

#include <string>
#include <string_view>

#include "base/disposable.h"
#include "base/ordered_map.h"
#include "engine/scene/component.h"
#include "views/top_ui_type.h"

class TopHudView;

using TopHudDict = OrderedMap<TopUIType, Ref<TopHudView>>;

/// The row of counters. Whatever covers the lobby pushes the elements it wants under a key; the newest push shows.
class TopHudController final : public Component {
 public:
  static constexpr float ShowDuration = 0.3f;
  static constexpr float HideDuration = 0.3f;
  static constexpr float ShowDelay = 0.15f;
  /// What the flower garden's board shows.
  static constexpr TopUIType FlowerType = TopUIType::Level | TopUIType::Energy | TopUIType::Jewel | TopUIType::Currency;

  /// Empty outside the lobby.
  static Ref<TopHudController> Instance();

  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  /// A key is held once: pushing it again gives it the new mask in its old place.
  void Push(std::string_view key, TopUIType mask);
  void Pop(std::string_view key);
  /// Does not redraw.
  void ForcePop(std::string_view key) { _uiStack.Remove(key); }
  bool ContainsKey(std::string_view key) const { return _uiStack.Contains(key); }
  int GetCount() const { return static_cast<int>(_uiStack.size()); }
  void Show() { Pop("TopUI"); }
  void Hide() { Push("TopUI", TopUIType::Empty); }

  void SetView(TopUIType mask, bool delayed);
  TopUIType CurrentUIType() const { return _currentUIType; }
  const TopHudDict& TopUI() const { return _topUIView; }
  float HidePosY() const;

  void SetJewelPos(std::string_view key);
  void OnSetBoardStateChange();
  void EnableHubRootForTutorialStory(bool enable);

 private:
  void Draw(TopUIType mask, bool delayed);

  TopHudDict _topUIView;
  /// Empty stand-ins that the row lays out, so that an element can fade after its place is gone.
  TopHudDict _topUIPos;
  Ref<Transform> _topRectTransform;
  Ref<SceneObject> _root;
  OrderedMap<std::string, TopUIType> _uiStack;
  Disposable _frameObserve;
  TopUIType _currentUIType = TopUIType::All;
};
