#pragma once
// Registers the scene behaviours of this folder (FitScaleBg, AdjustPosition) so templates
// can name them.

void RegisterUtilTypes();
