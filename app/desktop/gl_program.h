#pragma once
#include <string>

#include "app/desktop/gl.h"

namespace app {

// A linked shader program. Sources are written for GLSL ES 3.00 and desktop GLSL 3.30 alike;
// the version line is added here.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with a message naming the failing stage when compiling or linking fails.
    bool build(const std::string& vertex, const std::string& fragment, std::string& error);
    void use() const { glUseProgram(id_); }
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  private:
    GLuint id_ = 0;
};

}  // namespace app
