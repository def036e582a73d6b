/*
 * Finds shaders by name, builds a GL program for each variant that is asked for, and makes the
 * materials that refer to them. A shader object holds only its source until the first request for
 * a program, which expands the includes, compiles both stages and notes where the uniforms are.
 * Lookups and programs are both cached, failures among them. Shader globals go straight to the
 * current Frame.
 */
#include "engine/render/material.h"

#include "engine/assets/resources.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/singleton.h"
#include "engine/render/frame.h"
#include "engine/render/storage.h"

namespace engine {
namespace {

// The place in this list is the bit in `Shader::Storage::Variant`, so both must keep the same
// order: variant 5 defines VIDEO and PLAIN.
constexpr const char* variant_macros[] = {"VIDEO", "GLYPHS", "PLAIN", "RADIAL"};

/// Compiling is slow, so a shader is kept once it has been asked for.
struct FoundShaders {
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> by_name;
};

// Replaces each include line by the text of the file it names, which is expanded in turn. The
// depth limit ends the recursion when a file includes itself. A line that is not replaced, because
// the file is missing or the limit is reached, stays in the source, where GLSL rejects it.
std::string expand_includes(const std::string& source, int depth = 0) {
    constexpr int deepest = 8;
    std::vector<std::string> lines = split_lines(source);
    for (std::string& line : lines) {
        if (!line.starts_with("#include \"") || depth == deepest) continue;
        if (const auto included = resources::load_text("Shaders/" + split(line, "\"")[1])) {
            line = expand_includes(*included, depth + 1);
        }
    }
    return join(lines, "\n");
}

std::string info_log(GLuint id, decltype(&glGetShaderInfoLog) get) {
    // GL cuts a longer log to fit and ends it with a zero.
    char text[2048] = {};
    get(id, sizeof text, nullptr, text);
    return text;
}

// Compiles the same source twice, once with VERTEX and once with FRAGMENT defined, and links the
// two. On failure the result holds the driver's log, and the half-made program is deleted with its
// owner.
Result<gl::Name> link_program(const std::string& macros, const std::string& source) {
    gl::Name program(glCreateProgram(), [](GLsizei, const GLuint* id) { glDeleteProgram(*id); });
    GLint succeeded = 0;
    for (const auto& [stage, macro] :
         {std::pair(GL_VERTEX_SHADER, "VERTEX"), std::pair(GL_FRAGMENT_SHADER, "FRAGMENT")}) {
        // Deleted at the end of each turn of the loop; GL keeps an attached shader alive until its
        // program goes.
        const gl::Name shader(glCreateShader(stage), [](GLsizei, const GLuint* id) { glDeleteShader(*id); });
        // GLSL wants the version before anything else, so the macros have to follow it.
        const std::string text = concat("#version 300 es\n#define ", macro, "\n", macros, source);
        const char* start = text.c_str();
        glShaderSource(shader, 1, &start, nullptr);
        glCompileShader(shader);
        glGetShaderiv(shader, GL_COMPILE_STATUS, &succeeded);
        if (!succeeded) return Error{info_log(shader, glGetShaderInfoLog)};
        glAttachShader(program, shader);
    }
    glLinkProgram(program);
    glGetProgramiv(program, GL_LINK_STATUS, &succeeded);
    if (!succeeded) return Error{info_log(program, glGetProgramInfoLog)};
    return program;
}

}  // namespace

Shader::Shader(std::string name, std::string source) : storage_(std::make_unique<Storage>()) {
    storage_->name = std::move(name);
    storage_->source = std::move(source);
}

Shader::~Shader() = default;

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    auto& found = singleton<FoundShaders>().by_name;
    // A null result is kept as well, so a missing shader is looked up only once.
    if (const auto known = found.find(name); known != found.end()) return known->second;
    return found[std::string(name)] = resources::load<Shader>(concat("Shaders/", name));
}

std::shared_ptr<Shader> Shader::from_file(const std::filesystem::path& file) {
    auto source = files::read(file);
    return source ? std::make_shared<Shader>(file.stem(), std::move(*source)) : nullptr;
}

// Gives -1 for a name the program does not use; GL ignores a uniform set at -1.
GLint Shader::Storage::Program::location(std::string_view name) const {
    const auto found = uniforms.find(name);
    return found == uniforms.end() ? -1 : found->second;
}

const Shader::Storage::Program& Shader::Storage::program(unsigned variant) {
    // The entry is made before compiling, so a failed variant stays with a zero id: it is logged
    // once and not compiled again. A map does not move its entries, so the returned reference
    // outlives later additions.
    const auto [entry, is_new] = programs_.try_emplace(variant);
    Program& program = entry->second;
    if (!is_new) return program;

    std::string macros;
    for (std::size_t bit = 0; bit < std::size(variant_macros); ++bit) {
        if (variant >> bit & 1) macros += concat("#define ", variant_macros[bit], "\n");
    }
    // The line directive restarts the count after the common part, so that errors are numbered by
    // the shader's own lines, up to its first include.
    auto linked = link_program(macros, expand_includes("#include \"common\"\n#line 1\n" + source));
    if (!linked) {
        log::error("The shader \"", name, "\" does not compile: ", linked.error());
        return program;
    }
    program.id = std::move(*linked);

    GLint count = 0;
    glGetProgramiv(program.id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char uniform[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program.id, i, sizeof uniform, nullptr, &size, &type, uniform);
        // GL reports an array as "u_lights[0]"; cutting at the bracket lets it be found as
        // "u_lights".
        program.uniforms[split(uniform, "[")[0]] = glGetUniformLocation(program.id, uniform);
    }
    return program;
}

void set_shader_global(const std::string& name, Uniform value) {
    Frame::get().set_global(name, std::move(value));
}

std::shared_ptr<Material> Material::create(std::string_view shader_name) {
    auto material = std::make_shared<Material>();
    material->shader = Shader::find(shader_name);
    // The material is returned all the same, with a null shader.
    if (!material->shader) log::error("There is no shader \"", shader_name, "\"");
    return material;
}

std::shared_ptr<Material> Material::transparent(std::string_view shader_name) {
    auto material = create(shader_name);
    material->queue = transparent_queue;
    material->blend = Blend::Alpha;
    material->depth_write = false;
    return material;
}

}  // namespace engine
