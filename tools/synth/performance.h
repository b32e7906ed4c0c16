#pragma once

#include "dsp.h"
#include "library.h"

namespace Synth {

/// Whether the sound is made to be repeated without a seam.
bool Loops(const Element& sound);

/// Renders a `Sound` or `Music` element, ready to be written out.
Stereo Perform(const Library& library, const Element& sound);

}  // namespace Synth
