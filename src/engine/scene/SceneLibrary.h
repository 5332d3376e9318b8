#pragma once
// SceneLibrary: where scenes come from, by name.
//
// A scene is either built by a function registered under its name (tests,
// scenes assembled in code) or read from <assets>/scenes/<Name>.json. A name
// is a plain file stem (platform/FileName.h, the rule content names follow
// too), so a name from anywhere can never reach a file outside the scenes folder.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine
{

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class SceneLibrary
{
public:
    // The content folder; scene files are looked up in its "scenes" folder.
    void SetAssetsFolder(std::filesystem::path folder) { m_AssetsFolder = std::move(folder); }
    const std::filesystem::path& AssetsFolder() const { return m_AssetsFolder; }

    // A builder wins over a file of the same name. Registering again replaces.
    void RegisterBuilder(std::string name, SceneBuilder builder);
    const SceneBuilder* FindBuilder(std::string_view name) const;

    // Empty when the name is acceptable, or else why not.
    static std::string ValidateName(std::string_view name);
    static bool IsValidName(std::string_view name) { return ValidateName(name).empty(); }

    // <assets>/scenes/<name>.json; the name must be valid.
    std::filesystem::path FilePath(std::string_view name) const;

private:
    std::filesystem::path m_AssetsFolder = "assets";
    std::map<std::string, SceneBuilder, std::less<>> m_Builders;
};

} // namespace engine
