// Fuzz target: a byte string as a sequence of engine operations, many of them
// issued from inside life-cycle callbacks, routines, tweens, event handlers
// and frame hooks (see engine_ops/OpsWorld.h). Set CW_FUZZ_LOG=1 to see the
// engine's log lines, CW_FUZZ_TRACE=1 to see the operations as they run.

#include "engine/core/Log.h"
#include "engine_ops/OpsWorld.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    if (std::getenv("CW_FUZZ_LOG") == nullptr)
    {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzops::Bytes bytes(data, size);
    fuzzops::World world(bytes);
    world.Run();
    return 0;
}
