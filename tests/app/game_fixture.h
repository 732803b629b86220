#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../platform/temp_dir.h"
#include "app/game_session.h"
#include "engine/headless_runner.h"
#include "engine/scene_manager.h"
#include "platform/audio/audio_backend.h"

// A game run on a fresh temporary data folder: the session, then a headless engine on a test clock.
// The settings host points at a closed loopback port unless a test gives its own server.
class GameRun {
public:
    // cloud_backend "server" plays on the quabon-server of the setting "cloud_host".
    explicit GameRun(const std::filesystem::path& data_dir, std::string settings_host = "http://127.0.0.1:9",
                     std::string cloud_backend = "local") {
        quabon::GameSession::Options options;
        options.data_dir = data_dir;
        options.cloud_backend = std::move(cloud_backend);
        auto opened = quabon::GameSession::Open(options);
        if (!opened) throw std::runtime_error(opened.error().message);
        session = std::move(*opened);
        session->platform().settings().set("remote_settings_host", std::move(settings_host));
        // The screens are played from the first frame: no app-open ad covers them.
        session->platform().settings().set("ads_app_open", "0");
        runner = std::make_unique<engine::HeadlessRunner>();
        engine::SceneManager::sceneLoaded.Add(this, "scenes",
                                              [this](engine::Scene s, engine::LoadSceneMode) { scenes.push_back(s.name()); });
    }
    ~GameRun() {
        engine::SceneManager::sceneLoaded.Remove(this, "scenes");
        runner.reset();  // the engine goes before the services its components hold
    }

    void Start() { session->Start(); }

    // Frames until the condition holds; real time passes too, for answers from other threads.
    bool RunUntil(const std::function<bool()>& condition, int max_frames = 3000) {
        for (int i = 0; i < max_frames; ++i) {
            if (condition()) return true;
            runner->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return condition();
    }

    platform::SilentAudioBackend& audio() {
        return dynamic_cast<platform::SilentAudioBackend&>(session->platform().audio_backend());
    }

    std::unique_ptr<quabon::GameSession> session;
    std::unique_ptr<engine::HeadlessRunner> runner;
    std::vector<std::string> scenes;
};
