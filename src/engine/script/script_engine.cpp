/*
 * Runs scripts in a Duktape heap under limits on time and memory, and lets them call host
 * functions with values carried across as JSON. Work on the context goes through `protect`, which
 * starts a deadline, catches script errors and turns them into a `Result`. The interpreter and the
 * allocator both ask whether that deadline has passed. Host functions live in `State`, and their
 * script counterparts find them through a stored address.
 */
#include "engine/script/script_engine.h"

#include <malloc.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/script/duktape_options.h"
// After its options.
#include <duktape.h>

namespace engine {

struct ScriptEngine::State {
    struct Published {
        Function function;
        bool is_method = false;
    };

    duk_context* context = nullptr;
    std::size_t bytes_used = 0;
    /// By path; a script's function holds the address of its entry.
    std::map<std::string, Published, std::less<>> functions;
    // The exact text of scripts that ran out of time; `execute` refuses these without running them
    // again.
    std::set<std::string> runaway_code;
    std::string last_failure;
};

namespace {

using State = ScriptEngine::State;

// Also serves as a marker: `execute` compares an error with this text to recognise a timeout.
constexpr const char* out_of_time = "the script ran out of time";
constexpr const char* entry_key = DUK_HIDDEN_SYMBOL("entry");

std::chrono::nanoseconds processor_time() {
    timespec now{};
    // Counts the processor time of this thread only, so time spent waiting or preempted is not
    // charged to the script.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

/// The time of the running script. Once it is up it stays up, so a script cannot catch the error and go on.
struct Deadline {
    std::chrono::nanoseconds end = processor_time() + ScriptEngine::time_limit;
    bool passed = false;
};
// Set only while `protect` runs. Without it neither limit applies, which lets the heap be created
// and destroyed freely.
std::optional<Deadline> deadline;

/// Also refuses once the time is up, which ends the built-in functions that loop without the interpreter.
void* reallocate(void* user_data, void* block, duk_size_t size) {
    std::size_t& used = static_cast<State*>(user_data)->bytes_used;
    // What all other blocks use. For a null block the usable size is 0, so a first allocation
    // takes the same path.
    const std::size_t others = used - malloc_usable_size(block);
    if (size == 0) return std::free(block), used = others, nullptr;
    // With 1000 bytes in use, growing a block of 100 to 300 asks for 900 + 300 = 1200. A refusal
    // leaves the old block and the count as they were; freeing has returned above and is never
    // refused.
    if (deadline && (others + size > ScriptEngine::memory_limit || engine_script_is_overdue())) return nullptr;
    void* moved = std::realloc(block, size);
    if (moved) used = others + malloc_usable_size(moved);
    return moved;
}

Json read_value(duk_context* context, duk_idx_t index) {
    if (duk_is_number(context, index)) return duk_get_number(context, index);
    if (duk_is_string(context, index)) return duk_get_string(context, index);
    // Encoding replaces the value on the stack, so it works on a duplicate. It raises a script
    // error for an object that contains itself, so this must run inside a protected call.
    duk_dup(context, index);
    const char* text = duk_json_encode(context, -1);
    Json value = text ? Json::parse(text, nullptr, false) : Json();
    duk_pop(context);
    return value.is_discarded() ? Json() : value;
}

void push_value(duk_context* context, const Json& value) {
    if (value.is_null()) return duk_push_undefined(context);
    if (value.is_number()) return duk_push_number(context, value.get<double>());
    // Invalid UTF-8 is replaced, as the default handler would throw. Only a null at the top
    // becomes `undefined`; nulls inside an object or array stay null.
    duk_push_string(context, value.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
    duk_json_decode(context, -1);
}

duk_ret_t call_host(duk_context* context) {
    Json arguments = Json::array();
    // Must come before anything is pushed: until then the stack holds just the arguments.
    for (duk_idx_t i = 0; i < duk_get_top(context); ++i) arguments.push_back(read_value(context, i));
    duk_push_current_function(context);
    duk_get_prop_string(context, -1, entry_key);
    const auto& published = *static_cast<const State::Published*>(duk_get_pointer(context, -1));

    duk_push_this(context);
    const duk_idx_t this_index = duk_get_top_index(context);
    Json self = published.is_method ? read_value(context, this_index) : Json();
    const Json result = published.function({arguments, self});

    const bool constructs = duk_is_constructor_call(context);
    // After `new`, the members of the result become properties of the new object, so {"x": 3}
    // gives it an `x` of 3. After a method call those of `self` are put back on `this`. For a
    // plain function `self` is null and nothing is written.
    const Json& properties = constructs ? result : self;
    if (properties.is_object() && duk_is_object(context, this_index)) {
        for (const auto& [name, value] : properties.items()) {
            push_value(context, value);
            duk_put_prop_string(context, this_index, name.c_str());
        }
    }
    // Returning no value makes `new` yield the object just filled.
    if (constructs) return 0;
    push_value(context, result);
    return 1;
}

/// Runs `work` under the limits; even setting a global can start a script's code, through a setter.
Result<> protect(State& state, std::function<void(duk_context*)> work) {
    const auto run = [](duk_context* context, void* function) -> duk_ret_t {
        return (*static_cast<decltype(work)*>(function))(context), 0;
    };
    deadline.emplace();
    const bool failed = duk_safe_call(state.context, run, &work, 0, 1) != DUK_EXEC_SUCCESS;
    // Turning the error into text can run the script's own `toString`, so the deadline still holds
    // here, and it is read once more afterwards because that call may have used up the time.
    const std::string message = failed && !deadline->passed ? duk_safe_to_string(state.context, -1) : "";
    const bool overdue = deadline->passed;
    deadline.reset();
    // `duk_safe_call` leaves exactly one value, the result or the error.
    duk_pop(state.context);
    if (failed) return Error{overdue ? out_of_time : message};
    return {};
}

/// Stores what `push` pushes at a path.
void publish(State& state, std::string_view path, const std::function<void(duk_context*)>& push) {
    const std::vector<std::string> names = split(path, ".");
    const Result<> stored = protect(state, [&](duk_context* context) {
        duk_push_global_object(context);
        // For "a.b.c" this steps into `a` and then `b`, creating whichever is missing; `c` is set
        // at the end.
        for (const std::string& name : std::span(names).first(names.size() - 1)) {
            if (!duk_has_prop_string(context, -1, name.c_str())) {
                duk_push_object(context);
                duk_put_prop_string(context, -2, name.c_str());
            }
            duk_get_prop_string(context, -1, name.c_str());
        }
        push(context);
        duk_put_prop_string(context, -2, names.back().c_str());
    });
    if (!stored) log::debug("Script: cannot set ", path, ": ", stored.error());
}

void publish_function(State& state, std::string_view path, State::Published function) {
    const auto [entry, is_new] = state.functions.insert_or_assign(std::string(path), std::move(function));
    // A known path has its function replaced inside the same map entry. The script's function
    // holds that entry's address, which a map keeps stable, so it calls the new one with nothing
    // to publish.
    if (!is_new) return;
    publish(state, path, [address = &entry->second](duk_context* context) {
        duk_push_c_function(context, call_host, DUK_VARARGS);
        duk_push_pointer(context, address);
        duk_put_prop_string(context, -2, entry_key);
    });
}

}  // namespace

double ScriptCall::number(std::size_t index) const {
    // A missing argument or one of another type reads as 0; no conversion is tried.
    return index < arguments.size() && arguments[index].is_number() ? arguments[index].get<double>() : 0;
}

std::string ScriptCall::text(std::size_t index) const {
    return index < arguments.size() && arguments[index].is_string() ? arguments[index].get<std::string>() : "";
}

ScriptEngine::ScriptEngine() : state_(std::make_unique<State>()) {
    state_->context =
        duk_create_heap([](void* state, duk_size_t size) { return reallocate(state, nullptr, size); }, reallocate,
                        [](void* state, void* block) { reallocate(state, block, 0); }, state_.get(), nullptr);
    // Its finalizers and threads would let a script run outside `execute`.
    run("delete this.Duktape");
}

ScriptEngine::~ScriptEngine() {
    // Frees its blocks through `reallocate`, which still needs `state_`.
    duk_destroy_heap(state_->context);
}

void ScriptEngine::set_value(std::string_view path, const Json& value) {
    publish(*state_, path, [&](duk_context* context) { push_value(context, value); });
}

void ScriptEngine::set_function(std::string_view path, Function function) {
    publish_function(*state_, path, {std::move(function)});
}

void ScriptEngine::set_method(std::string_view path, Function function) {
    publish_function(*state_, path, {std::move(function), true});
}

Result<Json> ScriptEngine::execute(const std::string& code) {
    if (state_->runaway_code.contains(code)) return Error{out_of_time};
    Json value;
    const Result<> ran = protect(*state_, [&](duk_context* context) {
        duk_eval_lstring(context, code.data(), code.size());
        // An object may refer to itself, and that is no fault of the script.
        if (!duk_is_object(context, -1)) value = read_value(context, -1);
    });
    if (ran) return Result<Json>(std::move(value));
    if (ran.error() == out_of_time) state_->runaway_code.insert(code);
    return Error{ran.error()};
}

void ScriptEngine::run(const std::string& code) {
    const Result<Json> result = execute(code);
    // A script run every frame would repeat its error, so a message equal to the last one logged
    // is dropped, even if other runs succeeded in between.
    if (result || result.error() == state_->last_failure) return;
    state_->last_failure = result.error();
    log::error("Script: ", result.error());
}

}  // namespace engine

bool engine_script_is_overdue() {
    auto& deadline = engine::deadline;
    // Once passed, the clock is no longer read and the answer stays true until `protect` ends the
    // deadline.
    if (deadline && !deadline->passed) deadline->passed = engine::processor_time() > deadline->end;
    return deadline && deadline->passed;
}
