/*
 * Funnels the pointer callbacks into two helpers, which call the attached handler first and store
 * the new state afterwards. A handler that asks dragState() or PressState() therefore still sees
 * the previous value.
 */
#include "cube/GameOperationControl.h"

void GameOperationControl::Drag(DragState state, eng::PointerEventData& e) {
    if (OnDragEvent) OnDragEvent(state, e);
    m_DragState = state;
}

void GameOperationControl::Press(bool pressed, eng::PointerEventData& e) {
    if (OnPressEvent) OnPressEvent(pressed, e);
    m_Press = pressed;
    const auto& sprites = pressed ? StatePress : StateNormal;
    // Stops at the shorter list and skips empty entries, so an image without a sprite keeps its
    // look.
    for (size_t i = 0; i < StateImage.size() && i < sprites.size(); ++i)
        if (StateImage[i] && sprites[i]) StateImage[i]->sprite = sprites[i];
}

void GameOperationControl::OnBeginDrag(eng::PointerEventData& e) {
    Drag(DragState::Begin, e);
}
void GameOperationControl::OnDrag(eng::PointerEventData& e) {
    Drag(DragState::Drag, e);
}
void GameOperationControl::OnEndDrag(eng::PointerEventData& e) {
    Drag(DragState::End, e);
}
void GameOperationControl::OnPointerDown(eng::PointerEventData& e) {
    Press(true, e);
}
void GameOperationControl::OnPointerUp(eng::PointerEventData& e) {
    Press(false, e);
}
