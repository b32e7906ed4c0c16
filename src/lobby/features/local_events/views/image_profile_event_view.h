#pragma once

#include <string>

#include "engine/scene/component.h"

class Image;
class Text;

/// A speaker in an event's story: the face for the line's expression, the name, and the mark of who is talking.
class ImageProfileEventView final : public Component {
 public:
  /// The grey of a speaker who listens while another talks.
  static constexpr float ListenerShade = 0.7f;

  void Describe(Fields& f) override;
  /// `expression` is the number of the line's expression; an empty `nameKey` takes the character's own name.
  void SetView(const std::string& target, const std::string& nameKey, int expression);
  void SetColor(bool isMain);
  void SetScale(float value);

 private:
  Ref<Image> _portrait;
  Ref<Image> _talk;
  Ref<Text> _name;
  bool _reverseX = false;
  std::string _nameAdditional1;
  std::string _nameAdditional2;
};
