#pragma once
// AssetCache: loaded assets by name, shared with whoever uses them.
//
// The cache holds one reference to each asset; users hold theirs. After a
// scene unload, UnloadUnusedAssets drops the assets that only the cache still
// holds, and CollectMemory hands freed heap pages back to the system.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace engine
{

class AssetCache
{
public:
    // The asset under this name if it exists and has type T.
    template <class T>
    std::shared_ptr<T> Get(std::string_view name) const
    {
        auto it = m_Entries.find(std::string(name));
        if (it == m_Entries.end() || it->second.Type != std::type_index(typeid(T)))
        {
            return nullptr;
        }
        return std::static_pointer_cast<T>(it->second.Asset);
    }

    // Stores the asset under the name, replacing any earlier one; returns it.
    template <class T>
    std::shared_ptr<T> Add(std::string name, std::shared_ptr<T> asset)
    {
        m_Entries.insert_or_assign(std::move(name), Entry{asset, std::type_index(typeid(T))});
        return asset;
    }

    // The cached asset, or the one `load()` returns (a shared_ptr<T>), cached.
    // A load that returns null is not cached.
    template <class T, class Load>
    std::shared_ptr<T> GetOrLoad(std::string_view name, Load&& load)
    {
        if (auto found = Get<T>(name))
        {
            return found;
        }
        std::shared_ptr<T> loaded = load();
        if (loaded)
        {
            Add<T>(std::string(name), loaded);
        }
        return loaded;
    }

    bool Contains(std::string_view name) const
    {
        return m_Entries.find(std::string(name)) != m_Entries.end();
    }
    std::size_t Count() const { return m_Entries.size(); }
    void Remove(std::string_view name) { m_Entries.erase(std::string(name)); }
    void Clear() { m_Entries.clear(); }

    // Releases every asset that nothing outside the cache references; returns how many.
    std::size_t UnloadUnusedAssets();
    // Returns free heap memory to the system (glibc malloc_trim; nothing elsewhere).
    static void CollectMemory();

private:
    struct Entry
    {
        std::shared_ptr<void> Asset;
        std::type_index Type;
    };
    std::unordered_map<std::string, Entry> m_Entries;
};

} // namespace engine
