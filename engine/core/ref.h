#pragma once
// A reference to an object that may be destroyed before the holder: reads as null afterwards.
#include <cstddef>
#include <memory>

#include "engine/core/object.h"

namespace rl {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT: a raw pointer converts like Unity's object fields do
    if (p) life_ = static_cast<const Object*>(p)->Life();
  }
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return (life_ && *life_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { life_.reset(); ptr_ = nullptr; }

 private:
  std::shared_ptr<Object*> life_;
  T* ptr_ = nullptr;
};

}  // namespace rl
