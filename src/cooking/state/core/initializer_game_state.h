#pragma once

class GameState;

namespace Initializer_Game_State {

/// Makes every controller, in the order of the passes and of the saved documents.
void AddControllers(GameState& state);

}  // namespace Initializer_Game_State
