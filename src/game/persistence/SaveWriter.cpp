/*
 * Runs each save's file write either on a thread of its own or inline, behind the same calls.
 * Queue leaves a job in the single pending slot, Run takes it out and passes it to Write, and the
 * result waits under the mutex until the main thread collects it. Drain joins the two sides: it
 * returns only when the slot is empty and no write is under way.
 */
#include "game/persistence/SaveWriter.h"

#include <utility>

namespace game
{

bool SaveWriter::ThreadsAvailable()
{
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

SaveWriter::SaveWriter(SaveFileStore store, bool threaded) : m_Store(std::move(store))
{
    if (threaded && ThreadsAvailable())
    {
        m_Thread = std::thread([this] { Run(); });
    }
}

SaveWriter::~SaveWriter()
{
    {
        std::lock_guard lock(m_Mutex);
        // Set under the mutex so the thread cannot check its wait condition, miss this change and
        // then sleep through the notification, which would hang the join.
        m_Stop = true; // the thread writes what is queued first
    }
    m_Wake.notify_all();
    if (m_Thread.joinable())
    {
        m_Thread.join();
    }
}

void SaveWriter::Queue(std::string jsonText, std::string fileText)
{
    Job job{std::move(jsonText), std::move(fileText)};
    if (!m_Thread.joinable())
    {
        Write(job);
        return;
    }
    {
        std::lock_guard lock(m_Mutex);
        m_Pending = std::move(job); // a save not yet begun is replaced by the newer one
    }
    m_Wake.notify_one();
}

void SaveWriter::Drain()
{
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return !m_Pending && !m_Busy; });
}

std::vector<SaveWriter::Outcome> SaveWriter::TakeOutcomes()
{
    std::lock_guard lock(m_Mutex);
    m_HasOutcomes.store(false, std::memory_order_release);
    return std::exchange(m_Outcomes, {});
}

std::vector<std::string> SaveWriter::TakeNotices()
{
    std::lock_guard lock(m_Mutex);
    return std::exchange(m_Notices, {});
}

void SaveWriter::Run()
{
    std::unique_lock lock(m_Mutex);
    for (;;)
    {
        m_Wake.wait(lock, [this] { return m_Pending || m_Stop; });
        if (!m_Pending)
        {
            return; // stopped with nothing owed
        }
        const Job job = std::move(*m_Pending);
        m_Pending.reset();
        // Covers the gap while the slot is already empty but the file is still being written;
        // without it Drain would return too early.
        m_Busy = true;
        lock.unlock();
        Write(job);
        lock.lock();
        m_Busy = false;
        if (!m_Pending)
        {
            m_Idle.notify_all();
        }
    }
}

void SaveWriter::Write(const Job& job)
{
    const bool written = m_Store.WriteEncoded(job.FileText);
    // The outcome is recorded before Run clears m_Busy, so after a Drain the results of finished
    // writes are ready to take.
    Outcome outcome{written, job.JsonText, written ? std::string() : m_Store.WriteError()};
    std::vector<std::string> notices = m_Store.TakeNotices();
    std::lock_guard lock(m_Mutex);
    m_Outcomes.push_back(std::move(outcome));
    for (std::string& notice : notices)
    {
        m_Notices.push_back(std::move(notice));
    }
    m_HasOutcomes.store(true, std::memory_order_release);
}

} // namespace game
