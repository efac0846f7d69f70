/*
 * Checks how a text is cut after a number of visible characters and how those characters are
 * counted. With rich text on, tags take no part in the count but are kept whole in the result;
 * with it off, they count like other characters.
 */
#include <gtest/gtest.h>

#include "platform/tween/TextReveal.h"

using namespace engine;

namespace {

TEST(TextReveal, CutsAfterVisibleCharactersAndClosesOpenTags) {
    struct Row {
        const char* text;
        bool rich;
        size_t count;
        const char* expected;
    };
    // Tags still open at the cut are closed innermost first, and a tag that opens at the cut is
    // left out: "H<b>i</b>" after 1 is just "H". The two bytes of é are one character and are not
    // split. A count past the end gives the whole text.
    const Row rows[] = {
        {"Hello", true, 2, "He"},
        {"Hello", true, 0, ""},
        {"Hello", true, 9, "Hello"},
        {"<b>Hi</b>", true, 0, ""},
        {"<b>Hi</b>", true, 1, "<b>H</b>"},
        {"<b>Hi</b>", true, 2, "<b>Hi</b>"},
        {"H<b>i</b>", true, 1, "H"},
        {"<b><i>Hi</i></b>!", true, 1, "<b><i>H</i></b>"},
        {"<b><i>Hi</i></b>!", true, 2, "<b><i>Hi</i></b>"},
        {"<color=#ff0000>Ab</color>c", true, 1, "<color=#ff0000>A</color>"},
        {"<size=40>A</size>BC", true, 2, "<size=40>A</size>B"},
        {"I <3 you", true, 3, "I <"},  // not a tag: an ordinary character
        {"Caf\xC3\xA9 au lait", true, 4, "Caf\xC3\xA9"},
        {"<b>Hi</b>", false, 3, "<b>"},
    };
    for (const Row& row : rows) {
        TextReveal reveal(row.text, row.rich);
        EXPECT_EQ(reveal.Prefix(row.count), row.expected) << row.text << " cut after " << row.count;
    }
}

TEST(TextReveal, CountsVisibleCharactersOnly) {
    EXPECT_EQ(TextReveal::VisibleLength("<b>Hi</b>", true), 2u);
    EXPECT_EQ(TextReveal::VisibleLength("<b>Hi</b>", false), 9u);
    EXPECT_EQ(TextReveal::VisibleLength("<color=#fff>Caf\xC3\xA9</color>", true), 4u);
    EXPECT_EQ(TextReveal::VisibleLength("a < b > c", true), 9u);

    // Tells how many characters of the second text the first already shows. "<b>H</b>" counts as 1
    // although its closing tag comes earlier than in the full text; a mismatch or a longer text
    // gives 0.
    EXPECT_EQ(TextReveal::RevealedPrefix("He", "Hello", true), 2u);
    EXPECT_EQ(TextReveal::RevealedPrefix("<b>H</b>", "<b>Hi</b>", true), 1u);
    EXPECT_EQ(TextReveal::RevealedPrefix("Hx", "Hello", true), 0u);
    EXPECT_EQ(TextReveal::RevealedPrefix("Hello!", "Hello", true), 0u);
    EXPECT_EQ(TextReveal::RevealedPrefix("", "Hello", true), 0u);
}

}  // namespace
