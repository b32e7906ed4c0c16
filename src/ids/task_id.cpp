/*
 * Keeps a task's two numbers as attributes and its reward in a child node; the text form leaves
 * the reward out.
 */
#include "ids/task_id.h"

#include "base/format.h"

std::string TaskId::ToString() const { return Format("Task_{0}_{1}", Id, Level); }

void TaskId::Load(XmlNode node) {
  Id = node.GetAttrValue("Id", 0);
  Level = node.GetAttrValue("Level", 0);
  Reward = node.LoadFromXPath("reward", RewardInfo());
}

void TaskId::Save(XmlNode node) const {
  node.AddAttrValue("Id", Id);
  node.AddAttrValue("Level", Level);
  node.SaveToNewChild("reward", Reward);
}
