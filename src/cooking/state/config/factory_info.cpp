/*
 * Reads and writes the cake factory's settings: a level handles its node directly, while the
 * factory lists its fields in `Describe`.
 */
#include "cooking/state/config/factory_info.h"

void FactoryLevel::Load(XmlNode node) {
  // The price is given the same node as the two counts.
  Price.Load(node);
  Cakes = node.GetAttrValue("cakes", 0);
  Capacity = node.GetAttrValue("capacity", 0);
}

void FactoryLevel::Save(XmlNode node) const {
  Price.Save(node);
  node.AddAttrValue("cakes", Cakes);
  node.AddAttrValue("capacity", Capacity);
}

void FactoryInfo::Describe(Fields& f) {
  f.Record("factory");
  f("enabled", IsEnabled);
  f("min_level", MinLevel);
  f("restore_price", RestorePrice);
  f("speed_up_time", SpeedUpTime);
  f("recovery_power", RecoveryPower).AlwaysWritten();
  f("level", Levels);
}
