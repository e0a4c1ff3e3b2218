/*
 * Stores the entries in a vector in the order they were added, and beside it a map from key to
 * vector position for lookups. Set, Erase and Clear must change both together, since Find trusts
 * the stored position without checking it.
 */
#pragma once
// A small dictionary that enumerates in insertion order; replacing a value keeps its place.
// Save files and tables are written and shown in this order.
#include <map>
#include <utility>
#include <vector>

template <class K, class V>
class ComOrderedMap {
public:
    using Entry = std::pair<K, V>;

    bool Contains(const K& key) const { return index_.count(key) != 0; }
    // The pointer leads into the vector, so adding, erasing or clearing entries can invalidate it.
    V* Find(const K& key) {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    const V* Find(const K& key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    // Adds at the end, or replaces in place.
    void Set(const K& key, V value) {
        auto it = index_.find(key);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            return;
        }
        // The position is the size before the append, so this line must come first.
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(value));
    }
    bool Erase(const K& key) {
        auto it = index_.find(key);
        if (it == index_.end()) return false;
        size_t at = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        // Entries behind the gap moved down by one: after erasing position 1 of three, position 2
        // becomes 1.
        for (auto& [k, i] : index_)
            if (i > at) --i;
        return true;
    }
    void Clear() {
        entries_.clear();
        index_.clear();
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const std::vector<Entry>& entries() const { return entries_; }
    // Order counts: equal pairs added in another order compare unequal.
    bool operator==(const ComOrderedMap& o) const { return entries_ == o.entries_; }

private:
    std::vector<Entry> entries_;
    std::map<K, size_t> index_;
};
