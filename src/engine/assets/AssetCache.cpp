#include "engine/assets/AssetCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine
{

std::size_t AssetCache::UnloadUnusedAssets()
{
    // Again until nothing more goes: releasing an asset can free the ones it held.
    std::size_t released = 0;
    for (bool again = true; again;)
    {
        again = false;
        for (auto it = m_Entries.begin(); it != m_Entries.end();)
        {
            if (it->second.Asset.use_count() <= 1)
            {
                it = m_Entries.erase(it);
                ++released;
                again = true;
            }
            else
            {
                ++it;
            }
        }
    }
    return released;
}

void AssetCache::CollectMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace engine
