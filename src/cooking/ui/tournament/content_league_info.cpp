/*
 * Lights the player's league in a row of holders, scrolls to it and wires the taps.
 * Content_League_Info::Setup reads the current league, which counts from 1, and passes each holder
 * its state; it then adds tooltip taps to the leagues further up. ShowTooltip picks the holder the
 * tooltip hangs on, and OnUpdate keeps it there until a press hides it.
 */
#include "cooking/ui/tournament/content_league_info.h"

#include "base/fields.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/tournament/tournament_windows.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Holder_League_Info);
REGISTER_COMPONENT(Content_League_Info);

void Holder_League_Info::Describe(Fields& f) {
  f("GlowEffect", _glowEffect);
  // Required because Setup uses the image unchecked; the glow and the button may be left out.
  f("LeagueImage", _leagueImage).Required();
  f("ActiveSprite", _activeSprite);
  f("InactiveSprite", _inactiveSprite);
  f("Button", _button);
}

void Holder_League_Info::Setup(bool activeLeague, bool activeButton) {
  if (_glowEffect) _glowEffect->GetObject().SetActive(activeLeague);
  _leagueImage->SetSprite(activeLeague ? _activeSprite : _inactiveSprite);
  if (!_button) return;
  // Setup can run again on the same holder, and without the clearing one tap would open the window
  // several times.
  _button->OnClick.Clear();
  if (activeLeague && activeButton) _button->OnClick.Add(this, [] { Content_League_Info::OnOpenLeagueHelpWindow(); });
}

// Reads the glow object itself, so a holder without a glow counts as unlit even when its league is
// the active one.
bool Holder_League_Info::IsLit() const { return _glowEffect && _glowEffect->GetObject().IsActiveSelf(); }

void Content_League_Info::Describe(Fields& f) {
  f("LeaguesInfos", _leaguesInfos);
  f("LeagueInfoButton", _leagueInfoButton);
  f("Scroll", _scroll);
  f("Tooltip", _tooltip);
}

void Content_League_Info::Setup(bool activeButton) {
  const auto& cup = Controller_Tournament::Instance();
  const std::string name = cup ? cup->GetCurrentTournamentName() : std::string();
  // With no cup or no current tournament the ladder keeps the look it had.
  if (name.empty()) return;
  if (_leagueInfoButton) {
    _leagueInfoButton->OnClick.Clear();
    _leagueInfoButton->SetInteractable(activeButton);
    _leagueInfoButton->GetObject().SetActive(activeButton);
    _leagueInfoButton->OnClick.Add(this, [] { OnOpenLeagueHelpWindow(); });
  }
  const int league = cup->GetCurrentLeague(name);
  for (size_t i = 0; i < _leaguesInfos.size(); ++i) {
    const auto& holder = _leaguesInfos[i];
    const int index = static_cast<int>(i);
    // Must come before the tooltip handler is added, since the holder's Setup clears the button's
    // clicks. For league 2, index 1 is lit and indexes 2 and up get the tooltip.
    holder->Setup(league == index + 1, activeButton);
    // Only the leagues still ahead say how to reach them.
    if (index >= league && holder->LeagueButton()) {
      holder->LeagueButton()->OnClick.Add(this, [this, index] { ShowTooltip(index); });
    }
  }
  if (_scroll && _leaguesInfos.size() > 1) {
    // League 1 gives 0 and the last league gives 1; league 3 of 5 gives 2 / 4 = 0.5. The size
    // check above keeps the divisor from being zero.
    _scroll->SetNormalizedPosition({0, static_cast<float>(league - 1) / static_cast<float>(_leaguesInfos.size() - 1)});
  }
}

void Content_League_Info::OnOpenLeagueHelpWindow() {
  Sound::Play(AudioEvent::MenuClick);
  Manager_Window::Instance().ShowWindow<Window_Tournament_League_Info>(
      [](Window_Tournament_League_Info& info) { info.Show(); });
}

void Content_League_Info::ShowTooltip(int index) {
  if (!_tooltip || index < 0 || index >= static_cast<int>(_leaguesInfos.size())) return;
  // Asking for the same league again closes the tooltip and resets the index, so that the next
  // call opens it anew.
  if (index == _curTooltipIndex) {
    _tooltip->Hide();
    _curTooltipIndex = -1;
    return;
  }
  // The press that opened it must not close it in the same frame.
  _tapDelay = true;
  _curTooltipIndex = index;
  _tooltipTarget = &_leaguesInfos[static_cast<size_t>(index)]->GetTransform();
  _tooltip->GetTransform().SetPosition(_tooltipTarget->Position());
  _tooltip->Show(true);
}

void Content_League_Info::OnUpdate() {
  if (!_tooltip || !_tooltip->Shown()) return;
  // The position is copied every frame because the tooltip must follow its league when the ladder
  // is scrolled.
  if (_tooltipTarget) _tooltip->GetTransform().SetPosition(_tooltipTarget->Position());
  if (Input::WasPointerPressed() && !_tapDelay) _tooltip->Hide();
}
