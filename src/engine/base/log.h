#pragma once

#include <functional>
#include <string>

#include "engine/base/strings.h"

/// The log, on stderr. Each call joins its arguments into one line, as `concat` does. Any thread.
namespace engine::log {

/// `Debug` is for the trace of ordinary work; it is written only when verbose.
enum class Level { Debug, Info, Warning, Error };

void write(Level level, const std::string& line);
void set_verbose(bool verbose);
/// Sends every line, of any level, to `sink` instead of stderr; an empty function undoes that.
void redirect(std::function<void(Level, const std::string&)> sink);

void debug(const auto&... pieces) {
    write(Level::Debug, concat(pieces...));
}
void info(const auto&... pieces) {
    write(Level::Info, concat(pieces...));
}
void warning(const auto&... pieces) {
    write(Level::Warning, concat(pieces...));
}
void error(const auto&... pieces) {
    write(Level::Error, concat(pieces...));
}

}  // namespace engine::log
