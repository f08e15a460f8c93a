#pragma once
// Base of everything that lives in a scene. Each object owns a small shared "life" cell that
// points back at it until the object is destroyed; Ref<T> holds the cell, so a reference that
// outlives its target reads as null instead of dangling.
#include <cstdint>
#include <memory>

namespace rl {

class Object {
 public:
  Object();
  // A copy is a new object: a new id and a life of its own.
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  uint64_t InstanceId() const { return id_; }
  const std::shared_ptr<Object*>& Life() const { return life_; }

 private:
  std::shared_ptr<Object*> life_;
  uint64_t id_;
};

// Holds a value that belongs to one live object and is never copied with it: a clone starts
// from a default-constructed value (runtime handles, caches, physics bodies).
template <class T>
struct Transient {
  T value{};
  Transient() = default;
  Transient(const Transient&) : value{} {}
  Transient& operator=(const Transient&) { return *this; }
  T* operator->() { return &value; }
  const T* operator->() const { return &value; }
  T& operator*() { return value; }
  const T& operator*() const { return value; }
};

}  // namespace rl
