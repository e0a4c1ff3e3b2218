#pragma once
// The cube's and the play screen's components in the template factory (and those of the layers
// below), and the skin tiles' button action. Call once at start, before the first template is
// instantiated; calling it again does nothing.
void RegisterCubeComponents();
