/*
 * Compiles a vertex and a fragment shader and links them into one program, which the object owns
 * and deletes. A failure at any step stops the build and puts the step's name and the driver's log
 * into the error.
 */
#include "app/desktop/gl_program.h"

#include <vector>

namespace app {
namespace {

// GLSL wants the version line before other code, so shader bodies must not carry their own.
const char* kHeader = "#version 330 core\n";

GLuint compile(GLenum stage, const std::string& body, std::string& error) {
    std::string source = std::string(kHeader) + body;
    const char* text = source.c_str();
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint n = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
        // The extra zeroed byte keeps the log a valid string even when its length is 0.
        std::vector<char> log(static_cast<size_t>(n) + 1);
        glGetShaderInfoLog(s, n, nullptr, log.data());
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& vertex, const std::string& fragment, std::string& error) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return false;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        return false;
    }
    return true;
}

}  // namespace app
