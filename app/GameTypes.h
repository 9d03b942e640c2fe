#pragma once
// Every component type the shipped scenes and templates name, registered once at start-up.

namespace app {
void RegisterGameTypes();
}
