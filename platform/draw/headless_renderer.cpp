/*
 * Runs the frame protocol without producing pixels. While recording is on, draws and clip changes
 * are appended to the current frame, which end_frame publishes as the last one. Sprite names are
 * still resolved when there is a catalogue, recording or not.
 */
#include "platform/draw/headless_renderer.h"

namespace draw {

HeadlessRenderer::HeadlessRenderer(std::shared_ptr<const SpriteCatalogue> catalogue, DesignSize design)
    : catalogue_(std::move(catalogue)), design_(design) {}

void HeadlessRenderer::begin_frame(Color) { current_.clear(); }

void HeadlessRenderer::draw_sprite(const SpriteCommand& command) {
    // Called for its side effect; the resolved spec is dropped.
    if (catalogue_ && !command.sprite.empty()) catalogue_->resolve(command.sprite);
    if (recording_) current_.emplace_back(std::in_place_type<std::decay_t<decltype(command)>>, command);
}

void HeadlessRenderer::draw_text(const TextCommand& command) {
    if (recording_) current_.emplace_back(std::in_place_type<std::decay_t<decltype(command)>>, command);
}

void HeadlessRenderer::draw_polyline(const PolylineCommand& command) {
    if (recording_) current_.emplace_back(std::in_place_type<std::decay_t<decltype(command)>>, command);
}

void HeadlessRenderer::push_clip(const Rect& rect) {
    if (recording_) current_.emplace_back(std::in_place_type<ClipPush>, ClipPush{rect});
}

void HeadlessRenderer::pop_clip() {
    if (recording_) current_.emplace_back(std::in_place_type<ClipPop>);
}

void HeadlessRenderer::end_frame() {
    ++frames_;
    // The swap publishes the frame without copying. With recording off, the earlier recorded frame
    // stays readable.
    if (recording_) last_frame_.swap(current_);
    current_.clear();
}

std::string HeadlessRenderer::save_png(const std::string& path) {
    return "cannot write " + path + ": the headless renderer keeps no pixels";
}

}  // namespace draw
