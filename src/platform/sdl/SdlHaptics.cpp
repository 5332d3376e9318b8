/*
 * Finds one device that can rumble and sends taps to it. The search is put off until IsSupported
 * or an active Rumble first needs it, and its outcome, found or not, is kept for the object's
 * lifetime. At most one of m_Haptic and m_Controller is set, with haptic devices tried first.
 */
#include "platform/sdl/SdlHaptics.h"

#include <SDL.h>

#include <cstdint>

namespace platform
{

namespace
{
constexpr std::uint32_t Subsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;
}

SdlHaptics::~SdlHaptics()
{
    // Devices are closed before the subsystems they depend on are shut down.
    if (m_Haptic != nullptr)
    {
        SDL_HapticClose(m_Haptic);
    }
    if (m_Controller != nullptr)
    {
        SDL_GameControllerClose(m_Controller);
    }
    if (m_SubsystemsUp)
    {
        SDL_QuitSubSystem(Subsystems);
    }
}

// Const because IsSupported is; the members it fills are mutable for that reason.
void SdlHaptics::Open() const
{
    if (m_Opened)
    {
        return;
    }
    // Set before anything can fail, so a failed start is not tried again on each tap. A device
    // plugged in later is not noticed either.
    m_Opened = true;
    if (SDL_InitSubSystem(Subsystems) != 0)
    {
        return; // no haptics on this machine
    }
    m_SubsystemsUp = true;
    for (int i = 0; i < SDL_NumHaptics() && m_Haptic == nullptr; ++i)
    {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic == nullptr)
        {
            continue;
        }
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0)
        {
            m_Haptic = haptic;
        }
        else
        {
            // A device that cannot rumble is closed at once and the loop moves on to the next.
            SDL_HapticClose(haptic);
        }
    }
    if (m_Haptic != nullptr)
    {
        return;
    }
    for (int i = 0; i < SDL_NumJoysticks() && m_Controller == nullptr; ++i)
    {
        if (SDL_IsGameController(i) != SDL_TRUE)
        {
            continue;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr)
        {
            continue;
        }
        if (SDL_GameControllerHasRumble(controller) == SDL_TRUE)
        {
            m_Controller = controller;
        }
        else
        {
            SDL_GameControllerClose(controller);
        }
    }
}

bool SdlHaptics::IsSupported() const
{
    Open();
    return m_Haptic != nullptr || m_Controller != nullptr;
}

void SdlHaptics::Rumble(float strength, unsigned milliseconds)
{
    // The order matters: while inactive, a tap returns before it can trigger the device search.
    if (!m_Active || !IsSupported())
    {
        return;
    }
    // Failures are SDL's return codes: ignored, a tap is only a nicety.
    if (m_Haptic != nullptr)
    {
        SDL_HapticRumblePlay(m_Haptic, strength, milliseconds);
        return;
    }
    // Strength must lie within 0 to 1 to fit 16 bits: 0.5 becomes 32767 and 1.0 becomes 65535.
    // Both motors get the same level.
    const auto level = static_cast<Uint16>(strength * 0xFFFF);
    SDL_GameControllerRumble(m_Controller, level, level, milliseconds);
}

} // namespace platform
