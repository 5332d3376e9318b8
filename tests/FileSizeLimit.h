#pragma once
// FileSizeLimit: a full disk for the tests. While it lives, no file of this
// process can grow past `bytes`: writes beyond that fail (EFBIG) instead of
// raising SIGXFSZ. Restores the previous limit and signal action when it goes.

#include <csignal>
#include <sys/resource.h>

namespace platform
{

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_Previous);
        m_PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_Previous;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_Previous);
        std::signal(SIGXFSZ, m_PreviousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_Previous{};
    void (*m_PreviousHandler)(int) = SIG_DFL;
};

} // namespace platform
