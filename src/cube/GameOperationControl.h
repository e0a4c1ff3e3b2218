#pragma once
// The full-screen input surface behind the buttons: turns the event system's pointer and drag
// notifications into the play screen's drag and press handlers.
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"

// The phase of a drag as the surface reports it; None until the first drag.
enum class DragState { None = -1, Begin = 0, Drag = 1, End = 2 };

class GameOperationControl : public eng::Component,
                             public eng::IPointerDownHandler,
                             public eng::IPointerUpHandler,
                             public eng::IBeginDragHandler,
                             public eng::IDragHandler,
                             public eng::IEndDragHandler {
public:
    std::string SelfName;
    std::function<void(bool, eng::PointerEventData&)> OnPressEvent = [](bool, eng::PointerEventData&) {};
    // The play screen routes this to its swipe resolution in GameManager::ConnectInputSurface.
    std::function<void(DragState, eng::PointerEventData&)> OnDragEvent = [](DragState,
                                                                            eng::PointerEventData&) {};
    // Optional press feedback: image i shows StatePress[i] while pressed and StateNormal[i] after.
    std::vector<eng::Image*> StateImage;
    std::vector<eng::SpritePtr> StateNormal;
    std::vector<eng::SpritePtr> StatePress;

    DragState dragState() const { return m_DragState; }
    bool PressState() const { return m_Press; }

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

    ENG_COMPONENT(GameOperationControl, SelfName, StateImage, StateNormal, StatePress)

private:
    void Drag(DragState state, eng::PointerEventData& e);
    void Press(bool pressed, eng::PointerEventData& e);
    DragState m_DragState = DragState::None;
    bool m_Press = false;
};
