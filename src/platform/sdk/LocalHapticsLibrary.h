#pragma once

#include "platform/sdk/HapticsLibrary.h"
#include "platform/sdk/ServicePump.h"

namespace engine {

/// The haptics library on this machine: nothing vibrates; every call is recorded.
class LocalHapticsLibrary final : public HapticsLibrary, public LocalService {
public:
    explicit LocalHapticsLibrary(ServiceContext context);

    void PlayPreset(HapticPreset preset) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;
    void Stop() override;
};

}  // namespace engine
