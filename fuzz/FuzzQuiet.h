#pragma once
// The parsers log their warnings; a fuzz run would drown in them.
#include "platform/core/Log.h"

inline void FuzzQuietLog() {
    static const bool once = [] {
        eng::log::SetConsoleLevel(eng::LogLevel::Error);
        return true;
    }();
    (void)once;
}
