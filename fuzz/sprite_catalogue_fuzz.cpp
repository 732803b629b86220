// The sprite catalogue (data/sprites/catalogue.json): what loads must rasterise in bounded time.
#include <string>

#include "engine/log.h"
#include "platform/draw/sprite_catalogue.h"
#include "platform/draw/sprite_rasteriser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_stderr_enabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    draw::SpriteCatalogue catalogue;
    // The base folder does not exist, so no entry's picture file is ever read.
    if (!catalogue.load_text(text, "/nonexistent-quabon-fuzz").empty()) return 0;
    int drawn = 0;
    for (const std::string& name : {std::string("A"), std::string("B"), std::string("Sky"), std::string("Planet")}) {
        if (!catalogue.contains(name)) continue;
        const draw::SpriteSpec& spec = catalogue.resolve(name);
        if (spec.shape == draw::SpriteShape::Png) continue;
        draw::rasterise_sprite(spec, 48, 40);
        if (++drawn == 2) break;
    }
    return 0;
}
