#pragma once

// How the interpreter is compiled. The packaged library cannot stop a script, and its errors skip destructors.

#include <duk_config.h>

#include <stdexcept>

/// Whether the script that runs on this thread has had its time.
bool engine_script_is_overdue();

#define DUK_USE_CPP_EXCEPTIONS
#define DUK_USE_INTERRUPT_COUNTER
#undef DUK_USE_EXEC_TIMEOUT_CHECK
#define DUK_USE_EXEC_TIMEOUT_CHECK(user_data) engine_script_is_overdue()
// Regular expressions run outside the interpreter's loop, but ask this as they backtrack.
#undef DUK_USE_NATIVE_STACK_CHECK
#define DUK_USE_NATIVE_STACK_CHECK() engine_script_is_overdue()
