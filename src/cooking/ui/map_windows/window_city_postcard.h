#pragma once

#include <string>

#include "cooking/ui/windows/controller_window.h"
#include "engine/tween/tween.h"

class Image;
class LocaleText;
struct Window_Disapper;

/// The greeting of a city, in the text of `TextIdPrefix` and the city's name, over the city's own look: what stands on
/// its island in `View`, and its emblem as `Emblem` on `Stamp`.
class Postcard_City final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init(const std::string& cityName);

  std::string TextIdPrefix;
  Ref<LocaleText> Text;
  Ref<Transform> View;
  Ref<SceneObject> Stamp;
  Ref<Image> Emblem;

 private:
  void ShowLook(const std::string& cityName);

  Ref<SceneObject> _look;
};

/// Greets the player on the first visit of a later city; once it has gone the city counts as shown.
class Window_City_Postcard final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show(const std::string& cityName);
  void SetupPoster(const std::string& cityName);

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnWindowDisapper(const Window_Disapper& e);

  Ref<Postcard_City> _postcard;
  std::string _cityName;
  TweenSequence _seq;
};
