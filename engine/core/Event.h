#pragma once
// Multicast callbacks. Subscribing returns a Connection that unsubscribes when destroyed, so a
// listener's subscriptions end with it. Raising is safe while listeners subscribe (new ones are
// called from the next raise on), unsubscribe (they are not called again, even later in the
// same raise) or destroy the event's owner.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

/// A subscription. Move-only; disconnects on destruction unless Release()d.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventStateBase> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    Connection(Connection&& o) noexcept : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            state_ = std::move(o.state_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect() {
        if (auto s = state_.lock(); s && id_ != 0) s->Remove(id_);
        state_.reset();
        id_ = 0;
    }
    /// Keep the subscription for the event's whole life.
    void Release() {
        state_.reset();
        id_ = 0;
    }
    bool IsConnected() const { return id_ != 0 && !state_.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> state_;
    std::uint64_t id_ = 0;
};

/// Several connections that end together (a component's listeners).
class ConnectionSet {
public:
    void Add(Connection c) { connections_.push_back(std::move(c)); }
    void Clear() { connections_.clear(); }
    ConnectionSet& operator+=(Connection c) {
        Add(std::move(c));
        return *this;
    }

private:
    std::vector<Connection> connections_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : state_(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Connection Subscribe(Handler handler) {
        const std::uint64_t id = ++state_->nextId;
        state_->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), true}));
        return Connection(state_, id);
    }

    /// Subscribes for the event's whole life (no connection to keep).
    void SubscribeForever(Handler handler) { Subscribe(std::move(handler)).Release(); }

    void Invoke(Args... args) {
        // Keep the state alive even if a handler destroys the event's owner.
        std::shared_ptr<State> state = state_;
        const size_t count = state->slots.size();
        ++state->raising;
        for (size_t i = 0; i < count && i < state->slots.size(); ++i) {
            std::shared_ptr<Slot> slot = state->slots[i];
            if (slot->alive) slot->handler(args...);
        }
        if (--state->raising == 0) state->Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() {
        for (auto& s : state_->slots) s->alive = false;
        if (state_->raising == 0) state_->slots.clear();
    }
    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& s : state_->slots) n += s->alive ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
        bool alive;
    };
    struct State final : detail::EventStateBase {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 0;
        int raising = 0;
        void Remove(std::uint64_t id) override {
            for (auto& s : slots)
                if (s->id == id) s->alive = false;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
        }
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
