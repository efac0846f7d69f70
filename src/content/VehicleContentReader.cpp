/*
 * Turns the parsed vehicles JSON into VehicleContent records, checking values on the way.
 * ReadVehiclesFile walks the top-level array and gives each element to ReadVehicle, which reads
 * the plain fields, then the nested lists, with ReadPart filling one model part at a time. Each
 * level extends a path string, so an error names the exact spot. Errors go to the shared
 * ContentReader and reading carries on, so one pass can report several, and a record with errors
 * is still appended to the output.
 */
#include <string>

#include "content/ContentLimits.h"
#include "content/ContentParsers.h"

using engine::JsonValue;

namespace {

// Model sizes are in scene units; a racer is about 1 × 1 × 2.5.
constexpr float kMaxModelExtent = 20.0f;

void ReadPart(const JsonValue& v, const std::string& at, ContentReader& in, ModelPart& part) {
    in.OnlyKnown(v, at, {"name", "shape", "position", "rotation", "size", "paint"});
    in.String(v, "name", at, part.name, true);
    std::string shape = "box";
    // part.shape is assigned only when String returns true and the parser knows the text;
    // otherwise it keeps the value ModelPart starts with.
    if (in.String(v, "shape", at, shape, false)) {
        if (auto mesh = engine::ParsePrimitiveMesh(shape))
            part.shape = *mesh;
        else
            in.Error(ContentReader::Join(at, "shape"), "a shape (box, cylinder, sphere, capsule, plane, wedge)",
                     "\"" + shape + "\"");
    }
    in.Vector(v, "position", at, part.position, true, kMaxModelOffset);
    in.Vector(v, "rotation", at, part.rotation, false, kMaxRotationDegrees);
    if (in.Vector(v, "size", at, part.size, true)) {
        const engine::Vec3 s = part.size;
        // Written as a negated "all in range" so that a NaN, which fails every comparison, is
        // rejected too. A size of 20 × 1 × 1 passes, 1 × 0 × 1 does not. The message spells out
        // 20, so it must change together with kMaxModelExtent.
        if (!(s.x > 0 && s.y > 0 && s.z > 0 && s.x <= kMaxModelExtent && s.y <= kMaxModelExtent && s.z <= kMaxModelExtent))
            in.Error(ContentReader::Join(at, "size"), "three sizes above 0 and at most 20", "a size out of range");
    }
    // One key takes two forms, a role word or a literal colour. The words are tested first;
    // anything else goes to AsColour, and Fixed is set only once that has succeeded.
    if (const JsonValue* paint = in.Member(v, "paint", at, false)) {
        if (paint->kind == JsonValue::Kind::String && paint->text == "paint")
            part.paint = ModelPart::Paint::Paint;
        else if (paint->kind == JsonValue::Kind::String && paint->text == "trim")
            part.paint = ModelPart::Paint::Trim;
        else if (in.AsColour(*paint, ContentReader::Join(at, "paint") + " (\"paint\", \"trim\" or a colour)", part.color))
            part.paint = ModelPart::Paint::Fixed;
    }
}

// Expects a freshly constructed vehicle: the lists are filled with push_back, so a reused record
// would keep its old entries in front.
void ReadVehicle(const JsonValue& v, const std::string& at, ContentReader& in, VehicleContent& vehicle) {
    in.OnlyKnown(v, at, {"kind", "label", "color", "vehicleID", "unlockedLevelIndex", "skins", "parts", "wheels", "wing"});
    in.Kind(v, "kind", at, vehicle.kind, true);
    in.Name(v, "label", at, vehicle.label, true, kLongestName);
    in.Colour(v, "color", at, vehicle.color, true);
    in.Int(v, "vehicleID", at, vehicle.vehicleID, true, 0, 1000000);
    in.Int(v, "unlockedLevelIndex", at, vehicle.unlockedLevelIndex, true, 0, 100000);

    if (const JsonValue* skins = in.Array(v, "skins", at, true)) {
        const std::string path = ContentReader::Join(at, "skins");
        if (skins->items.empty()) in.Error(path, "at least one skin", "an empty array");
        for (size_t i = 0; i < skins->items.size(); ++i) {
            const JsonValue& s = skins->items[i];
            const std::string sp = ContentReader::At(path, i);
            VehicleSkin skin;
            in.OnlyKnown(s, sp, {"name", "price", "paint", "trim"});
            in.Name(s, "name", sp, skin.name, true, kLongestName);
            in.Int(s, "price", sp, skin.price, true, 0, 10000000);
            in.Colour(s, "paint", sp, skin.paint, true);
            in.Colour(s, "trim", sp, skin.trim, true);
            // Appended even if a field above failed, which keeps a skin's index here equal to its
            // index in the JSON array.
            vehicle.skins.push_back(std::move(skin));
        }
    }
    if (const JsonValue* parts = in.Array(v, "parts", at, true)) {
        const std::string path = ContentReader::Join(at, "parts");
        if (parts->items.empty()) in.Error(path, "at least one part (a model needs a body)", "an empty array");
        for (size_t i = 0; i < parts->items.size(); ++i) {
            ModelPart part;
            ReadPart(parts->items[i], ContentReader::At(path, i), in, part);
            vehicle.parts.push_back(std::move(part));
        }
    }
    // Unlike skins and parts, an empty array raises no error here, so a vehicle may have no
    // wheels.
    if (const JsonValue* wheels = in.Array(v, "wheels", at, true)) {
        const std::string path = ContentReader::Join(at, "wheels");
        for (size_t i = 0; i < wheels->items.size(); ++i) {
            const JsonValue& w = wheels->items[i];
            const std::string wp = ContentReader::At(path, i);
            ModelWheel wheel;
            in.OnlyKnown(w, wp, {"position", "radius", "width"});
            in.Vector(w, "position", wp, wheel.position, true, kMaxModelOffset);
            in.Float(w, "radius", wp, wheel.radius, true, 0.05f, 3.0f);
            in.Float(w, "width", wp, wheel.width, false, 0.02f, 3.0f);
            vehicle.wheels.push_back(wheel);
        }
    }
    // Without a wing object, vehicle.wing is left untouched.
    if (const JsonValue* w = in.Object(v, "wing", at, false)) {
        const std::string wp = ContentReader::Join(at, "wing");
        VehicleWing wing;
        in.OnlyKnown(*w, wp, {"span", "chord", "height"});
        in.Float(*w, "span", wp, wing.span, true, 0.1f, kMaxModelExtent);
        in.Float(*w, "chord", wp, wing.chord, true, 0.05f, kMaxModelExtent);
        in.Float(*w, "height", wp, wing.height, true, 0.0f, kMaxModelExtent);
        vehicle.wing = wing;
    }
}

}  // namespace

void ReadVehiclesFile(const JsonValue& root, ContentReader& in, std::vector<VehicleContent>& out) {
    in.OnlyKnown(root, "", {"vehicles"});
    const JsonValue* vehicles = in.Array(root, "vehicles", "", true);
    if (!vehicles) return;
    for (size_t i = 0; i < vehicles->items.size(); ++i) {
        VehicleContent vehicle;
        const std::string at = ContentReader::At("vehicles", i);
        ReadVehicle(vehicles->items[i], at, in, vehicle);
        // Runs before the push_back, so a vehicle is never compared with itself. Vehicles of kind
        // Null are skipped. Each earlier match gives one error: for kinds A, B, A, A the third
        // entry reports one and the fourth two. Entries the caller already had in the list count
        // as well, since it is not cleared.
        for (const VehicleContent& earlier : out)
            if (vehicle.kind != VehicleType::Null && earlier.kind == vehicle.kind)
                in.Error(ContentReader::Join(at, "kind"), "one vehicle per kind", "a second " +
                                                                               std::string(ToString(vehicle.kind)));
        out.push_back(std::move(vehicle));
    }
}
