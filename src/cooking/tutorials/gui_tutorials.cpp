#include "cooking/tutorials/gui_tutorials.h"

#include <sstream>

#include "engine/content/content_files.h"
#include "framework/xml/xml_document.h"
#include "framework/xml/xml_node.h"

namespace {

std::vector<TutorialTargetType> ParseTargets(const std::string& text) {
  std::vector<TutorialTargetType> targets;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    if (const auto key = ParseEnum<TutorialTargetType>(word)) targets.push_back(*key);
  }
  return targets;
}

}  // namespace

void State_Tutorial_Step::Load(XmlNode node) {
  UserBackground = node.GetAttrValue("background", UserBackground);
  UseBubble = node.GetAttrValue("bubble", UseBubble);
  SkipTimeLimit = node.GetAttrValue("skip_time", SkipTimeLimit);
  IsTweenAnimation = node.GetAttrValue("tween", IsTweenAnimation);
  const float scale = node.GetAttrValue("hollow_scale", 1.0f);
  HollowScale = {scale, scale, 1};
  Target = ParseTargets(node.GetAttrValue("targets", ""));
  FingerTarget = ParseEnum<TutorialTargetType>(node.GetAttrValue("finger", "None")).value_or(TutorialTargetType::None);
  BubbleType = ParseEnum<::BubbleType>(node.GetAttrValue("bubble_type", "GrandmaL")).value_or(BubbleType::GrandmaL);
  Expression_Type = ParseEnum<ExpressionType>(node.GetAttrValue("expression", "IDLE")).value_or(ExpressionType::IDLE);
  Bubble.AnchoredPosition = {node.GetAttrValue("bubble_x", Bubble.AnchoredPosition.x),
                             node.GetAttrValue("bubble_y", Bubble.AnchoredPosition.y)};
}

void Collection_Gui_Tutorials::Load(XmlNode root) {
  List.clear();
  _built = false;
  for (const XmlNode tutorial : root.Children("tutorial")) {
    State_Tutorial_Holder& holder = List.emplace_back();
    holder.Name = tutorial.GetAttrValue("name", "");
    for (const XmlNode node : tutorial.Children("step")) {
      State_Tutorial_Step& step = holder.Steps.emplace_back();
      step.Index = static_cast<int>(holder.Steps.size()) - 1;
      step.Load(node);
    }
  }
}

const State_Tutorial_Holder* Collection_Gui_Tutorials::Get(std::string_view name) {
  if (!_built) {
    _nameToHolder.clear();
    for (size_t i = 0; i < List.size(); ++i) _nameToHolder.insert_or_assign(List[i].Name, i);
    _built = true;
  }
  const auto found = _nameToHolder.find(name);
  return found == _nameToHolder.end() ? nullptr : &List[found->second];
}

Collection_Gui_Tutorials& Collection_Gui_Tutorials::Shared() {
  static Collection_Gui_Tutorials shared = [] {
    Collection_Gui_Tutorials loaded;
    if (ContentFiles::Exists(Path))
      loaded.Load(XmlDocument::Parse(ContentFiles::Read(Path)).Node().SelectFirstNode("tutorials"));
    return loaded;
  }();
  return shared;
}
