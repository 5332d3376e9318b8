#pragma once
// MemoryFileStore: a data folder kept in memory, for simulation runs whose
// data goes with the process: the same name rules and results as a folder on
// disk, without a system call. The save writer's thread and the main thread
// may use it at once, so every call takes its lock.

#include "platform/IFileStore.h"

#include <map>
#include <mutex>
#include <string>

namespace platform
{

class MemoryFileStore final : public IFileStore
{
public:
    bool Exists(std::string_view name) const override;
    FileKind KindOf(std::string_view name) const override;
    std::optional<std::string> ReadText(std::string_view name) const override;
    bool WriteText(std::string_view name, std::string_view text) override;
    bool Delete(std::string_view name) override;
    bool Rename(std::string_view from, std::string_view to) override;
    // The old text moves to `previous` as it is: nothing is copied.
    bool ReplaceKeepingPrevious(std::string_view name, std::string_view text, std::string_view previous,
                                bool& previousKept) override;
    std::string LastError() const override;
    bool KeepsInMemory() const override { return true; }

private:
    bool Refused(std::string_view name) const;

    mutable std::mutex m_Mutex;
    std::map<std::string, std::string, std::less<>> m_Files;
    std::string m_LastError;
};

} // namespace platform
