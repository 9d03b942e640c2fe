/*
 * Fills a spawn record from scene data; the path points are references, resolved once the whole
 * scene exists.
 */
#include "level/EnemyData.h"

#include "engine/resources/ComponentRegistry.h"

void EnemyData::ReadFields(EnemyData& data, engine::FieldReader& reader) {
  reader.Read("id", data.id);
  reader.Read("time", data.time);
  reader.Read("pointNum", data.pointNum);
  reader.Read("aiIndex1", data.aiIndex1);
  reader.Read("aiIndex2", data.aiIndex2);
  reader.RefList("pointArry", data.pointArry);
}
