#pragma once
// Finding a button the way a player sees it, for the automation script and for tests: a library of
// its own over the engine alone, so the engine's test suites can use it without the game.
#include <string>

namespace eng {
class Node;
class World;
}  // namespace eng

namespace app {

// The first active, visible (canvas-group alpha > 0, centre on the screen) clickable with that
// name, topmost first (sort order, then depth first, as hit tests see them); nullptr when none.
eng::Node* FindClickable(eng::World& w, const std::string& name);

}  // namespace app
