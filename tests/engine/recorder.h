/*
 * Gives engine tests a component that turns the callbacks it overrides into lines of text, so the
 * order across several objects can be checked by comparing one list. The overrides all go through
 * Note, which adds the label and filters the frame callbacks.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/game_object.h"

namespace engine_test {

// Writes "label:Callback" for every lifecycle callback into a shared log.
class Recorder : public engine::Behaviour {
public:
    Recorder(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}
    Recorder(const Recorder&) = default;

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // The argument picks the text: a false focus under label p gives "p:Unfocus".
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus" : "Unfocus"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

    bool quiet_frames = false;  // leave the per-frame callbacks out of the log

private:
    void Note(const char* what) {
        std::string s(what);
        if (quiet_frames && (s == "Update" || s == "LateUpdate" || s == "FixedUpdate")) return;
        log_->push_back(label_ + ":" + s);
    }
    // Not owned. It must outlive the component, since OnDestroy still writes to it.
    std::vector<std::string>* log_;
    std::string label_;
};

}  // namespace engine_test
