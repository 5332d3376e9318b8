#pragma once

#include "platform/ISocialSdk.h"

namespace platform
{

// The social SDK for tests: counts starts and activations. By default it is
// ready at once; with SetDeferred the start completes only at Complete().
class RecordingSocialSdk final : public ISocialSdk
{
public:
    bool IsInitialized() const override { return m_Initialized; }
    void Initialize(std::function<void()> onInitialized) override
    {
        ++m_InitializeCalls;
        m_OnInitialized = std::move(onInitialized);
        if (!m_Deferred)
        {
            Complete();
        }
    }
    void LogAppActivation() override { ++m_Activations; }

    void SetDeferred(bool deferred) { m_Deferred = deferred; }
    void Complete()
    {
        m_Initialized = true;
        if (auto done = std::move(m_OnInitialized))
        {
            done();
        }
    }
    int InitializeCalls() const { return m_InitializeCalls; }
    int Activations() const { return m_Activations; }

private:
    std::function<void()> m_OnInitialized;
    bool m_Initialized = false;
    bool m_Deferred = false;
    int m_InitializeCalls = 0;
    int m_Activations = 0;
};

} // namespace platform
