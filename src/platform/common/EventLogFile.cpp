#include "platform/common/EventLogFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace platform
{

void EventLogFile::Append(const std::vector<std::string>& lines) const
{
    std::string batch;
    for (const std::string& line : lines)
    {
        batch += line;
        batch += '\n';
    }
    if (batch.empty())
    {
        return;
    }
    // O_APPEND writes the whole batch at the end even if another process
    // appends too; O_NOFOLLOW keeps a planted link from redirecting it.
    const int fd = ::open(m_Path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        throw std::runtime_error("cannot open " + m_Path.string() + ": " + std::strerror(errno));
    }
    // Where the file ended: a write that fails part-way is cut back to it, so
    // the log never keeps a torn line (the batch stays for the next flush).
    struct stat info
    {
    };
    const off_t end = ::fstat(fd, &info) == 0 ? info.st_size : -1;
    char last = '\n';
    if (end > 0 && ::pread(fd, &last, 1, end - 1) == 1 && last != '\n')
    {
        batch.insert(batch.begin(), '\n'); // a line torn by a crash ends here: the batch starts afresh
    }
    std::size_t written = 0;
    while (written < batch.size())
    {
        const ssize_t n = ::write(fd, batch.data() + written, batch.size() - written);
        if (n < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            const int error = errno;
            if (written > 0 && end >= 0)
            {
                [[maybe_unused]] const int cut = ::ftruncate(fd, end);
            }
            ::close(fd);
            throw std::runtime_error("cannot write " + m_Path.string() + ": " + std::strerror(error));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0)
    {
        throw std::runtime_error("cannot write " + m_Path.string() + ": " + std::strerror(errno));
    }
}

std::string EventLogFile::LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    // The result has 24 characters for a four-digit year, so it fits with its terminator.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    return std::string(text, length);
}

} // namespace platform
