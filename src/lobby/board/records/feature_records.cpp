/*
 * Names the fields under which the feature records are saved and read. Describe is not virtual, so
 * a derived record calls ProductLocal's itself; without that call its gathered time and its count
 * of generations would be left out, and RandomSeed, which is that count, would start again from 0
 * after a reload.
 */
#include "lobby/board/records/feature_records.h"

#include "base/fields.h"

void ProductLocal::Describe(Fields& f) {
  f("CumulativeTime", CumulativeTime);
  f("NumberGenerations", NumberGenerations);
}

void ReachingItemProductLocal::Describe(Fields& f) {
  ProductLocal::Describe(f);
  f("ProductAmount", ProductAmount);
  f("OrderCharging", OrderCharging);
}

void DisposableItemProductLocal::Describe(Fields& f) {
  ProductLocal::Describe(f);
  f("ProductAmount", ProductAmount);
}

void ChestLocal::Describe(Fields& f) {
  ProductLocal::Describe(f);
  f("ProductAmount", ProductAmount);
  f("State", State);
}

void BoosterLocal::Describe(Fields& f) {
  f("StartTime", StartTime);
  f("LastProcess", LastProcess);
}

void TimerChangeLocal::Describe(Fields& f) { f("CumulativeTime", CumulativeTime); }

void MixerLocal::Describe(Fields& f) {
  f("MixerItem", MixerItem);
  f("NeedItem", NeedItem);
}

void ProductBuffLocal::Describe(Fields& f) {
  f("ProductBuffStart", ProductBuffStart);
  f("ProductBuffEnd", ProductBuffEnd);
  f("BuffPer", BuffPer);
}
