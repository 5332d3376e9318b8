#pragma once
// The local event log of the desktop backend: analytics batches and social
// SDK activations appended to one JSON-lines file in the data folder
// ("events.jsonl"), one object a line, so that any log pipeline can read it.

#include <filesystem>
#include <string>
#include <vector>

namespace platform
{

class EventLogFile
{
public:
    static constexpr const char* FileName = "events.jsonl";

    explicit EventLogFile(std::filesystem::path dataFolder) : m_Path(std::move(dataFolder) / FileName) {}

    // Appends the lines (each a JSON object, without its line break) in one
    // write. Throws std::runtime_error naming the file when it cannot; a
    // write that fails part-way is cut back first, so every line in the file
    // is whole (and a line torn by a crash is ended before the next batch).
    void Append(const std::vector<std::string>& lines) const;

    const std::filesystem::path& Path() const { return m_Path; }

    // The local date and time now, as "2026-12-23T14:05:09+0100".
    static std::string LocalTimeNow();

private:
    std::filesystem::path m_Path;
};

} // namespace platform
