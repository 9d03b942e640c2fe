#pragma once
// The host's experiment arm decides between the shipped Bullet, GameLevel and Monster
// tables (0) and their "…1" alternatives (non-zero). Start-up wires this to the host
// bridge (Platform::GetABVersion7); until then it reads 0.

#include <functional>

namespace _Scripts::CsvData {

using AbVersionSource = std::function<int()>;

// An empty source restores the default (0).
void SetAbVersionSource(AbVersionSource source);
int ReadAbVersion();

}  // namespace _Scripts::CsvData
