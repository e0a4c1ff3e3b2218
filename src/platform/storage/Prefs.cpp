/*
 * Keeps typed settings in a map in memory and mirrors them to one JSON file through Storage. Load
 * fills the map on construction or reload, the setters change it and mark it dirty, and Flush
 * writes the whole map back. Numbers pass through one process-wide rule on loading, setting and
 * getting, or through a plain clamp when no rule is set. An unreadable file turns writing off
 * until a later Load.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/storage/Storage.h"

namespace eng {

Prefs::ValueRule& Prefs::Rule() {
    static ValueRule rule;  // a function's static: set by other files' initialisers in any order
    return rule;
}

// Applies to every store at once. Numbers already loaded stay unchanged in the map, but the
// getters run them through the new rule on the way out.
void Prefs::SetValueRule(ValueRule rule) {
    Rule() = std::move(rule);
}

// A rule gets the full long long and does its own limiting. Without one, 3000000000 becomes
// 2147483647.
int Prefs::RuleInt(const std::string& key, long long v) {
    if (Rule().intRule) return Rule().intRule(key, v);
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Without a rule, 1e39 becomes the largest float, while NaN and infinities skip the clamp.
float Prefs::RuleFloat(const std::string& key, double v) {
    if (Rule().floatRule) return Rule().floatRule(key, v);
    constexpr double big = std::numeric_limits<float>::max();
    return std::isfinite(v) ? static_cast<float>(std::clamp(v, -big, big)) : static_cast<float>(v);
}

Prefs::Prefs(Storage* storage, std::string fileName) : storage_(storage), file_(std::move(fileName)) {
    Load();
}

void Prefs::Load() {
    values_.clear();
    dirty_ = false;
    // Cleared so that a Reload can lift the suspension once the file is readable again.
    writesSuspended_ = false;
    if (!storage_) return;
    ReadResult r = storage_->Read(file_);
    // A missing file leaves writes allowed, so the first Flush after a change creates it.
    if (r.status == ReadResult::Status::NotFound) return;
    if (!r.ok()) {
        // Not bad content but an unreadable file: it may hold the player's progress, so it is kept
        // for a later run rather than replaced by this run's empty store.
        log::Error("Prefs -> cannot read {} ({}); running on an empty store, the file is left as it is",
                   file_, r.error);
        writesSuspended_ = true;
        return;
    }
    auto j = nlohmann::json::parse(r.text, nullptr, false);
    if (!j.is_object()) {
        log::Error("Prefs -> {} is corrupt; starting empty", file_);
        return;
    }
    // Booleans, nulls, arrays and nested objects are skipped, so the next write drops them. The
    // unsigned test comes first because the library counts unsigned numbers as integers too.
    for (auto& [k, v] : j.items()) {
        // Numbers beyond an int or a float saturate (a cast would wrap or be undefined).
        if (v.is_number_unsigned())
            values_[k] = RuleInt(k, static_cast<long long>(std::min<uint64_t>(
                                        v.get<uint64_t>(), std::numeric_limits<long long>::max())));
        else if (v.is_number_integer())
            values_[k] = RuleInt(k, v.get<long long>());
        else if (v.is_number_float())
            values_[k] = RuleFloat(k, v.get<double>());
        else if (v.is_string())
            values_[k] = v.get<std::string>();
    }
}

void Prefs::Reload() {
    Load();
}

// Clearing the failure flag makes dirty() true again, so a new change earns another attempt.
void Prefs::Changed() {
    dirty_ = true;
    writeFailed_ = false;
}

bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

int Prefs::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<int>(it->second)
               ? RuleInt(key, std::get<int>(it->second))
               : def;
}
float Prefs::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<float>(it->second)
               ? RuleFloat(key, std::get<float>(it->second))
               : def;
}
std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : def;
}

void Prefs::SetInt(const std::string& key, int v) {
    values_[key] = RuleInt(key, v);
    Changed();
}
void Prefs::SetFloat(const std::string& key, float v) {
    values_[key] = RuleFloat(key, v);
    Changed();
}
void Prefs::SetString(const std::string& key, const std::string& v) {
    values_[key] = v;
    Changed();
}
void Prefs::DeleteKey(const std::string& key) {
    if (values_.erase(key)) Changed();
}
void Prefs::DeleteAll() {
    // Checked before the clear, since clearing an already empty store must not cause a write.
    if (!values_.empty()) Changed();
    values_.clear();
}

void Prefs::Flush() {
    // Tests dirty_ rather than dirty(), so an explicit call retries after a failed write.
    if (!dirty_ || !storage_) return;
    if (writesSuspended_) {
        if (!warnedSuspended_)
            log::Warning("Prefs -> {} was unreadable at start; changes of this run are kept in memory only",
                         file_);
        warnedSuspended_ = true;
        return;
    }
    nlohmann::json j = nlohmann::json::object();
    // A whole float such as 2.0f is written as 2.0, so Load takes it back as a float, not an int.
    for (auto& [k, v] : values_) {
        if (std::holds_alternative<int>(v))
            j[k] = std::get<int>(v);
        else if (std::holds_alternative<float>(v))
            j[k] = static_cast<double>(std::get<float>(v));
        else
            j[k] = std::get<std::string>(v);
    }
    if (storage_->Write(file_, j.dump(1))) {
        dirty_ = false;
        writeFailed_ = false;
        failLogged_ = false;
        return;
    }
    writeFailed_ = true;
    if (!failLogged_) {
        failLogged_ = true;
        log::Error("Prefs -> could not write {} ({}); will retry", file_, storage_->lastError());
    }
}

}  // namespace eng
