#include "server/levels/levels_store.h"

namespace quabon::server {

LevelWordStore::LevelWordStore(const std::filesystem::path& assets_dir) {
    levelgen::WordListSource source;
    source.blocklist_path = (assets_dir / "words" / "blocklist.txt").string();
    source.extra_classes.clear();  // only grid words are placed; the broader list would only cost memory
    lists_ = levelgen::LoadWordLists(source);
}

}  // namespace quabon::server
