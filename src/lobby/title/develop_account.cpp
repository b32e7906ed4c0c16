/*
 * Keeps the last woken component as the process-wide current one and answers the static getters
 * from it. Each getter goes through Open, which asks the debug gate on every call and gives null
 * when it is shut or no component is registered; the getter then falls back to empty, false or 0.
 */
#include "lobby/title/develop_account.h"

#include "base/singleton.h"
#include "cooking/state/core/configs.h"
#include "engine/scene/component_registry.h"

REGISTER_COMPONENT(DevelopAccount);

namespace {

Ref<DevelopAccount>& Current() { return Global<Ref<DevelopAccount>>(); }

}  // namespace

void DevelopAccount::Describe(Fields& f) {
  f("Uid", _uid);
  f("TestMode", _testMode);
  f("UnloadServerData", _unloadServerData);
  f("OverWrite", _overWrite);
  f("Day", _day);
  f("UserGroupForce", _userGroupForce);
}

void DevelopAccount::OnWake() { Current() = this; }

void DevelopAccount::OnDestroy() {
  // A newer component may have taken the place already, and must not be dropped with the old one.
  if (Current() == this) Current() = nullptr;
}

const DevelopAccount* DevelopAccount::Open() { return Configs::Current().EnableDebugGUI ? Current().Get() : nullptr; }

std::string DevelopAccount::Uid() { return Open() ? Open()->_uid : ""; }

void DevelopAccount::SetUid(std::string uid) {
  if (Open()) Current()->_uid = std::move(uid);
}

bool DevelopAccount::TestMode() { return Open() && Open()->_testMode; }
bool DevelopAccount::OverWrite() { return Open() && Open()->_overWrite; }
bool DevelopAccount::UnloadServerData() { return Open() && Open()->_unloadServerData; }
int DevelopAccount::AddedDays() { return Open() ? Open()->_day : 0; }
int DevelopAccount::SetUserGroupForce() { return Open() ? Open()->_userGroupForce : 0; }

void DevelopAccount::Reset() {
  _uid.clear();
  _testMode = _overWrite = false;
}
