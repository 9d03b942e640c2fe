/*
 * Defines the shared instance pointer, null until a component's Awake runs.
 */
#include "level/FakeManager.h"

FakeManager* FakeManager::Instance = nullptr;
