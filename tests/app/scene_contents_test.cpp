// What the game's scenes are made of, as the game loads them.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <typeinfo>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "game_fixture.h"

namespace {

std::string TypeName(const engine::Component& component) {
    const char* mangled = typeid(component).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

// The type of every component of the loaded scenes, hidden objects included.
std::set<std::string> ComponentTypes() {
    std::set<std::string> types;
    engine::Engine::Current().ForEachGameObject(true, [&](engine::GameObject& go) {
        for (const auto& component : go.components()) types.insert(TypeName(*component));
        return true;
    });
    return types;
}

// Each scene after the start, loaded as the game loads it: no object of it is built from a
// stand-in, and the components that once had stand-ins are the real ones.
TEST(SceneContents, NoSceneBuildsAStandIn) {
    TempDir dir;
    GameRun run(dir.path());
    run.Start();
    ASSERT_TRUE(run.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "InGame"; }));
    struct Scene {
        const char* name;
        std::set<std::string> real;
    };
    for (const Scene& scene : {Scene{"MainScene", {"quabon::DeleteUserAccount", "quabon::TranslationScript"}},
                               Scene{"InGame", {"quabon::Game_Mode_Manager", "quabon::TranslationScript"}},
                               Scene{"Online", {"quabon::TranslationScript"}}}) {
        SCOPED_TRACE(scene.name);
        engine::SceneManager::LoadScene(scene.name);
        run.runner->RunSeconds(0.5);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene.name);
        const auto types = ComponentTypes();
        for (const auto& type : types) EXPECT_EQ(type.find("StandIn"), std::string::npos) << type;
        for (const auto& type : scene.real) EXPECT_TRUE(types.contains(type)) << type;
    }
}

// Nor is any left in the sources for a scene to pick up: no stand_ins folder, no class named as one.
TEST(SceneContents, NoStandInFolderOrClassIsLeft) {
    const std::regex stand_in_class(R"(\b(class|struct)\s+\w*(StandIn|Stand_In|stand_in)(?![a-z])\w*)");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(QUABON_SOURCE_DIR)) {
        const auto relative = std::filesystem::relative(entry.path(), QUABON_SOURCE_DIR).string();
        if (relative.rfind("build", 0) == 0 || relative.rfind(".git", 0) == 0) continue;
        EXPECT_FALSE(entry.is_directory() && entry.path().filename() == "stand_ins") << relative;
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
        std::ifstream file(entry.path());
        int line_number = 0;
        for (std::string line; std::getline(file, line);) {
            ++line_number;
            EXPECT_FALSE(std::regex_search(line, stand_in_class)) << relative << ":" << line_number << ": " << line;
        }
    }
}

}  // namespace
