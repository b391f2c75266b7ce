#pragma once
// Holds one GObject reference: ref on copy, unref on destruction.
#include <glib-object.h>

#include <utility>

namespace webshell::gtk {

template <class T>
class GRef {
public:
    GRef() = default;
    // Takes over a reference the caller already owns.
    static GRef adopt(T* object) { return GRef(object); }
    // Adds a reference of our own.
    static GRef retain(T* object) {
        if (object) g_object_ref(object);
        return GRef(object);
    }
    GRef(const GRef& other) : p_(other.p_) {
        if (p_) g_object_ref(p_);
    }
    GRef(GRef&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    GRef& operator=(GRef other) noexcept {
        std::swap(p_, other.p_);
        return *this;
    }
    ~GRef() {
        if (p_) g_object_unref(p_);
    }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    explicit GRef(T* p) : p_(p) {}
    T* p_ = nullptr;
};

}  // namespace webshell::gtk
