#pragma once
// Synchronous multicast events through which an object tells its owners what happened.
// Handlers run in subscription order; a Subscription unsubscribes when destroyed, so
// an object that is gone never receives a late event. Arguments declared as references are
// passed by reference, which lets a handler answer through them (e.g. a Cancel flag).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <typename... Args>
class Event {
  struct Slot {
    std::uint64_t id;
    std::function<void(Args...)> handler;
    bool alive = true;
  };
  struct Core {
    std::vector<std::shared_ptr<Slot>> entries;
    std::uint64_t nextId = 1;
  };

 public:
  class Subscription {
   public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        Reset();
        core_ = std::move(other.core_);
        id_ = std::exchange(other.id_, 0);
      }
      return *this;
    }
    ~Subscription() { Reset(); }

    // Unsubscribes now; a raise already in progress skips this handler from here on.
    void Reset() {
      if (auto core = core_.lock()) {
        auto& entries = core->entries;
        for (auto it = entries.begin(); it != entries.end(); ++it) {
          if ((*it)->id == id_) {
            (*it)->alive = false;
            entries.erase(it);
            break;
          }
        }
      }
      core_.reset();
      id_ = 0;
    }
    bool Active() const { return id_ != 0 && !core_.expired(); }
    explicit operator bool() const { return Active(); }

   private:
    friend class Event;
    Subscription(std::weak_ptr<Core> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
    std::weak_ptr<Core> core_;
    std::uint64_t id_ = 0;
  };

  Event() : core_(std::make_shared<Core>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> handler) {
    auto slot = std::make_shared<Slot>(Slot{core_->nextId++, std::move(handler)});
    core_->entries.push_back(slot);
    return Subscription(core_, slot->id);
  }

  // Delivers to the handlers subscribed when the raise starts, in order. A handler may
  // unsubscribe others or destroy the event's owner; neither disturbs the loop.
  void Raise(Args... args) const {
    auto core = core_;
    auto snapshot = core->entries;
    for (const auto& slot : snapshot) {
      if (slot->alive) slot->handler(static_cast<Args>(args)...);
    }
  }

  std::size_t SubscriberCount() const { return core_->entries.size(); }

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace platform
