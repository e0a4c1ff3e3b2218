// Template factory entries of the cube's components, so scenes and templates can use them.
#include "cube/CubeKeyboardControls.h"
#include "cube/GameCubeHandler.h"
#include "cube/GameManager.h"
#include "cube/GameOperationControl.h"
#include "cube/KivRotateByAxis.h"
#include "cube/PinchZoomGesture.h"
#include "cube/PitchYawOrbit.h"
#include "cube/TestRotate.h"
#include "platform/Engine.h"

namespace {

using eng::Json;
using eng::TemplateContext;

struct CubeComponentRegistration {
    CubeComponentRegistration() {
        eng::RegisterComponent<GameManager>("GameManager",
                                            [](GameManager& c, const Json& j, TemplateContext& ctx) {
                                                ctx.NodeRef(j, "scaleParent", c.scaleParent);
                                                ctx.NodeRef(j, "cubesParent", c.cubesParent);
                                                ctx.NodeRef(j, "groupParent", c.groupParent);
                                                ctx.ComponentRef(j, "OpeCtrl", c.OpeCtrl);
                                                ctx.ComponentRef(j, "PitchYaw", c.PitchYaw);
                                                ctx.ComponentRef(j, "mainCam", c.mainCam);
                                                ctx.NodeRef(j, "timeEnableUi", c.timeEnableUi);
                                                ctx.NodeRef(j, "timeDisableUi", c.timeDisableUi);
                                                ctx.ComponentRef(j, "timeText", c.timeText);
                                                ctx.Field(j, "curRow", c.curRow);
                                                ctx.Field(j, "pinchScaleSpeed", c.pinchScaleSpeed);
                                                GameManager::ReadPlayScreenFields(c, j, ctx);
                                            });
        eng::RegisterComponent<GameCubeHandler>("GameCubeHandler",
                                                [](GameCubeHandler& c, const Json& j, TemplateContext& ctx) {
                                                    ctx.Field(j, "X", c.X);
                                                    ctx.Field(j, "Y", c.Y);
                                                    ctx.Field(j, "Z", c.Z);
                                                });
        eng::RegisterComponent<GameOperationControl>(
            "GameOperationControl", [](GameOperationControl& c, const Json& j, TemplateContext& ctx) {
                ctx.Field(j, "SelfName", c.SelfName);
                // Press feedback: "StateImage": [{"ref": ...}], "StateNormal"/"StatePress": sprite paths.
                auto nodes = std::make_shared<std::vector<eng::Node*>>();
                ctx.NodeRefList(j, "StateImage", *nodes);
                ctx.pending.push_back([&c, nodes] {
                    for (eng::Node* n : *nodes)
                        c.StateImage.push_back(n ? n->GetComponent<eng::Image>() : nullptr);
                });
                for (auto [key, out] :
                     {std::pair{"StateNormal", &c.StateNormal}, std::pair{"StatePress", &c.StatePress}}) {
                    auto it = j.find(key);
                    if (it == j.end() || !it->is_array()) continue;
                    for (const auto& path : *it)
                        out->push_back(path.is_string()
                                           ? ctx.world().resources().LoadSprite(path.get<std::string>())
                                           : nullptr);
                }
            });
        eng::RegisterComponent<PitchYawOrbit>("PitchYawOrbit",
                                              [](PitchYawOrbit& c, const Json& j, TemplateContext& ctx) {
                                                  ctx.Field(j, "targetYaw", c.targetYaw);
                                                  ctx.Field(j, "targetPitch", c.targetPitch);
                                                  ctx.Field(j, "clampPitch", c.clampPitch);
                                                  ctx.Field(j, "minPitch", c.minPitch);
                                                  ctx.Field(j, "maxPitch", c.maxPitch);
                                                  ctx.Field(j, "yawSensitivity", c.yawSensitivity);
                                                  ctx.Field(j, "pitchSensitivity", c.pitchSensitivity);
                                                  ctx.Field(j, "damping", c.damping);
                                              });
        eng::RegisterComponent<PinchZoomGesture>(
            "PinchZoomGesture", [](PinchZoomGesture& c, const Json& j, TemplateContext& ctx) {
                ctx.Field(j, "wheelPinchSeconds", c.wheelPinchSeconds);
            });
        eng::RegisterComponent<KivRotateByAxis>("KivRotateByAxis",
                                                [](KivRotateByAxis& c, const Json& j, TemplateContext& ctx) {
                                                    ctx.Field(j, "rotateAxis", c.rotateAxis);
                                                    ctx.Field(j, "rotateSpeed", c.rotateSpeed);
                                                    ctx.Field(j, "RatateDuration", c.RatateDuration);
                                                    ctx.Field(j, "AnimSpace", c.AnimSpace);
                                                });
        eng::RegisterComponent<TestRotate>("TestRotate",
                                           [](TestRotate& c, const Json& j, TemplateContext& ctx) {
                                               ctx.NodeRef(j, "rotateTrans", c.rotateTrans);
                                               ctx.ComponentRef(j, "uiCam", c.uiCam);
                                           });
        eng::RegisterComponent<CubeKeyboardControls>("CubeKeyboardControls", nullptr);
    }
};

const CubeComponentRegistration registration;

}  // namespace
