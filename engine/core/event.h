#pragma once
// Multicast event: subscribers are called in subscription order. A subscriber added during a
// call is first called by the next call; one removed during a call is not called again, not
// even later in the same call. Copying an event yields an empty one: subscriptions belong to
// the live object, never to a template it was cloned from.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rl {

class EventToken {
 public:
  EventToken() = default;
  EventToken(std::weak_ptr<std::function<void(uint64_t)>> remover, uint64_t id)
      : remover_(std::move(remover)), id_(id) {}
  // Removes the subscription; harmless when the event is gone or it was removed already.
  void Unsubscribe() {
    if (auto r = remover_.lock()) (*r)(id_);
    remover_.reset();
  }
  bool Valid() const { return !remover_.expired(); }

 private:
  std::weak_ptr<std::function<void(uint64_t)>> remover_;
  uint64_t id_ = 0;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) {}
  Event& operator=(const Event&) { return *this; }
  Event(Event&&) = delete;

  EventToken Subscribe(Handler h) {
    uint64_t id = ++next_id_;
    slots_.push_back({id, std::move(h)});
    return EventToken(Remover(), id);
  }
  EventToken operator+=(Handler h) { return Subscribe(std::move(h)); }
  void Unsubscribe(const EventToken& t) { const_cast<EventToken&>(t).Unsubscribe(); }

  void Invoke(Args... args) {
    ++depth_;
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
      if (slots_[i].id == 0) continue;
      // Copy: the handler may unsubscribe itself, which must not destroy the running callable.
      Handler h = slots_[i].handler;
      h(args...);
    }
    if (--depth_ == 0 && dirty_) Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  size_t Count() const {
    size_t c = 0;
    for (auto& s : slots_) c += s.id != 0;
    return c;
  }
  void Clear() {
    for (auto& s : slots_) s.id = 0;
    dirty_ = true;
    if (depth_ == 0) Compact();
  }

 private:
  struct Slot {
    uint64_t id;
    Handler handler;
  };

  std::weak_ptr<std::function<void(uint64_t)>> Remover() {
    if (!remover_) {
      remover_ = std::make_shared<std::function<void(uint64_t)>>([this](uint64_t id) {
        for (auto& s : slots_)
          if (s.id == id) { s.id = 0; dirty_ = true; }
        if (depth_ == 0) Compact();
      });
    }
    return remover_;
  }
  void Compact() {
    std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
    dirty_ = false;
  }

  std::vector<Slot> slots_;
  std::shared_ptr<std::function<void(uint64_t)>> remover_;
  uint64_t next_id_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace rl
