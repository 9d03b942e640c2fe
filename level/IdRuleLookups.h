#pragma once
// The id rules (HelpUtil) read gun and monster types, which live in the tables; the tables
// cannot depend on the rules, so the rules are handed these lookups once the tables load.

void InstallIdRuleLookups();
