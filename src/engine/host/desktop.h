#pragma once

#include <string>
#include <vector>

#include "engine/base/result.h"

/// The rest of the user's desktop. Main thread only.
namespace engine::desktop {

/// Whether a path, or a name on the search path, is a program.
bool has_program(const std::string& program);
/// Starts a program, without a shell, and does not wait for it.
Result<> start_program(const std::string& program, const std::vector<std::string>& arguments);
/// Hands a URL to the application that handles its scheme.
Result<> open_url(const std::string& url);
void set_clipboard(const std::string& text);
/// Of the wireless network that the machine has joined; empty when there is none.
std::string wifi_name();

}  // namespace engine::desktop
