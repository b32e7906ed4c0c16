#pragma once

#include <string>

#include "engine/scene/component.h"

/// For the area's author: puts the area's renovations in order of distance from a start point, which is the order
/// the quests number them in.
class MapAreaFacadePart final : public Component {
 public:
  void Describe(Fields& f) override { f("startPos", startPos); }
  void DescribeOperations(Operations& op) override;

  void Test_InitIndexes();

  Ref<Transform> startPos;
};

/// For the area's author: how its pictures are packed. The running game does not read it.
class MapAreaFacadeSpriteOptimization final : public Component {
 public:
  void Describe(Fields& f) override {
    f("_repeatCount", _repeatCount);
    f("_targetDir", _targetDir);
  }

 private:
  int _repeatCount = 3;
  std::string _targetDir;
};
