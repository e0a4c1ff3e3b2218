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

// Why FindClickable finds no button of that name: none at all, disabled, hidden, off the screen.
std::string WhyNotClickable(eng::World& w, const std::string& name);
// Why a press at the centre of a found button would not reach it (scrolled out of its view, covered
// by another graphic, no graphic taking the press, input switched off); empty when it would.
std::string WhyNotHit(eng::World& w, eng::Node* n);

}  // namespace app
