#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Button;
class Image;
class ScrollView;
class Tooltip;

/// One league of the ladder: its picture, lit for the player's league, and a glow behind it.
class Holder_League_Info final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(bool activeLeague, bool activeButton);
  const Ref<Button>& LeagueButton() const { return _button; }
  bool IsLit() const;

 private:
  Ref<Image> _glowEffect, _leagueImage;
  Sprite _activeSprite, _inactiveSprite;
  Ref<Button> _button;
};

/// The ladder of the weekly cup's leagues, with the player's lit; a tap on a league above it tells how to get there.
class Content_League_Info final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(bool activeButton);
  void ShowTooltip(int index);
  int TooltipIndex() const { return _curTooltipIndex; }
  static void OnOpenLeagueHelpWindow();

 private:
  void OnUpdate() override;
  void OnLateUpdate() override { _tapDelay = false; }

  std::vector<Ref<Holder_League_Info>> _leaguesInfos;
  Ref<Button> _leagueInfoButton;
  Ref<ScrollView> _scroll;
  Ref<Tooltip> _tooltip;
  Ref<Transform> _tooltipTarget;
  bool _tapDelay = false;
  int _curTooltipIndex = -1;
};
