#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/storage/Json.h"

namespace engine {

/// Delivers the outside services' callbacks the way the real ones arrive: on the main thread, in
/// the systems' frame phase of a later frame than the call that caused them, once a latency of
/// real seconds has passed. Callbacks due in the same frame run in the order of their due time,
/// then of posting. One per world, created on first use.
class ServicePump final : public WorldSystem {
public:
    /// Runs `callback` in the first frame after this one whose real time reaches now + seconds.
    /// Without a current world there is no later frame: the callback is dropped with a logged error.
    static void Post(double realSeconds, std::function<void()> callback);

    void Frame() override;
    size_t PendingCount() const { return pending.size(); }

private:
    struct Item {
        double due;
        uint64_t order;
        uint64_t postedFrame;
        std::function<void()> callback;
    };
    void Add(double realSeconds, std::function<void()> callback);

    World* world = nullptr;
    std::vector<Item> pending;
    std::vector<Item> due;
    std::vector<Item> keep;
    uint64_t nextOrder = 0;
};

class ServiceSettingsStore;
struct ServiceSettings;

/// What all local stand-ins share: the one recorder of calls and the one settings store.
struct ServiceContext {
    std::shared_ptr<ServiceRecorder> recorder;
    std::shared_ptr<ServiceSettingsStore> settings;
};

/// Base of the local stand-ins: records calls under the service's name and posts callbacks that
/// are dropped if the stand-in is gone by the time they are due.
class LocalService {
public:
    LocalService(ServiceContext context, const char* serviceName);
    virtual ~LocalService() = default;
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    const char* ServiceName() const { return serviceName; }

protected:
    void Record(const char* call, JsonValue args = JsonValue::MakeObject());
    /// Record for calls made often: the same line, without a JSON tree (ServiceRecorder::RecordFlat).
    void RecordFlat(const char* call, std::initializer_list<FlatArg> args = {});
    /// The settings in force now (re-read from the file when it changed).
    const ServiceSettings& Settings() const;
    /// `callback` on a later frame after `realSeconds` (ServicePump::Post), unless this stand-in
    /// was destroyed meanwhile.
    void Later(double realSeconds, std::function<void()> callback);
    /// Expires when this stand-in is destroyed: handlers it leaves on other services check it.
    std::weak_ptr<int> LifeToken() const { return alive; }

private:
    ServiceContext context;
    const char* serviceName;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace engine
