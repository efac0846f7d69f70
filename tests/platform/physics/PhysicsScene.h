#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/runtime/World.h"

namespace test {

inline constexpr float kStep = 0.02f;

/// A world stepping physics at 0.02 s, one physics step per frame, and helpers to build with.
class PhysicsScene {
public:
    PhysicsScene() { world.GetTime().fixedStep = kStep; }

    /// Runs `steps` frames of one physics step each.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Tick(kStep);
    }

    engine::PhysicsWorld& Physics() { return engine::PhysicsWorld::Of(world); }

    engine::GameObject* Object(const std::string& name, engine::Vec3 position, engine::Transform* parent = nullptr,
                               int layer = 0) {
        engine::GameObject* o = world.CreateObject(name, parent);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(position);
        return o;
    }
    /// An object with a box collider of `size`.
    engine::GameObject* Box(const std::string& name, engine::Vec3 position, engine::Vec3 size, bool trigger = false,
                            int layer = 0, engine::Transform* parent = nullptr) {
        engine::GameObject* o = Object(name, position, parent, layer);
        o->AddComponent<engine::BoxCollider>(size, engine::Vec3::Zero(), trigger);
        return o;
    }
    /// A box with a dynamic body.
    engine::Rigidbody* BodyBox(const std::string& name, engine::Vec3 position, engine::Vec3 size = engine::Vec3::One(),
                               int layer = 0) {
        engine::GameObject* o = Box(name, position, size, false, layer);
        return o->AddComponent<engine::Rigidbody>();
    }

    engine::World world;
};

/// Records the physics callbacks its object receives as "object.callback(other's object)".
class ContactProbe : public engine::Behaviour {
public:
    explicit ContactProbe(std::vector<std::string>& log) : log(&log) {}

    void OnTriggerEnter(engine::Collider& other) override { Record("enter", other); }
    void OnTriggerStay(engine::Collider& other) override { Record("stay", other); }
    void OnTriggerExit(engine::Collider& other) override { Record("exit", other); }
    void OnCollisionStay(const engine::Collision& c) override {
        Record("collision", *c.collider);
        last = c;
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
        last.contacts = lastContacts;
    }

    std::function<void(engine::Collider&)> onEnter;
    engine::Collision last;
    std::vector<engine::ContactPoint> lastContacts;

private:
    void Record(const char* what, engine::Collider& other) {
        log->push_back(Name() + "." + what + "(" + other.Name() + ")");
        if (onEnter && std::string(what) == "enter") onEnter(other);
    }
    std::vector<std::string>* log;
};

/// Sets its body's velocity (or moves its transform) every physics step, as the racers do.
class Driver : public engine::Behaviour {
public:
    engine::Vec3 velocity;
    engine::Vec3 stepDelta;  // moves the transform instead, when not zero

protected:
    void OnPhysicsStep() override {
        if (stepDelta != engine::Vec3::Zero()) {
            GetTransform().SetPosition(GetTransform().Position() + stepDelta);
            return;
        }
        if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetVelocity(velocity);
    }
};

}  // namespace test
