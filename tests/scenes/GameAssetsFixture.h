#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "content/ContentFixture.h"
#include "content/ContentLoader.h"
#include "scenes/SceneAssets.h"

namespace test {

/// The game's own content, loaded once per test, and the scene assets made from it, as a level's
/// scene builders use them.
struct GameAssets : ::testing::Test {
    Content content;
    std::optional<SceneAssets> assets;

    void SetUp() override {
        ContentReport report;
        std::optional<Content> loaded = LoadContent(GameContentDir(), report);
        ASSERT_TRUE(loaded) << report.Text();
        content = std::move(*loaded);
        assets.emplace(content);
    }
};

}  // namespace test
