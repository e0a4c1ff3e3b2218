#include "framework/KivGameStartRoot.h"

#include <clocale>
#include <locale>

#include "platform/core/Log.h"
#include "platform/templates/Templates.h"

namespace KivFramework {

bool KivGameStartRoot::Inited = false;

void KivGameStartRoot::Awake() {
    if (Inited) {
        world().Destroy(node());
        return;
    }
    Inited = true;
    world().OnTeardown([] { Inited = false; });
    // Saved numbers, "{0:F0}" texts and stored dates must read back the same in every language.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
    if (!eng::InstantiateTemplate(world(), serviceTemplate, nullptr))
        eng::log::Error("KivGameStartRoot -> service template \"{}\" is missing", serviceTemplate);
}

}  // namespace KivFramework
