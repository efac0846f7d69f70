#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;

/// Member functions of behaviours called after a delay of game time ("call X in 1.3 s").
class DelayedCalls {
public:
    using Method = void (Behaviour::*)();

    void Schedule(Behaviour& target, Method method, double due);
    /// `method` null: any method of that target.
    bool Pending(const Behaviour& target, Method method) const;
    void Cancel(const Behaviour& target, Method method);
    /// Calls everything due at `gameTime`, in scheduling order. Calls scheduled meanwhile wait
    /// for a later frame.
    void RunDue(double gameTime);
    size_t Count() const { return calls.size(); }

private:
    struct Call {
        uint32_t index, gen;
        Method method;
        double due;
    };
    std::vector<Call> calls;
    std::vector<Call> due;
    size_t dueCursor = 0;
};

}  // namespace engine
