// Precompiled for the test executables: the common set plus GoogleTest and GoogleMock.
// (nlohmann/json stays out: with it the precompiled header costs more to load than most tests
// would save, as few of them use it.)
#pragma once

#include "Common.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
