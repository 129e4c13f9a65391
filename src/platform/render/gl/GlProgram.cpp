/*
 * Turns a pair of shader bodies into a linked GL program and sets its uniforms by name. Build
 * sends both stages through Compile, links them and swaps the result in only once everything has
 * succeeded, so a failed rebuild leaves the earlier program working. The Set overloads find their
 * uniform through Location, which asks the driver once per name and remembers the answer until the
 * next successful Build.
 */
#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace eng::gl {

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

static GLuint Compile(GLenum type, const std::string& src, std::string& error) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // Sized for the log plus a spare zero byte, so the text ends even when the driver reports
        // a length of 0: two zero bytes then read as an empty log.
        std::vector<char> log(size_t(len > 0 ? len : 1) + 1, 0);
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool GlProgram::Build(GlslTarget target, const ShaderPair& pair, std::string& error,
                      const std::string& defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER,
                        ShaderSource::Build(target, ShaderStage::Vertex, pair.vertex, defines), error);
    if (!vs) {
        error = std::string(pair.name) + " " + error;
        return false;
    }
    GLuint fs = Compile(GL_FRAGMENT_SHADER,
                        ShaderSource::Build(target, ShaderStage::Fragment, pair.fragment, defines), error);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(pair.name) + " " + error;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here and go when the program does, so this is
    // right whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(size_t(len > 0 ? len : 1) + 1, 0);
        glGetProgramInfoLog(p, len, nullptr, log.data());
        error = std::string(pair.name) + " program: " + log.data();
        glDeleteProgram(p);
        return false;
    }
    // The old program goes only now that its replacement has linked. Its cached locations go too,
    // as a new link may number the same uniforms differently.
    if (id_) glDeleteProgram(id_);
    id_ = p;
    locations_.clear();
    return true;
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Location(const char* name) {
    auto it = locations_.find(std::string_view(name));
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(id_, name);
    // A -1 is stored as well, so a uniform the program lacks costs one driver query; GL ignores
    // writes to location -1.
    locations_.emplace(name, loc);
    return loc;
}

// glUniform calls write to the program in use, so call Use() on this one before any Set.
void GlProgram::Set(const char* n, int v) {
    glUniform1i(Location(n), v);
}
void GlProgram::Set(const char* n, float v) {
    glUniform1f(Location(n), v);
}
void GlProgram::Set(const char* n, const Vector2& v) {
    glUniform2fv(Location(n), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* n, const Vector3& v) {
    glUniform3fv(Location(n), 1, glm::value_ptr(v));
}
void GlProgram::Set(const char* n, const Vector4& v) {
    glUniform4fv(Location(n), 1, glm::value_ptr(v));
}
// GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
void GlProgram::Set(const char* n, const glm::mat3& m) {
    glUniformMatrix3fv(Location(n), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(const char* n, const Matrix4& m) {
    glUniformMatrix4fv(Location(n), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace eng::gl
