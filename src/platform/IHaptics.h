#pragma once

namespace platform
{

// Haptic taps. While inactive the backend plays nothing; every failure of
// the device is swallowed here, so callers never see one.
class IHaptics
{
public:
    virtual ~IHaptics() = default;

    virtual bool IsSupported() const = 0;
    virtual bool IsActive() const = 0;
    virtual void SetActive(bool active) = 0;
    // One medium-impact haptic, without falling back to a plain vibration.
    virtual void MediumImpact() = 0;
    // The device's plain vibration.
    virtual void Vibrate() = 0;
};

} // namespace platform
