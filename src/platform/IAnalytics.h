#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace platform
{

// One parameter of an analytics event: a text key and a whole number or a text.
struct AnalyticsParameter
{
    std::string Key;
    std::variant<std::int32_t, std::string> Value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// The mobile analytics service: buffers events and sends them in batches.
// Both calls throw std::runtime_error (with the reason) when the service fails.
class IAnalytics
{
public:
    virtual ~IAnalytics() = default;

    // Buffers one event; the parameters keep their order.
    virtual void ReportEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    // Sends every buffered event now.
    virtual void Flush() = 0;
};

} // namespace platform
