#pragma once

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
};

template <class T, class Get, class Set>
class ValueAccessOf final : public ValueAccess {
public:
    ValueAccessOf(Get g, Set s) : get(std::move(g)), set(std::move(s)) {}
    TweenValue Read() override { return Pack(static_cast<T>(get())); }
    void Write(const TweenValue& value) override { set(Unpack<T>(value)); }

private:
    Get get;
    Set set;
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
