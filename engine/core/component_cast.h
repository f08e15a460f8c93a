#pragma once
// dynamic_cast from a component to T, remembered per concrete class. GetComponent<T> asks
// every component of an object whether it is a T, layout and drawing ask every object of a
// screen each frame, and a dynamic_cast that fails compares class names letter by letter at
// every base of the class. For one concrete class the answer, and where its T part lies
// relative to its Component part, never change, so they are looked up once per thread in a
// small table keyed by the class's type_info.
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace rl {

template <class T, class From>
T* ComponentCast(From* c) {
  if constexpr (std::is_base_of_v<T, From>) {
    return c;
  } else {
    if (!c) return nullptr;
    struct Entry {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;  // from the From part to the T part
      bool isT = false;
    };
    constexpr int kBits = 6;
    static thread_local Entry cache[1 << kBits];
    const std::type_info* type = &typeid(*c);
    const auto key = reinterpret_cast<std::uintptr_t>(type);
    Entry& e = cache[(key * 0x9E3779B97F4A7C15ull) >> (64 - kBits)];
    if (e.type != type) {
      T* t = dynamic_cast<T*>(c);
      e.type = type;
      e.isT = t != nullptr;
      e.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
      return t;
    }
    return e.isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset) : nullptr;
  }
}

}  // namespace rl
