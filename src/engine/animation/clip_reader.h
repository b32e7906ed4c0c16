#pragma once

#include "engine/animation/animation_clip.h"

struct ContentElement;

/// Reads a `<Clips>` element strictly: every fault is a `ContentError` with its file and line.
ClipFile ReadClipFile(const ContentElement& root);
