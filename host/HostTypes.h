#pragma once
// Registers the host bridge component ("Platform") so a scene template can carry it.

void RegisterHostTypes();
