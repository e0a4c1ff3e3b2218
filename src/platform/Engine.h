#pragma once
// Everything game code uses of the engine layer.
//
// Naming. The engine (namespace eng) names actions in PascalCase (SetActive, GetComponent,
// InstantiateTemplate, Frame) and properties, fields and accessors in camelCase (localPosition,
// activeSelf(), sortOrder, isActiveAndEnabled()), so that a reader tells a call that does something
// from a value at a glance. The game's own classes, fields and template keys keep the names they
// have always had, prefixes, odd spellings and all (KivCommButtonView, m_RvState, RatateDuration,
// GameDailyReWardPopup): saved keys, analytics events and templates are spelled with them, and a
// rename would break stored files and the templates that name them. A file is named after the main
// class it holds. Components declare their template name and fields with ENG_COMPONENT (see
// platform/scene/ComponentDecl.h); the layers and what each may include are checked by
// scripts/check_layers.
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "platform/resources/Resources.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/storage/Storage.h"
#include "platform/system/System.h"
#include "platform/templates/Templates.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UI.h"
