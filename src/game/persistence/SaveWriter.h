#pragma once
// SaveWriter: the save file written off the main thread.
//
// The main thread hands over a save that is already encoded (Queue: a copy
// of two short texts); a writer thread of its own does the atomic write
// with its flushes (SaveFileStore). Saves queued while one is being written
// merge into the latest: only the newest record is owed to the disk.
// Drain() waits until the queue is empty and nothing is being written, so
// the caller then owns the store alone (to read, delete, or to be sure the
// save is on disk before the app may be killed: on quit and pause).
// TakeOutcomes() gives the main thread what became of each write, in order
// (the writer never logs: the log belongs to the main thread).
//
// Without threads (a browser build without them) Queue writes at once,
// through the same store: the same interface over the old path.

#include "game/persistence/SaveFileStore.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace game
{

class SaveWriter
{
public:
    struct Outcome
    {
        bool Written = false;
        std::string JsonText; // the record that was (or was not) written
        std::string Error;    // why not
    };

    SaveWriter(SaveFileStore store, bool threaded);
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Whether writes run on a thread of their own on this build.
    static bool ThreadsAvailable();

    void Queue(std::string jsonText, std::string fileText);
    void Drain();
    // Cheap: whether TakeOutcomes has anything.
    bool HasOutcomes() const { return m_HasOutcomes.load(std::memory_order_acquire); }
    std::vector<Outcome> TakeOutcomes();
    std::vector<std::string> TakeNotices();

    // Only between Drain() and the next Queue().
    SaveFileStore& Store() { return m_Store; }

private:
    struct Job
    {
        std::string JsonText;
        std::string FileText;
    };

    void Run();
    void Write(const Job& job); // on the writer thread (or inline), m_Mutex not held

    SaveFileStore m_Store;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::optional<Job> m_Pending;
    bool m_Busy = false;
    bool m_Stop = false;
    std::vector<Outcome> m_Outcomes;
    std::vector<std::string> m_Notices;
    std::atomic<bool> m_HasOutcomes{false};
    std::thread m_Thread;
};

} // namespace game
