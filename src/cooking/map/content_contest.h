#pragma once

#include <map>
#include <vector>

#include "cooking/state/model/extra_target_type.h"
#include "engine/scene/component.h"

/// Shows the one of its pictures that belongs to what a contest counts: combos, drinks, meat and so on.
class Content_Contest final : public Component {
 public:
  struct Holder_Content {
    void Describe(Fields& f);

    ExtraTargetType TargetType = ExtraTargetType::Unknown;
    Ref<SceneObject> Holder;
  };

  void Describe(Fields& f) override;
  /// Exactly the holder of that kind shows; none for a kind it has no picture of.
  void SetupForLevel(ExtraTargetType type);
  void HideAll();
  const std::map<ExtraTargetType, Holder_Content>& ContentDict();

  std::vector<Holder_Content> Content;

 private:
  void CreateCache();

  std::map<ExtraTargetType, Holder_Content> _contentDict;
  bool _isCached = false;
};
