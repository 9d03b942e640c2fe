/*
 * Hands HelpUtil two functions that search the tables at each call; an id without a row gives type
 * 0.
 */
#include "level/IdRuleLookups.h"

#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"

void InstallIdRuleLookups() {
  using _Scripts::CsvDataUtil::CsvUtils;
  HelpUtil::SetGunTypeLookup([](int id) {
    const auto* gun = CsvUtils::GetGun(id);
    return gun ? gun->type : 0;
  });
  HelpUtil::SetMonsterAITypeLookup([](int id) {
    const auto* monster = CsvUtils::GetMonster(id);
    return monster ? monster->AIType : 0;
  });
}
