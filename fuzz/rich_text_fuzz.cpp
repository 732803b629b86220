// Rich text with outside words in it (players' names): tags parse, sizes stay bounded.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/ui/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ui::TextRun base;
    base.size = 40;
    std::size_t letters = 0;
    for (const ui::TextRun& run : ui::ParseRichText(text, base)) {
        if (!std::isfinite(run.size) || run.size <= 0 || run.size > ui::kMaxRichTextSize) std::abort();
        letters += run.text.size();
    }
    if (letters > text.size()) std::abort();  // tags only ever take text away
    ui::StripRichText(text);
    return 0;
}
