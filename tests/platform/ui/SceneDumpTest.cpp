/*
 * Builds a small frame, has DumpScene turn its world into JSON text, and checks which objects the
 * text lists, which values they carry and in what order. SmallFrame adds a 3D part and some
 * widgets to the shared UiScene, and every test makes a fresh one. Two tests parse the text and
 * look objects up by path through Object, which hands out references into the parsed document. The
 * last test works on the raw text instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Effect.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/SceneDump.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

/// A small frame: a camera, a coloured box, an effect, and an interface with a button, a
/// meter and a hidden panel.
struct SmallFrame : test::UiScene {
    Button* play = MakeButton("Play", {540, 300});
    Slider* meter = nullptr;
    GameObject* hidden = nullptr;
    MeshRenderer* box = nullptr;

    // The base scene's world and canvas, and the play button from the member initialisers, exist
    // before this body runs, so nodes can hang under Root() and under the button.
    SmallFrame() {
        CreateUiNode("label", &play->GetTransform(), {200, 100})->GetGameObject().AddComponent<Text>("PLAY");
        meter = Node("Meter", Root(), {540, 1800}, {600, 40})->GetGameObject().AddComponent<Slider>();
        // The maximum goes first because a slider clamps what it is given: with the default range
        // ending at 1, a value of 3 set beforehand would be stored as 1.
        meter->SetMaxValue(4);
        meter->SetValue(3);
        hidden = &Node("Shop", Root(), {540, 960}, {1000, 1000})->GetGameObject();
        CreateUiNode("price", &hidden->GetTransform())->GetGameObject().AddComponent<Text>("250");
        // Switching off the parent alone leaves the price label's own flag on, which is the
        // difference the inactive listing has to show.
        hidden->SetActive(false);

        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({10, 10, -15});
        cam->AddComponent<Camera>()->SetFieldOfView(62);
        GameObject* platform = GameObject::Create("Platform");
        platform->GetTransform().SetPosition({0, -0.5f, 20});
        platform->GetTransform().SetLocalScale({4, 1, 40});
        box = platform->AddComponent<MeshRenderer>(PrimitiveMesh::Box, Material::Create("Road", Color::Black()));
        GameObject::Create("Finish", &platform->GetTransform())->AddComponent<Effect>("fireworks", Color::Red(), 2.0f);
    }
};

std::vector<std::string> Paths(const Json& dump) {
    std::vector<std::string> out;
    for (const Json& o : dump["objects"]) out.push_back(o["path"]);
    return out;
}

// Hands back a reference into the dump itself, so the dump must outlive it and must not be
// reassigned while it is in use. For a missing path the failure is recorded and a static null
// value is returned, which keeps the reference valid.
const Json& Object(const Json& dump, const std::string& path) {
    for (const Json& o : dump["objects"])
        if (o["path"] == path) return o;
    static const Json none;
    ADD_FAILURE() << "no object " << path;
    return none;
}

TEST(SceneDump, ListsWhatIsActiveWithWidgetsAndColours) {
    SmallFrame scene;
    // Replaces the black the box was created with; the dump must show the colour as it is now,
    // with bytes turned into fractions: 255 becomes 1.
    scene.box->GetMaterial().SetColor(Color::Bytes(255, 0, 0));
    // The single tick is what the effect's time of 0.25 comes from; 0.25 has an exact binary form,
    // so it can be compared without a tolerance.
    scene.world.Tick(0.25);
    Json dump = Json::parse(DumpScene(scene.world));

    EXPECT_EQ(dump["screen"], (Json{{"width", 1080}, {"height", 1920}}));
    // Parents come before their children and siblings in the order they were made. The hidden shop
    // is left out together with its price, although the price's own flag is on.
    EXPECT_EQ(Paths(dump), (std::vector<std::string>{"Canvas", "Canvas/Play", "Canvas/Play/label", "Canvas/Meter",
                                                     "Main Camera", "Platform", "Platform/Finish"}));
    const Json& play = Object(dump, "Canvas/Play");
    EXPECT_EQ(play["position"], (Json{540, 300, 0})) << "interface nodes are placed in pixels";
    EXPECT_EQ(play["button"]["interactable"], true);
    // The lower-left corner is the centre less half the size: 540 - 100 = 440 and 300 - 50 = 250.
    // The screen has the reference size, so units and pixels agree.
    EXPECT_EQ(play["rect"]["screenRect"], (Json{440, 250, 200, 100}));
    EXPECT_EQ(Object(dump, "Canvas/Play/label")["text"]["text"], "PLAY");
    const Json& meter = Object(dump, "Canvas/Meter")["slider"];
    EXPECT_EQ(meter["value"], 3);
    EXPECT_EQ(meter["max"], 4);
    EXPECT_EQ(meter["normalized"], 0.75);

    const Json& platform = Object(dump, "Platform");
    EXPECT_EQ(platform["position"], (Json{0, -0.5, 20}));
    EXPECT_EQ(platform["scale"], (Json{4, 1, 40}));
    EXPECT_EQ(platform["renderer"]["mesh"], "box");
    EXPECT_EQ(platform["renderer"]["color"], (Json{1, 0, 0, 1}));
    EXPECT_EQ(platform["renderer"]["material"], "Road (Instance)");
    const Json& camera = Object(dump, "Main Camera")["camera"];
    EXPECT_EQ(camera["main"], true);
    EXPECT_EQ(camera["fieldOfView"], 62);
    // Width over height, 1080 / 1920.
    EXPECT_EQ(camera["aspect"], 0.5625);
    const Json& fx = Object(dump, "Platform/Finish")["effect"];
    EXPECT_EQ(fx["kind"], "fireworks");
    EXPECT_EQ(fx["playing"], true);
    EXPECT_EQ(fx["time"], 0.25);

    // Switching things off takes them out.
    scene.play->GetGameObject().SetActive(false);
    // Assigning a new document ends the life of what play, meter, platform, camera and fx refer
    // to, so they must not be read after this.
    dump = Json::parse(DumpScene(scene.world));
    EXPECT_EQ(Paths(dump),
              (std::vector<std::string>{"Canvas", "Canvas/Meter", "Main Camera", "Platform", "Platform/Finish"}));
}

TEST(SceneDump, CanListInactiveObjectsFlaggedAsSuch) {
    SmallFrame scene;
    Json dump = Json::parse(DumpScene(scene.world, {.includeInactive = true}));
    const Json& shop = Object(dump, "Canvas/Shop");
    EXPECT_EQ(shop["activeSelf"], false);
    EXPECT_EQ(shop["activeInHierarchy"], false);
    const Json& price = Object(dump, "Canvas/Shop/price");
    EXPECT_EQ(price["activeSelf"], true);
    EXPECT_EQ(price["activeInHierarchy"], false);
    EXPECT_EQ(price["text"]["text"], "250");
}

TEST(SceneDump, IsStableTextInAFixedMemberOrder) {
    SmallFrame scene;
    std::string first = DumpScene(scene.world);
    // No tick runs between the two dumps, so the text has to match byte for byte.
    EXPECT_EQ(DumpScene(scene.world), first);
    // Read the order from the text (a parsed object would sort its keys).
    size_t name = first.find("\"name\":\"Play\"");
    ASSERT_NE(name, std::string::npos);
    std::vector<std::string> order = {
        "\"path\"",  "\"tag\"",  "\"layer\"", "\"activeSelf\"", "\"activeInHierarchy\"", "\"position\"", "\"rotation\"",
        "\"scale\"", "\"rect\"", "\"image\"", "\"button\""};
    size_t at = name;
    // Searches for each key from where the previous one was found. A key missing from Play, or
    // standing earlier in it, could still match inside a later object; the check after the loop
    // catches that by requiring the last match to lie before the label's name.
    for (const std::string& key : order) {
        size_t next = first.find(key, at);
        ASSERT_NE(next, std::string::npos) << key;
        EXPECT_LT(at, next) << key;
        at = next;
    }
    EXPECT_LT(at, first.find("\"name\":\"label\"")) << "all of Play's members come before its child";
    // With an indent of 2, a top-level member starts a new line after two spaces.
    EXPECT_NE(DumpScene(scene.world, {.indent = 2}).find("\n  \"frame\""), std::string::npos);
}

}  // namespace
