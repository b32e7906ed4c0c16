#include "cooking/kitchen/mechanics/trigger_delayed.h"

#include "base/unbuilt.h"

void Trigger_Delayed::TryStartDelay() { UNBUILT("delayed triggers: count the delay and fire the action"); }
