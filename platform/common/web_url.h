#pragma once

#include <string_view>

namespace platform {

// True for an http:// or https:// address with something after the scheme; the only addresses the
// game fetches or opens.
bool is_web_url(std::string_view url);

}  // namespace platform
