#pragma once
// Members of the automation script's `dump`: game code registers a named writer for each value it
// wants to show ("curRow", "cubies", ...) and removes it when it goes away.
#include <functional>
#include <string>

#include "platform/templates/Templates.h"

namespace eng {

class DumpRegistry {
public:
    using Writer = std::function<void(Json&)>;
    // Returns an id for Remove. A later writer with the same name replaces the earlier one's value.
    static int Add(const std::string& name, Writer writer);
    static void Remove(int id);
    // Remove for an id that may be unset (-1), leaving it unset.
    static void Release(int& id);
    // Every registered member, in registration order, written into `out` (an object).
    static void WriteAll(Json& out);
    static void Clear();
    static size_t size();
};

}  // namespace eng
