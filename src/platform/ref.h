// Ref<T>: a weak reference to a scene object or component. A destroyed target reads as none (the slot's
// generation has moved on); dereferencing none throws a CheckFailure that the frame loop reports with
// the field's name.
#pragma once

#include <type_traits>

#include "platform/check.h"
#include "platform/object.h"

namespace rt {

const HandleTable& handleTableOf(const Object& object);

class RefBase {
public:
    Object* object() const { return table_ ? table_->get(handle_) : nullptr; }
    void reset() { table_ = nullptr, handle_ = {}; }

protected:
    RefBase() = default;
    explicit RefBase(const Object* o) {
        if (o && !o->destroyed()) table_ = &handleTableOf(*o), handle_ = o->handle();
    }
    [[noreturn]] void failEmpty() const { throw CheckFailure("dereferenced an empty reference", this); }

    const HandleTable* table_ = nullptr;
    Handle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}
    Ref(T& target) : RefBase(&target) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : RefBase(other.get()) {}

    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const {
        T* p = get();
        if (!p) failEmpty();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

}  // namespace rt
