// The game's reader of live-channel texts: any text is a value, a refusal, a push message, an error
// or ignored, without throwing.
#include "services/cloud/remote_answers.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    (void)services::read_live_event(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
