#pragma once
// The game's entry: command line, backend, world, start scene and the frame loop.
#include <string>
#include <vector>

namespace app {

// Exit codes: 0 normal end, 1 the game could not start, 2 bad command line or script.
int RunApp(const std::vector<std::string>& args);

// Every layer's components in the template factory, the demo scene's included; RunApp calls it
// before the first template is read.
void RegisterGameComponents();

}  // namespace app
