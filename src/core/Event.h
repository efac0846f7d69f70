#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "core/EventTrace.h"

/// A process-wide callback list typed by the arguments it carries: handlers are (object, member
/// function) bindings or plain functions, run synchronously in the order they were added.
///
/// - Bindings compare by object and function: Remove of an absent binding changes nothing, and
///   Add of a binding already present puts it in the list a second time (Remove then takes out
///   the most recent one).
/// - Raise walks the list as it was when the raise began: a handler that adds or removes
///   bindings (its own included) changes only later raises. A binding removed during a raise
///   is still called by that raise if it comes later in the list.
/// - A handler may raise any event, this one included; that raise runs to completion first.
///   A failure thrown by a handler reaches the raiser, and the handlers after it do not run.
/// - Raise allocates nothing: the list is immutable and shared, and Add/Remove build a new one.
/// Main thread only; nothing is locked.
template <typename... Args>
class Event {
public:
    constexpr Event() = default;
    /// A named event shows in the bus's trace (EventTrace); an unnamed one never does.
    constexpr explicit Event(const char* eventName) : name(eventName) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Release(list); }

    /// `method` is a member function of T (or of a base of T) callable with the event's
    /// arguments. A binding made through a derived pointer equals one made through the base.
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    void Add(T* object, M method) {
        Insert(MakeMember(object, method));
    }
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    void Remove(T* object, M method) {
        Erase(MakeMember(object, method));
    }

    /// A plain (static) function callable with the event's arguments.
    template <typename R, typename... P>
    void Add(R (*function)(P...)) {
        Insert(MakeFunction(function));
    }
    template <typename R, typename... P>
    void Remove(R (*function)(P...)) {
        Erase(MakeFunction(function));
    }

    /// Calls every handler with the arguments; with no handler it does nothing.
    void Raise(Args... args) const {
        if (EventTrace::observer && name) [[unlikely]]
            Trace(args...);
        List* walked = list;
        if (!walked) return;
        Hold hold(walked);
        const Binding* items = Items(walked);
        for (size_t i = 0; i < walked->count; ++i) items[i].ops->invoke(items[i], args...);
    }

    bool HasSubscribers() const { return list != nullptr; }
    const char* Name() const { return name; }
    size_t Count() const { return list ? list->count : 0; }

private:
    // Member function pointers are two words on this ABI; the buffer holds one, or a function
    // pointer, copied bytewise and compared through its own type.
    static constexpr size_t kTargetSize = 2 * sizeof(void*);

    struct Binding;
    struct Ops {
        void (*invoke)(const Binding&, Args...);
        bool (*sameTarget)(const Binding&, const Binding&);
    };
    struct Binding {
        void* object;
        const Ops* ops;
        unsigned char target[kTargetSize];
    };
    static_assert(std::is_trivially_copyable_v<Binding>);

    // A header followed by `count` bindings in the same allocation.
    struct List {
        size_t refs;
        size_t count;
    };
    static_assert(sizeof(List) % alignof(Binding) == 0);
    static Binding* Items(List* l) { return reinterpret_cast<Binding*>(l + 1); }

    // Keeps the walked list alive through the raise, also when a handler throws.
    struct Hold {
        explicit Hold(List* l) : held(l) { ++held->refs; }
        ~Hold() { Release(held); }
        List* held;
    };

    template <typename M>
    struct MemberClass;
#define RACER_EVENT_MEMBER_CLASS(QUALIFIERS)        \
    template <typename R, typename C, typename... P> \
    struct MemberClass<R (C::*)(P...) QUALIFIERS> {  \
        using Type = C;                              \
    };
    RACER_EVENT_MEMBER_CLASS()
    RACER_EVENT_MEMBER_CLASS(const)
    RACER_EVENT_MEMBER_CLASS(noexcept)
    RACER_EVENT_MEMBER_CLASS(const noexcept)
