#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "content/ContentReport.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/storage/Json.h"
#include "vehicles/VehicleType.h"

/// Reads typed fields out of one content file's JSON tree, reporting every field that is missing
/// or of the wrong kind to the report with the file, the field's path and what was expected. A
/// failed read leaves the output as it was (its default) and returns false, so reading goes on
/// and one run shows every issue of the file.
class ContentReader {
public:
    ContentReader(std::string file, ContentReport& report) : file(std::move(file)), report(&report) {}

    const std::string& File() const { return file; }
    void Error(const std::string& field, std::string expected, const engine::JsonValue* found = nullptr);
    void Error(const std::string& field, std::string expected, std::string found);

    /// "path.name" (just "name" at the top).
    static std::string Join(const std::string& path, std::string_view name);
    /// "path[i]".
    static std::string At(const std::string& path, size_t index);

    /// The member, or null (reported when required). Reports `obj` itself when it is no object.
    const engine::JsonValue* Member(const engine::JsonValue& obj, std::string_view name, const std::string& path,
                                    bool required);
    /// A member that must be an array / an object.
    const engine::JsonValue* Array(const engine::JsonValue& obj, std::string_view name, const std::string& path,
                                   bool required);
    const engine::JsonValue* Object(const engine::JsonValue& obj, std::string_view name, const std::string& path,
                                    bool required);
    /// Reports members whose name is not among `known` (a typo would otherwise pass unnoticed).
    void OnlyKnown(const engine::JsonValue& obj, const std::string& path, std::initializer_list<std::string_view> known);

    // Members of an object. `required` false: absent leaves `out` alone and returns true.
    bool Int(const engine::JsonValue& obj, std::string_view name, const std::string& path, int& out, bool required,
             int min, int max);
    bool Float(const engine::JsonValue& obj, std::string_view name, const std::string& path, float& out, bool required,
               float min, float max);
    bool Bool(const engine::JsonValue& obj, std::string_view name, const std::string& path, bool& out, bool required);
    bool String(const engine::JsonValue& obj, std::string_view name, const std::string& path, std::string& out,
                bool required);
    bool Kind(const engine::JsonValue& obj, std::string_view name, const std::string& path, VehicleType& out,
              bool required, bool allowNull = false);
    bool Colour(const engine::JsonValue& obj, std::string_view name, const std::string& path, engine::Color& out,
                bool required);
    /// Each coordinate within ±`limit`.
    bool Vector(const engine::JsonValue& obj, std::string_view name, const std::string& path, engine::Vec3& out,
                bool required, float limit = 1e6f);
    /// A name people read: 1 to `longest` characters (code points), with a visible one, no control
    /// characters.
    bool Name(const engine::JsonValue& obj, std::string_view name, const std::string& path, std::string& out,
              bool required, std::size_t longest);

    // Values themselves (array elements), at `path`.
    bool AsInt(const engine::JsonValue& v, const std::string& path, int& out, int min, int max);
    bool AsFloat(const engine::JsonValue& v, const std::string& path, float& out, float min, float max);
    bool AsString(const engine::JsonValue& v, const std::string& path, std::string& out);
    bool AsName(const engine::JsonValue& v, const std::string& path, std::string& out, std::size_t longest);
    bool AsKind(const engine::JsonValue& v, const std::string& path, VehicleType& out, bool allowNull = false);
    /// "#RRGGBB" or "#RRGGBBAA".
    bool AsColour(const engine::JsonValue& v, const std::string& path, engine::Color& out);

private:
    std::string file;
    ContentReport* report;
};
