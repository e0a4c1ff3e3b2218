#pragma once
// The framework's components in the template factory (and those of the layers below), and the ad
// code's UI hooks. Call once at start, before the first template is instantiated; calling it again
// does nothing.
namespace KivFramework {
void RegisterFrameworkComponents();
}
