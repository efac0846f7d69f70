#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace engine::detail {

/// What a tween animates, and so how it reads its start and writes its value.
enum class TweenKind : uint8_t {
    Float,
    Int,
    Vec3,
    Color,
    Text,
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    LocalRotationBy,
};

/// A tweened value, packed: a float in v[0], Vec3 in v[0..2], a colour as r, g, b, a; an int in i.
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
    int i = 0;
};

inline TweenValue Pack(float f) { return {{f, 0, 0, 0}, 0}; }
inline TweenValue Pack(int n) { return {{0, 0, 0, 0}, n}; }
inline TweenValue Pack(Vec3 p) { return {{p.x, p.y, p.z, 0}, 0}; }
inline TweenValue Pack(Color c) { return {{c.r, c.g, c.b, c.a}, 0}; }

template <class T>
T Unpack(const TweenValue& value) {
    if constexpr (std::is_same_v<T, float>) return value.v[0];
    else if constexpr (std::is_same_v<T, int>) return value.i;
    else if constexpr (std::is_same_v<T, Vec3>) return {value.v[0], value.v[1], value.v[2]};
    else return {value.v[0], value.v[1], value.v[2], value.v[3]};
}

template <class T>
constexpr TweenKind KindOf() {
    if constexpr (std::is_same_v<T, float>) return TweenKind::Float;
    else if constexpr (std::is_same_v<T, int>) return TweenKind::Int;
    else if constexpr (std::is_same_v<T, Vec3>) return TweenKind::Vec3;
    else return TweenKind::Color;
}

template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

/// The getter and setter of a getter/setter tween, behind one virtual call each.
class ValueAccess {
public:
    virtual ~ValueAccess() = default;
    virtual TweenValue Read() = 0;
    virtual void Write(const TweenValue& value) = 0;
    /// A float tween's update, without packing the value. Does nothing for other kinds.
    virtual void WriteFloat(float value) = 0;
};

template <class T, class Get, class Set>
class ValueAccessOf final : public ValueAccess {
public:
    ValueAccessOf(Get g, Set s) : set(std::move(s)), get(std::move(g)) {}
    TweenValue Read() override { return Pack(static_cast<T>(get())); }
    void Write(const TweenValue& value) override { set(Unpack<T>(value)); }
    void WriteFloat(float value) override {
        if constexpr (std::is_same_v<T, float>) set(value);
    }

private:
    Set set;  // first: every update reads it, so it shares the record's first cache line
    Get get;
};

/// Owns a tween's getter/setter pair inside the tween's own record, so that starting a tween
/// takes nothing from the heap once the records are pooled (even from another tween's
/// completion callback). The game's pairs capture a pointer or a handle or two and fit; a larger
/// pair is kept on the heap behind a small forwarder that does fit. Never moves: it lives in a
/// record that never moves.
class AccessSlot {
public:
    static constexpr std::size_t kInlineBytes = 40;  // two captured handles a side

    AccessSlot() = default;
    AccessSlot(const AccessSlot&) = delete;
    AccessSlot& operator=(const AccessSlot&) = delete;
    ~AccessSlot() { Reset(); }

    template <class A, class... Args>
    void Emplace(Args&&... args) {
        Reset();
        if constexpr (Fits<A>()) {
            ::new (static_cast<void*>(storage)) A(std::forward<Args>(args)...);
        } else {
            auto held = std::make_unique<A>(std::forward<Args>(args)...);
            ::new (static_cast<void*>(storage)) OnHeap(std::move(held));
        }
        engaged = true;
    }
    void Reset() {
        if (!engaged) return;
        Get()->~ValueAccess();
        engaged = false;
    }

    ValueAccess* operator->() { return Get(); }
    explicit operator bool() const { return engaged; }

private:
    template <class A>
    static constexpr bool Fits() {
        return sizeof(A) <= kInlineBytes && alignof(A) <= alignof(void*);
    }
    ValueAccess* Get() { return std::launder(reinterpret_cast<ValueAccess*>(storage)); }

    // Defined out of line (Tweens.cpp), so that the tween pass does not guess at it.
    class OnHeap final : public ValueAccess {
    public:
        explicit OnHeap(std::unique_ptr<ValueAccess> held);
        ~OnHeap() override;
        TweenValue Read() override;
        void Write(const TweenValue& value) override;
        void WriteFloat(float value) override;

    private:
        std::unique_ptr<ValueAccess> held;
    };
    static_assert(sizeof(OnHeap) <= kInlineBytes);

    alignas(void*) unsigned char storage[kInlineBytes];
    bool engaged = false;
};

class TextAccess {
public:
    virtual ~TextAccess() = default;
    virtual std::string Read() = 0;
    virtual void Write(const std::string& text) = 0;
};

template <class Get, class Set>
class TextAccessOf final : public TextAccess {
public:
    TextAccessOf(Get g, Set s) : get(std::move(g)), set(std::move(s)) {}
    std::string Read() override { return std::string(get()); }
    void Write(const std::string& text) override { set(text); }

private:
    Get get;
    Set set;
};

}  // namespace engine::detail
