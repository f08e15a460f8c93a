/*
 * Numbers objects from 1 and nulls an object's life cell upon destruction.
 */
#include "engine/core/object.h"

namespace rl {

namespace {
uint64_t g_next_id = 0;
}

Object::Object() : life_(std::make_shared<Object*>(this)), id_(++g_next_id) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { *life_ = nullptr; }

}  // namespace rl
