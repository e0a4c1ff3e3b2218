#pragma once
// A multicast notification of the hub: an ordered list of (owner, handler) subscriptions.
//
// Subscribing appends one entry; unsubscribing removes the last entry equal to the given pair;
// subscribing the same pair twice gives two entries. A handler is identified either by a member
// function pointer (Add(this, &T::OnFooEvent)) or by the owner plus a small tag for lambdas.
// Invoke runs over a copy of the list, so handlers may subscribe or unsubscribe while it runs.
#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace KivFramework {

namespace detail {
// Called on every subscription: ties the hub's reset to the current World's teardown.
void TouchHub();

// Identity of a handler: its owner and the bytes of its member function pointer (or a tag).
struct HandlerKey {
    const void* owner = nullptr;
    std::array<unsigned char, 32> id{};
    bool operator==(const HandlerKey& o) const { return owner == o.owner && id == o.id; }
};

template <class M>
HandlerKey KeyOf(const void* owner, M method) {
    static_assert(sizeof(M) <= 31, "member function pointer too large for a handler key");
    HandlerKey k;
    k.owner = owner;
    k.id[0] = 1;  // marks a method key, so it never equals a tag key
    std::memcpy(k.id.data() + 1, &method, sizeof(M));
    return k;
}

inline HandlerKey KeyOfTag(const void* owner, int tag) {
    HandlerKey k;
    k.owner = owner;
    k.id[0] = 2;
    std::memcpy(k.id.data() + 1, &tag, sizeof(tag));
    return k;
}
}  // namespace detail

template <class... Args>
class KivEvent {
public:
    using Fn = std::function<void(Args...)>;

    // Owner + tag identity (lambdas). Equal (owner, tag) pairs are equal subscriptions.
    void Add(const void* owner, Fn fn, int tag = 0) {
        detail::TouchHub();
        entries_.push_back({detail::KeyOfTag(owner, tag), std::move(fn)});
    }
    bool Remove(const void* owner, int tag = 0) { return RemoveKey(detail::KeyOfTag(owner, tag)); }

    // Member function identity.
    template <class T, class R, class... P>
    void Add(T* obj, R (T::*method)(P...)) {
        detail::TouchHub();
        entries_.push_back({detail::KeyOf(obj, method), [obj, method](Args... a) { (obj->*method)(a...); }});
    }
    template <class T, class R, class... P>
    bool Remove(T* obj, R (T::*method)(P...)) {
        return RemoveKey(detail::KeyOf(obj, method));
    }
    // Add when `on`, else Remove: one list of subscriptions serves both ends of an object's life.
    template <class T, class R, class... P>
    void Subscribe(bool on, T* obj, R (T::*method)(P...)) {
        if (on)
            Add(obj, method);
        else
            Remove(obj, method);
    }

    // Raises the event: every entry in list order. An empty event does nothing. A handler's
    // failure is not caught here; the raiser sees it.
    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto copy = entries_;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

    bool HasSubscribers() const { return !entries_.empty(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    // Entries subscribed by this owner (any handler).
    int CountOf(const void* owner) const {
        int n = 0;
        for (auto& e : entries_) n += e.key.owner == owner;
        return n;
    }
    void Clear() { entries_.clear(); }

    // The hub's "no-op" start: one subscriber that does nothing.
    void ResetWithNoOp() {
        entries_.clear();
        entries_.push_back({detail::KeyOfTag(nullptr, -1), [](Args...) {}});
    }

private:
    struct Entry {
        detail::HandlerKey key;
        Fn fn;
    };
    bool RemoveKey(const detail::HandlerKey& k) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->key == k) {
                entries_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    std::vector<Entry> entries_;
};

}  // namespace KivFramework
