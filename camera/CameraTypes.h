#pragma once
// Registers the camera components for templates and scene files.
void RegisterCameraTypes();
