#include "app/AutomationFind.h"

#include <unordered_map>
#include <utility>

#include "platform/Engine.h"

namespace app {

eng::Node* FindClickable(eng::World& w, const std::string& name) {
    // Order the nodes the way hit tests see them: sort order, then depth first.
    std::unordered_map<const eng::Node*, std::pair<int, int>> rank;
    {
        int counter = 0;
        struct R {
            std::unordered_map<const eng::Node*, std::pair<int, int>>& rank;
            int& counter;
            void Go(const eng::Node* n, int order) {
                if (auto* c = n->GetComponent<eng::Canvas>()) order = c->effectiveSortOrder();
                rank[n] = {order, counter++};
                for (auto& ch : n->children()) Go(ch.get(), order);
            }
        } r{rank, counter};
        for (auto& root : w.roots()) r.Go(root.get(), 0);
    }
    eng::Node* best = nullptr;
    std::pair<int, int> bestRank{0, 0};
    const eng::System& sys = w.system();
    eng::Rect screen{0, 0, static_cast<float>(sys.screenWidth), static_cast<float>(sys.screenHeight)};
    for (eng::Component* c : w.allComponents()) {
        auto* k = dynamic_cast<eng::IClickable*>(c);
        if (!k || c->IsDestroying() || !c->isActiveAndEnabled() || k->clickName() != name) continue;
        eng::Node* n = c->node();
        if (!n->GetComponentInParent<eng::Canvas>() || eng::CanvasGroup::EffectiveAlpha(n) <= 0) continue;
        if (!screen.Contains(eng::ScreenCenter(n))) continue;
        auto it = rank.find(n);
        if (it == rank.end()) continue;
        if (!best || it->second > bestRank) {
            best = n;
            bestRank = it->second;
        }
    }
    return best;
}

}  // namespace app
