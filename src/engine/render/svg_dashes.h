#pragma once

#include <pugixml.hpp>

/// Cuts every dashed stroke of a drawing into plain strokes: each dashed shape keeps its fill, and a path after it
/// draws its dashes. The rasteriser strokes the last dash of a curved outline from points it never measured, so its
/// own dashing could paint the whole picture in the stroke's colour, depending on what the memory held.
void SplitDashes(pugi::xml_node drawing);
