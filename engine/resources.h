#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

// A prefab: a named builder that fills a fresh root object with children and components. The root
// is named after the last part of the path ("Planets_Maps/Mercury" gives "Mercury").
struct Prefab {
    std::string path;
    std::string name;
    std::function<void(GameObject& root)> build;
};
using PrefabRef = std::shared_ptr<const Prefab>;

// Resources by path, as the original engine's resource folders: prefabs and any other asset type
// (sprites, clips) that a layer registers. Paths use "/"; a folder is every path under it.
class Resources {
public:
    static PrefabRef RegisterPrefab(std::string path, std::function<void(GameObject& root)> build);

    template <typename T>
    static void Register(std::string path, std::shared_ptr<const T> asset) {
        table()[std::type_index(typeid(T))][std::move(path)] = std::static_pointer_cast<const void>(asset);
    }
    // Null when nothing of that type is registered at the path.
    template <typename T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        auto& of_type = table()[std::type_index(typeid(T))];
        auto it = of_type.find(path);
        return it == of_type.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
    }
    // Everything of that type directly at or under the folder, in path order.
    template <typename T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (auto& [path, asset] : table()[std::type_index(typeid(T))])
            if (InFolder(path, folder)) out.push_back(std::static_pointer_cast<const T>(asset));
        return out;
    }
    template <typename T>
    static void Unregister(std::string_view path) {
        auto& of_type = table()[std::type_index(typeid(T))];
        auto it = of_type.find(path);
        if (it != of_type.end()) of_type.erase(it);
    }

private:
    static bool InFolder(std::string_view path, std::string_view folder);
    using Assets = std::map<std::string, std::shared_ptr<const void>, std::less<>>;
    static std::map<std::type_index, Assets>& table();
};

}  // namespace engine
