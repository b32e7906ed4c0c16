#include "debug/lobby/test_map_logger.h"

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/scene/ui_pools_manager.h"

REGISTER_COMPONENT(Test_MapLogger);

void Test_MapLogger::Describe(Fields& f) { f("Text", _text).Required(); }

void Test_MapLogger::SetText_Force(const std::string& text, float seconds) {
  _text->SetText(text);
  GetObject().SetActive(true);
  HideLater(seconds).Forget();
}

Task<> Test_MapLogger::HideLater(float seconds) {
  // A later text keeps the marker up for its own time.
  const int shown = ++_shown;
  co_await Wait::Seconds(seconds);
  if (shown != _shown) co_return;
  if (const Ref<UIPoolsManager> pools = UIPoolsManager::Instance()) {
    pools->Despawn(Ref<Transform>(&GetTransform()));
  } else {
    GetObject().SetActive(false);
  }
}
