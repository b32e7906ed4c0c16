/*
 * Registers the sorting group and gives sorted components their described fields and the lookup
 * between layers and their names.
 */
#include "engine/render/sorting.h"

REGISTER_COMPONENT(SortingGroup);

SortingLayer SortingLayerFromName(std::string_view name) {
  return ParseEnum<SortingLayer>(name).value_or(SortingLayer::Default);
}

void SortedComponent::Describe(Fields& f) {
  f("SortingLayer", _sortingLayer);
  f("SortingOrder", _sortingOrder);
}

std::string SortedComponent::SortingLayerName() const { return EnumName(_sortingLayer); }
