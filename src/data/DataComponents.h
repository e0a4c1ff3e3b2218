#pragma once
// The data layer's components in the template factory (and the engine's below it). Call once at
// start, before the first template is instantiated; calling it again does nothing.
void RegisterDataComponents();
