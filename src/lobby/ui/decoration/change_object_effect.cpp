#include "lobby/ui/decoration/change_object_effect.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/scene/ui_pools_manager.h"

REGISTER_COMPONENT(ChangeObjectEffect);

void ChangeObjectEffect::Describe(Fields& f) { f("spawnedTime", spawnedTime); }

void ChangeObjectEffect::OnEnable() {
  // Each showing counts afresh: a pooled effect shown again gets its whole time.
  _timer.Cancel();
  _timer = StartRoutine(Expire(spawnedTime));
}

void ChangeObjectEffect::OnDisable() { _timer.Cancel(); }

Task<> ChangeObjectEffect::Expire(float seconds) {
  co_await Wait::Seconds(seconds);
  const Ref<UIPoolsManager> pool = UIPoolsManager::Instance();
  // One that the pool never gave out (a template on show, a test) just goes out of sight.
  if (pool && pool->IsSpawned(&GetTransform())) {
    pool->Despawn(&GetTransform());
  } else {
    GetObject().SetActive(false);
  }
}
