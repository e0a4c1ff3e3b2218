#pragma once
// The reward popups' and the lottery's components in the template factory (and those of the layers
// below). Call once at start, before the first template is instantiated; calling it again does
// nothing.
void RegisterRewardComponents();
