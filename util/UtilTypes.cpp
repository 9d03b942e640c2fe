/*
 * Registers two components under the same strings their TypeName methods return; keep both in
 * step.
 */
#include "util/UtilTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "util/AdjustPosition.h"
#include "util/FitScaleBg.h"

void RegisterUtilTypes() {
  engine::ComponentRegistry::Register<FitScaleBg>("FitScaleBg");
  engine::ComponentRegistry::Register<AdjustPosition>("AdjustPosition");
}
