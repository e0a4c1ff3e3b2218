#pragma once
// Try-out spinner on a UI node: dragging turns rotateTrans about the axis swept by the pointer.
#include "platform/Engine.h"

class TestRotate : public eng::Component,
                   public eng::IBeginDragHandler,
                   public eng::IDragHandler,
                   public eng::IEndDragHandler {
public:
    eng::Node* rotateTrans = nullptr;
    eng::Camera* uiCam = nullptr;
    eng::Vec3 startPos{0.f};

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;

    ENG_COMPONENT(TestRotate, rotateTrans, uiCam)

protected:
    void Start() override;

private:
    eng::Vec3 PointerWorld(eng::Vec2 screen) const;
};
