#pragma once

class Transform;

/// The give of a control under the finger, and its wobble back. The scale is changed only while the frame is drawn, so
/// hit tests, layout and the game's own tweens never see it.
namespace Squash {

void Set(Transform& body, bool pressed);

}  // namespace Squash
