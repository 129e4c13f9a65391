#pragma once
// A linked shader program with its uniform locations looked up once.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/gl/ShaderSource.h"

namespace eng::gl {

class GlProgram {
  public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    // Compiles and links (defines go before both bodies); on failure, the driver's log in error.
    bool Build(GlslTarget target, const ShaderPair& pair, std::string& error,
               const std::string& defines = {});
    void Use() const;
    unsigned Id() const { return id_; }
    int Location(const char* name);  // -1 when the program has no such uniform

    void Set(const char* name, int v);
    void Set(const char* name, float v);
    void Set(const char* name, const Vector2& v);
    void Set(const char* name, const Vector3& v);
    void Set(const char* name, const Vector4& v);
    void Set(const char* name, const glm::mat3& m);
    void Set(const char* name, const Matrix4& m);

  private:
    unsigned id_ = 0;
    // Looked up by the name as given, without making a string of it each call.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};

}  // namespace eng::gl
