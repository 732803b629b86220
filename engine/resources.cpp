/*
 * Holds the one asset table, keyed by type and then by path, with the folder test and prefab
 * registration built around it.
 */
#include "engine/resources.h"

namespace engine {

// The static is built on first use, so assets can be registered during static initialisation.
std::map<std::type_index, Resources::Assets>& Resources::table() {
    static std::map<std::type_index, Assets> assets;
    return assets;
}

bool Resources::InFolder(std::string_view path, std::string_view folder) {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    // Empty or all slashes means the root, which holds every path.
    if (folder.empty()) return true;
    if (path == folder) return true;
    // The slash test keeps "Maps" from matching "Maps2/A".
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

PrefabRef Resources::RegisterPrefab(std::string path, std::function<void(GameObject& root)> build) {
    auto prefab = std::make_shared<Prefab>();
    prefab->path = path;
    auto slash = path.rfind('/');
    prefab->name = slash == std::string::npos ? path : path.substr(slash + 1);
    prefab->build = std::move(build);
    PrefabRef ref = prefab;
    Register<Prefab>(std::move(path), ref);
    return ref;
}

}  // namespace engine
