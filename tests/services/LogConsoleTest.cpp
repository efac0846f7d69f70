/*
 * Builds an on-screen log console by hand and checks the lines it adds. A log call, static or on
 * the console, clones the line template under the content object, fills in title and text and
 * colours the title by level. Clearing destroys the lines, which leave the hierarchy when the
 * frame ends.
 */
#include <gtest/gtest.h>

#include "PublisherFixture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "services/sdk/LogDisplay.h"
#include "services/sdk/Logger.h"

namespace {

using Velmoran::LogDisplay;
using Velmoran::Logger;
using Velmoran::LogType;

struct LogConsoleTest : test::PublisherFixture {
    Logger* console = nullptr;
    void SetUp() override {
        PublisherFixture::SetUp();
        console = Add<Logger>("Logger");
        console->loggerContent = &engine::GameObject::Create("Content")->GetTransform();
        console->logLineTemplate = engine::Prefab("LogLine", [](engine::GameObject& root) {
            auto* title = engine::GameObject::Create("Title", &root.GetTransform())->AddComponent<engine::Text>();
            auto* content = engine::GameObject::Create("Content", &root.GetTransform())->AddComponent<engine::Text>();
            auto* display = root.AddComponent<LogDisplay>();
            display->txtLogTitle = title;
            display->txtLogContent = content;
            // The template is deliberately inactive and three times too large, so the tests can
            // tell that the console activates each new line and sets its scale back to 1.
            root.GetTransform().SetLocalScale({3, 3, 3});
            root.SetActive(false);
        });
    }
    LogDisplay* Line(size_t i) const {
        // Lines are addressed by child index, so index 0 is the oldest.
        return console->loggerContent->GetChild(i)->GetGameObject().GetComponent<LogDisplay>();
    }
};

TEST_F(LogConsoleTest, LinesComeAfterTheOlderOnesWithTheirTitleColouredByLevel) {
    Logger::Log("started");
    Logger::LogWarning("Ads", "slow fill");
    Logger::LogError("lost");
    ASSERT_EQ(console->loggerContent->ChildCount(), 3u);
    const struct {
        const char* title;
        const char* text;
        engine::Color color;
    } expected[] = {{"INFO", "started", LogDisplay::kLogColor},
                    {"Ads", "slow fill", engine::Color{1, 0.92156863f, 0.015686275f, 1}},
                    {"ERROR", "lost", LogDisplay::kErrorColor}};
    for (size_t i = 0; i < 3; ++i) {
        LogDisplay* line = Line(i);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->txtLogTitle->GetText(), expected[i].title);
        EXPECT_EQ(line->txtLogContent->GetText(), expected[i].text);
        EXPECT_EQ(line->txtLogTitle->GetColor(), expected[i].color) << i;
        EXPECT_TRUE(line->GetGameObject().ActiveSelf());
        EXPECT_EQ(line->GetTransform().LocalScale().x, 1.0f);
    }
}

TEST_F(LogConsoleTest, AnUnknownLevelKeepsTheTitleColourAndClearingRemovesTheLinesAtTheEndOfTheFrame) {
    // The value 7 is no level with a colour of its own, so the title stays white.
    console->CreateLog(static_cast<LogType>(7), "odd", "text");
    EXPECT_EQ(Line(0)->txtLogTitle->GetText(), "odd");
    EXPECT_EQ(Line(0)->txtLogTitle->GetColor(), engine::Color::White());
    console->ClearLog();
    EXPECT_EQ(console->loggerContent->ChildCount(), 1u) << "still there until the end of the frame";
    Frames(1);
    EXPECT_EQ(console->loggerContent->ChildCount(), 0u);
}

}  // namespace
