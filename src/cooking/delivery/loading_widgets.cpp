// What a loading screen shows besides its bar.

#include "base/frame_time.h"
#include "base/random.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_locale.h"
#include "engine/input/input.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

namespace {

/// Goes through the pieces of advice in a shuffled order.
class Advice_Showing final : public Component {
 public:
  void Describe(Fields& f) override { f("AdviceText", _adviceText); }

 private:
  void OnStart() override;
  void OnUpdate() override;
  const std::string& NextAdvice();

  Ref<Text> _adviceText;
  std::vector<std::string> _advice;
  size_t _index = 0;
  float _timer = 0;
};

/// Covers the very start of the program for a moment, or until the player touches the screen.
class Holder_Splash_Screen final : public Component {
 public:
  void Describe(Fields& f) override { f("Background", _background).Required(); }

 private:
  // The cover has to outlive the entry scene, because its wait cannot end while that scene is
  // active.
  void OnWake() override { GetObject().KeepAcrossScenes(); }
  void OnStart() override { Cover().Forget(); }
  Task<> Cover();

  Ref<SceneObject> _background;
};

REGISTER_COMPONENT(Advice_Showing);
REGISTER_COMPONENT(Holder_Splash_Screen);

void Advice_Showing::OnStart() {
  if (_adviceText) {
    _adviceText->SetText("");
    _adviceText->SetActive(true);
  }
  const auto locale = Controller_Locale::Instance();
  // Keys are numbered from 0 and the first one without a translation ends the list: with Advice0
  // to Advice2 present, the fourth pass asks for Advice3 and stops. A gap in the numbers would
  // hide what follows it.
  while (true) {
    const std::string key = Format("Common.LoadingAdvice.Advice{0}", _advice.size());
    if (!locale->CanTrans(key)) break;
    _advice.push_back(locale->Trans(key));
  }
  // NextAdvice divides by the size of the list, so it must not stay empty.
  if (_advice.empty()) _advice.push_back("---");
}

void Advice_Showing::OnUpdate() {
  // The timer starts at 0, so the first update shows a piece at once.
  if (!_adviceText || (_timer -= FrameTime::Delta()) > 0) return;
  _adviceText->SetText(NextAdvice());
  _timer = Controller_Defs::Instance()->Common().UpdateAdvice;
}

const std::string& Advice_Showing::NextAdvice() {
  _index %= _advice.size();
  // Shuffles only when the index is back at 0, once a round: with three pieces the index goes 0,
  // 1, 2, then 3 % 3 gives 0 and a new order.
  for (int i = _advice.size() - 1; _index == 0 && i > 0; --i) std::swap(_advice[i], _advice[Random::Range(0, i + 1)]);
  return _advice[_index++];
}

Task<> Holder_Splash_Screen::Cover() {
  constexpr float BackgroundWaitTime = 1.5f;
  _background->SetActive(true);
  co_await Wait::NextFrame();
  const float end = FrameTime::RealTime() + BackgroundWaitTime;
  co_await Wait::Until([end] {
    // A touch replaces the wait of 1.5 seconds, but not the condition that the entry scene has
    // been left.
    return (FrameTime::RealTime() >= end || Input::WasPointerPressed()) && Scenes::Active().Name() != "EntryPoint";
  });
  DestroyObject();
}

}  // namespace
