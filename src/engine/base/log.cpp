/*
 * Writes lines to stderr through spdlog, or to a redirecting function while one is set, under one
 * mutex that keeps lines from several threads whole.
 */
#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace engine::log {
namespace {

struct State {
    State() { logger.set_pattern("%H:%M:%S.%e %^%-7l%$ %v"); }

    std::mutex mutex;
    // An `_st` sink does no locking of its own; the mutex above does it.
    spdlog::logger logger{"", std::make_shared<spdlog::sinks::stderr_color_sink_st>()};
    std::function<void(Level, const std::string&)> sink;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

void write(Level level, const std::string& line) {
    // In the order of `Level`, whose value is the index.
    constexpr spdlog::level::level_enum levels[] = {spdlog::level::debug, spdlog::level::info, spdlog::level::warn,
                                                    spdlog::level::err};
    const std::lock_guard lock(state().mutex);
    // Runs under the mutex, so a sink must not itself log or redirect.
    if (state().sink) return state().sink(level, line);
    state().logger.log(levels[static_cast<int>(level)], spdlog::string_view_t(line));
}

void set_verbose(bool verbose) {
    state().logger.set_level(verbose ? spdlog::level::debug : spdlog::level::info);
}

void redirect(std::function<void(Level, const std::string&)> sink) {
    const std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

}  // namespace engine::log
