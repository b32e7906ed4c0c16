/*
 * Names the columns of a map row for Fields; this row type adds no Check.
 */
#include "lobby/data/rows/map_data.h"

#include "base/fields.h"

namespace GameData {

const Kind<MapData> Maps;

void MapData::Describe(Fields& f) {
  f("Id", Id);
  f("AreaGroupKey", AreaGroupKey);
  f("MoveObjIndex", MoveObjIndex);
  f("LockedKey", LockedKey);
  f("Icon", Icon);
  f("City", City);
}

}  // namespace GameData
