#pragma once

#include <string>

#include "engine/tween/tween.h"

class Transform;

namespace SelectionScroll {

/// Puts the list that scrolls `holder` at its top and, with a `selected` row, glides it in 0.3 s to where that row
/// stands in view. The scroll view is the holder's parent or, behind a viewport, its grandparent.
void Bring(Transform& holder, const Transform* selected, Tween& tween);

/// The name that a dress-up row shows for a pack: its own once its bundle is here, else that it loads; the classic
/// look for an empty one.
std::string PackName(const std::string& pack);

}  // namespace SelectionScroll
