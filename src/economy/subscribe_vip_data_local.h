#pragma once

#include "base/fields.h"
#include "base/reactive_property.h"

/// `True` is a running subscription.
NAMED_ENUM(SubscribeStatus, True, False, Expired, Unsupported = 100);

/// What was last known of the VIP subscription.
struct SubscribeVIPDataLocal {
  void Describe(Fields& f) {
    f("CacheVipStatus", CacheVipStatus);
    f("CacheExpireDate", CacheExpireDate);
    f.KeepUnknown(_unknown);
  }

  ReactiveProperty<SubscribeStatus> CacheVipStatus{SubscribeStatus::False};
  /// In UTC.
  DateTime CacheExpireDate;

 private:
  UnknownMembers _unknown;
};
