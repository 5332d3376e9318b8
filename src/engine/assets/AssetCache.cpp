#include "engine/assets/AssetCache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine
{

std::size_t AssetCache::UnloadUnusedAssets()
{
    std::size_t released = 0;
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        if (it->second.Asset.use_count() <= 1)
        {
            it = m_Entries.erase(it);
            ++released;
        }
        else
        {
            ++it;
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
