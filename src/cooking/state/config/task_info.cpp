/*
 * Creates daily task records from a type name or an XML node, and loads and saves them.
 * `CreateFromXmlNode` reads the type first, because the class depends on it, and then lets the
 * virtual `Load` fill in the rest. The overrides call the base version before handling their own
 * fields.
 */
#include "cooking/state/config/task_info.h"

#include "framework/enums/enum_factory.h"
#include "framework/log/log.h"

std::shared_ptr<TaskInfo> TaskInfo::CreateType(std::string_view typeName) {
  const Types type = EnumFactory<Types>::Parse(typeName, Types::None);
  // `None` is also the parse fallback, so a name that does not parse and one that parses to `None`
  // end alike here.
  if (type == Types::None || !IsDefined(type)) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Task, "Wrong task type: {0}", typeName);
    return nullptr;
  }
  switch (type) {
    case Types::Visitor: return std::make_shared<VisitorTaskInfo>();
    case Types::Food: return std::make_shared<FoodTaskInfo>();
    case Types::Level: return std::make_shared<LevelTaskInfo>();
    // Kinds without extra fields share the base class. A new kind with fields of its own needs a
    // case above, or those fields would be neither read nor saved.
    default: return std::make_shared<TaskInfo>(type);
  }
}

std::shared_ptr<TaskInfo> TaskInfo::CreateFromXmlNode(XmlNode node, std::shared_ptr<TaskInfo> fallback) {
  const std::string typeName = node.GetAttrValue("type", "");
  // An empty name is caught here, so a node without a type gets the fallback without the error
  // that `CreateType` logs.
  const auto task = typeName.empty() ? nullptr : CreateType(typeName);
  // The fallback comes back as it was passed, with nothing loaded from the node.
  if (!task) return fallback;
  task->Load(node);
  return task;
}

void TaskInfo::Load(XmlNode node) {
  Target = node.GetAttrValue("target", 0);
  NPC = node.GetAttrValue("npc", 0);
}

void TaskInfo::Save(XmlNode node) const {
  // `Load` does not read this back, as `Type` is const; `CreateFromXmlNode` uses it to choose the
  // class.
  node.AddAttrValue("type", Type);
  node.AddAttrValue("target", Target);
  node.AddAttrValue("npc", NPC);
}

void VisitorTaskInfo::Load(XmlNode node) {
  TaskInfo::Load(node);
  CityName = node.GetAttrValue("city", "");
  VisitorName = node.GetAttrValue("name", "");
}

void VisitorTaskInfo::Save(XmlNode node) const {
  TaskInfo::Save(node);
  node.AddAttrValue("city", CityName);
  node.AddAttrValue("name", VisitorName);
}

void FoodTaskInfo::Load(XmlNode node) {
  TaskInfo::Load(node);
  Food = node.GetAttrValue("food", "");
  RegionId.Load(node);
}

void FoodTaskInfo::Save(XmlNode node) const {
  TaskInfo::Save(node);
  node.AddAttrValue("food", Food);
  RegionId.Save(node);
}

void LevelTaskInfo::Load(XmlNode node) {
  TaskInfo::Load(node);
  CityName = node.GetAttrValue("city", "");
}

void LevelTaskInfo::Save(XmlNode node) const {
  TaskInfo::Save(node);
  node.AddAttrValue("city", CityName);
}
