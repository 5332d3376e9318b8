#pragma once

#include "platform/IApp.h"

#include <string>
#include <vector>

namespace platform
{

class ScriptedEvents;

// Records OpenUri and Quit. Quit() also queues a quit event on the given
// event source (when there is one), as the desktop backend does.
class RecordingApp final : public IApp
{
public:
    explicit RecordingApp(ScriptedEvents* events = nullptr) : m_Events(events) {}

    void OpenUri(std::string_view uri) override { m_OpenedUris.emplace_back(uri); }
    void Quit() override;
    bool QuitRequested() const override { return m_QuitCalls > 0; }

    const std::vector<std::string>& OpenedUris() const { return m_OpenedUris; }
    int QuitCalls() const { return m_QuitCalls; }

private:
    ScriptedEvents* m_Events;
    std::vector<std::string> m_OpenedUris;
    int m_QuitCalls = 0;
};

} // namespace platform
