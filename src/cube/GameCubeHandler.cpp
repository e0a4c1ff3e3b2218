#include "cube/GameCubeHandler.h"

#include "cube/GameManager.h"
#include "platform/Engine.h"

using eng::Vec3;

eng::Vec3 GameCubeHandler::LatticePosition(int row, int x, int y, int z) {
    const float a = -static_cast<float>(row) * 0.5f + 0.5f;
    return {a + static_cast<float>(z), a + static_cast<float>(x), a + static_cast<float>(y)};
}

void GameCubeHandler::SetIndex(int pX, int pY, int pZ, bool pStrange) {
    X = pX;
    Y = pY;
    Z = pZ;
    if (pStrange) DeformStrange();
}

namespace {

// A copy of a box-like mesh whose x extent is `width` instead of 1, centred at `centreX`. Vertices
// of each half move as one, so rounded edges keep their radius.
std::shared_ptr<eng::Mesh> StretchedAlongX(const eng::Mesh& src, float width, float centreX) {
    auto m = std::make_shared<eng::Mesh>(src);
    m->gpu = 0;
    m->version = 1;
    const float half = (width - 1.f) * 0.5f;
    for (auto& v : m->vertices) v.position.x += (v.position.x >= 0.f ? half : -half) + centreX;
    m->RecalculateBounds();
    return m;
}

}  // namespace

void GameCubeHandler::DeformStrange() {
    // Only the outer columns change: about its centre the left column then spans x 0..0.5 (width 0.5)
    // and the right one -0.5..1 (width 1.5), so the columns are 0.5, 1 and 1.5 wide.
    if (Z != 0 && Z != 2) return;
    eng::Node* n = node();
    const float grow = Z == 0 ? -0.5f : 0.5f;
    for (int k = 0; k < 6 && k < n->childCount(); ++k) {
        eng::Node* face = n->GetChild(k);
        switch (k) {
            case 0:
            case 1:
                face->localPosition.x += 0.25f;
                face->localScale.y += grow;
                break;
            case 2:
                if (Z == 0) face->localPosition.x += 0.5f;
                break;
            case 3:
                if (Z == 2) face->localPosition.x += 0.5f;
                break;
            default:
                face->localPosition.x += 0.25f;
                face->localScale.x += grow;
                break;
        }
    }
    // The rounded body follows the faces so that the moved faces are not buried in it or float off it.
    if (auto* body = n->GetComponent<eng::MeshRenderer>(); body && body->mesh)
        body->mesh = StretchedAlongX(*body->mesh, 1.f + grow, 0.25f);
}

void GameCubeHandler::SetSkin() {
    auto& res = world().resources();
    eng::TexturePtr tex = res.LoadTexture("Skins/skin_001_001");
    eng::Node* n = node();
    for (int k = 0; k < 6 && k < n->childCount(); ++k) {
        auto* r = n->GetChild(k)->GetComponent<eng::MeshRenderer>();
        if (!r) continue;
        if (eng::Material* m = r->material()) m->mainTexture = tex;
    }
}

void GameCubeHandler::Reset() {
    Reset(GameManager::Instance ? GameManager::Instance->curRow : 3);
}

void GameCubeHandler::Reset(int row) {
    eng::Node* n = node();
    n->SetLocalEulerAngles(Vec3(0.f));
    n->localPosition = LatticePosition(row, X, Y, Z);
}
