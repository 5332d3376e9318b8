// The routine frame pool: coroutine frames come from free lists by 64-byte
// size class, so a routine made again after warm-up allocates nothing. Main
// thread only. Under AddressSanitizer a frame in a free list (and the slack
// past a frame's size) is poisoned, so a use of a finished routine's frame is
// reported; the lists are kept outside the frames, where the leak checker
// sees them.

#include "engine/routine/Routine.h"

#include <array>
#include <cstddef>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define CW_FRAME_POISONING 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CW_FRAME_POISONING 1
#endif
#endif

#ifdef CW_FRAME_POISONING
#include <sanitizer/asan_interface.h>
#define CW_POISON_FRAME(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define CW_UNPOISON_FRAME(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define CW_POISON_FRAME(address, size) ((void)(address), (void)(size))
#define CW_UNPOISON_FRAME(address, size) ((void)(address), (void)(size))
#endif

namespace engine::detail
{

namespace
{
constexpr std::size_t FrameClassBytes = 64;
constexpr std::size_t FrameClassCount = 64; // up to 4 KiB; larger frames use the heap directly

using FrameList = std::vector<void*>;

FrameList& FreeFrames(std::size_t sizeClass)
{
    // Never destroyed: frames are freed until the very end of the program.
    static auto* lists = new std::array<FrameList, FrameClassCount>();
    return (*lists)[sizeClass];
}

std::size_t SizeClassOf(std::size_t size)
{
    return (size + FrameClassBytes - 1) / FrameClassBytes;
}
} // namespace

void* AllocateRoutineFrame(std::size_t size)
{
    const std::size_t sizeClass = SizeClassOf(size);
    if (sizeClass >= FrameClassCount)
    {
        return ::operator new(size);
    }
    FrameList& frames = FreeFrames(sizeClass);
    if (!frames.empty())
    {
        void* frame = frames.back();
        frames.pop_back();
        CW_UNPOISON_FRAME(frame, size);
        return frame;
    }
    void* frame = ::operator new(sizeClass* FrameClassBytes);
    CW_POISON_FRAME(static_cast<char*>(frame) + size, sizeClass * FrameClassBytes - size);
    return frame;
}

void FreeRoutineFrame(void* frame, std::size_t size)
{
    const std::size_t sizeClass = SizeClassOf(size);
    if (sizeClass >= FrameClassCount)
    {
        ::operator delete(frame);
        return;
    }
    try
    {
        FreeFrames(sizeClass).push_back(frame);
    }
    catch (...)
    {
        ::operator delete(frame); // no room to keep it: give it back
        return;
    }
    CW_POISON_FRAME(frame, sizeClass * FrameClassBytes);
}

} // namespace engine::detail
