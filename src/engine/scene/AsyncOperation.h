#pragma once
// AsyncOperation: a handle on background work (a scene load or unload).
// Copies share the same state; a default-made handle is done and failed.

#include "engine/event/Callback.h"

#include <atomic>
#include <memory>
#include <string>

namespace engine
{

class AsyncOperation
{
public:
    AsyncOperation() = default;

    bool IsDone() const { return !m_State || m_State->Done; }
    // True once done without an error.
    bool Succeeded() const { return m_State && m_State->Done && m_State->Error.empty(); }
    bool Failed() const { return IsDone() && !Succeeded(); }
    // Why it failed; empty while running or after success.
    const std::string& Error() const;
    // 0 when started, 0.9 when the background part is done, 1 when complete.
    float Progress() const { return m_State ? m_State->Progress.load() : 1.0f; }

    // Runs on the main thread when the operation completes; at once if it has.
    // One completion action: setting it replaces the previous one.
    void OnCompleted(Action action);

    // ---- For the code that runs the operation.
    static AsyncOperation Start();
    void SetProgress(float progress) const
    {
        if (m_State)
        {
            m_State->Progress = progress;
        }
    }
    void Complete(std::string error = {}) const;

private:
    struct State
    {
        std::atomic<float> Progress{0.0f};
        bool Done = false;
        std::string Error;
        Action Completed;
    };
    std::shared_ptr<State> m_State;
};

} // namespace engine
