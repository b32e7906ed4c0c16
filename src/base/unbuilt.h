#pragma once

/// Opens a body that answers as its feature does when switched off, because the feature is not written yet.
/// `git grep UNBUILT` lists what is missing.
#define UNBUILT(feature) static_assert(sizeof("" feature) > 1, "name the feature")