#undef RACER_EVENT_MEMBER_CLASS

    template <typename C, typename M>
    static void InvokeMember(const Binding& b, Args... args) {
        M method;
        std::memcpy(&method, b.target, sizeof(M));
        (static_cast<C*>(b.object)->*method)(args...);
    }
    template <typename F>
    static void InvokeFunction(const Binding& b, Args... args) {
        F function;
        std::memcpy(&function, b.target, sizeof(F));
        function(args...);
    }
    template <typename F>
    static bool SameTarget(const Binding& a, const Binding& b) {
        F fa, fb;
        std::memcpy(&fa, a.target, sizeof(F));
        std::memcpy(&fb, b.target, sizeof(F));
        return fa == fb;
    }

    // One table per (class, method type) and per function type: equal tables mean the targets
    // can be compared as that type.
    template <typename C, typename M>
    static constexpr Ops kMemberOps{&InvokeMember<C, M>, &SameTarget<M>};
    template <typename F>
    static constexpr Ops kFunctionOps{&InvokeFunction<F>, &SameTarget<F>};

    template <typename T, typename M>
    static Binding MakeMember(T* object, M method) {
        using C = typename MemberClass<M>::Type;
        using Object = std::conditional_t<std::is_const_v<T>, const C, C>;
        static_assert(std::is_base_of_v<C, std::remove_cv_t<T>>, "the method must belong to the object's class");
        static_assert(std::is_invocable_v<M, Object*, Args...>, "the handler cannot take this event's arguments");
        static_assert(sizeof(M) <= kTargetSize);
        assert(object && "a handler needs its object");
        Binding b{const_cast<void*>(static_cast<const void*>(static_cast<Object*>(object))), &kMemberOps<Object, M>,
                  {}};
        std::memcpy(b.target, &method, sizeof(M));
        return b;
    }
    template <typename F>
    static Binding MakeFunction(F function) {
        static_assert(std::is_invocable_v<F, Args...>, "the handler cannot take this event's arguments");
        static_assert(sizeof(F) <= kTargetSize);
        assert(function && "a handler needs a function");
        Binding b{nullptr, &kFunctionOps<F>, {}};
        std::memcpy(b.target, &function, sizeof(F));
        return b;
    }

    static bool Same(const Binding& a, const Binding& b) {
        return a.ops == b.ops && a.object == b.object && a.ops->sameTarget(a, b);
    }

    static List* Allocate(size_t count) {
        void* memory = ::operator new(sizeof(List) + count * sizeof(Binding));
        List* l = static_cast<List*>(memory);
        l->refs = 1;
        l->count = count;
        return l;
    }
    static void Release(List* l) {
        if (l && --l->refs == 0) ::operator delete(l);
    }

    void Insert(const Binding& b) {
        size_t n = Count();
        List* next = Allocate(n + 1);
        if (n) std::memcpy(Items(next), Items(list), n * sizeof(Binding));
        std::memcpy(Items(next) + n, &b, sizeof(Binding));
        Replace(next);
    }
    void Erase(const Binding& b) {
        size_t n = Count();
        size_t found = n;
        for (size_t i = n; i-- > 0;) {
            if (Same(Items(list)[i], b)) {
                found = i;
                break;
            }
        }
        if (found == n) return;
        List* next = nullptr;
        if (n > 1) {
            next = Allocate(n - 1);
            std::memcpy(Items(next), Items(list), found * sizeof(Binding));
            std::memcpy(Items(next) + found, Items(list) + found + 1, (n - found - 1) * sizeof(Binding));
        }
        Replace(next);
    }
    // Out of the raise's line: only a traced run pays for the formatting.
    void Trace(const Args&... args) const {
        std::vector<std::string> texts;
        texts.reserve(sizeof...(Args));
        (EventTrace::AppendJson(texts.emplace_back(), args), ...);
        EventTrace::observer(name, texts);
    }

    void Replace(List* next) {
        List* old = list;
        list = next;
        Release(old);
    }

    List* list = nullptr;
    const char* name = nullptr;
};
