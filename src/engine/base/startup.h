#pragma once

/// An identifier of its own for each use, for the variables that register something at start-up.
#define ENGINE_UNIQUE_NAME(prefix) ENGINE_PASTE(prefix, __COUNTER__)
#define ENGINE_PASTE(a, b) ENGINE_PASTE_EXPANDED(a, b)
#define ENGINE_PASTE_EXPANDED(a, b) a##_##b

/// Runs a statement before `main`. For registering things by name, and nothing else.
#define AT_STARTUP(...) [[maybe_unused]] static const bool ENGINE_UNIQUE_NAME(startup) = ([] { __VA_ARGS__; }(), true)
