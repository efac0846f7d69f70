/*
 * Checks how records turn into JSON text and back through engine::ToJson, ToPrettyJson and
 * OverwriteFromJson. The sample structs name their stored members in a Visit template; one Visit
 * serves writing and reading, and its call order is the order expected in the text. The tests
 * write a record, read text over an existing one, and compare members or error messages. Reading
 * is a merge: members absent from the text keep their values, and a failed read must leave the
 * record as it was. Since expected texts are spelled out from default member values, changing a
 * default or a Visit order means changing those texts too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>

#include "platform/storage/Record.h"

namespace {

// Shaped like the game record: eight stored members, one authored field that is never stored.
struct GameRecord {
    int levelCount = 20;
    int level = 1;
    int levelLoop = 1;
    int playGameCount = 0;
    bool requestReview = false;
    int randomLevelIndex = 0;
    std::vector<int> randomLevelList{5, 9, 12};
    int coin = 0;
    // Left out of Visit, so it never reaches the text, yet operator== still compares it. A read
    // that disturbed it would therefore show up in the equality checks.
    std::string designerNote = "never stored";

    template <class V>
    void Visit(V& v) {
        // The string is the stored name and need not match the member's name. The visitor receives
        // the member itself as an lvalue, which lets a read assign to it.
        v("levelCount", levelCount);
        v("level", level);
        v("levelLoop", levelLoop);
        v("playGameCount", playGameCount);
        v("requestReview", requestReview);
        v("randomLevelIndex", randomLevelIndex);
        v("randomLevelList", randomLevelList);
        v("coin", coin);
    }
    bool operator==(const GameRecord&) const = default;
};

// The underlying type matters: it sets the range a stored number may have, 0 to 255, and
// enumerators are written as numbers, so Ice becomes 2.
enum class Surface : std::uint8_t { Road = 0, Grass = 1, Ice = 2 };

struct Split {
    float time = 0.0f;
    Surface surface = Surface::Road;

    template <class V>
    void Visit(V& v) {
        v("time", time);
        v("surface", surface);
    }
    bool operator==(const Split&) const = default;
};

struct Versioned {
    int version = 3;

    template <class V>
    void Visit(V& v) {
        v("version", version);
    }
    bool operator==(const Versioned&) const = default;
};

// Covers the member kinds GameRecord lacks: a base class, a nested record, an enum, a vector of
// records, a fixed-size array, floating-point numbers and a 64-bit integer. The defaulted
// operator== compares the Versioned base as well.
struct LapRecord : Versioned {
    std::string driver = "Ann";
    float time = 47.5f;
    double distance = 1250.25;
    Surface surface = Surface::Ice;
    Split best{12.25f, Surface::Grass};
    std::vector<Split> splits{{1.5f, Surface::Ice}};
    std::array<int, 3> podium{1, 2, 3};
    // The elements of std::vector<bool> are proxies, not bool objects, so code that binds a bool&
    // to each element does not compile for this type.
    std::vector<bool> owned{true, false};
    std::int64_t distanceMm = 1250250;

    template <class V>
    void Visit(V& v) {
        // This Visit hides the inherited one, so the base must be visited explicitly or version
        // would be lost. Calling it first puts version at the front of the text.
        Versioned::Visit(v);
        v("driver", driver);
        v("time", time);
        v("distance", distance);
        v("surface", surface);
        v("best", best);
        v("splits", splits);
        v("podium", podium);
        v("owned", owned);
        v("distanceMm", distanceMm);
    }
    bool operator==(const LapRecord&) const = default;
};

// The compact text of a default LapRecord, shared by the round-trip and locale tests. The adjacent
// raw literals join into one string without a line break. The pretty-print test spells out the
// same values separately.
constexpr const char* kLapRecordJson =
    R"({"version":3,"driver":"Ann","time":47.5,"distance":1250.25,"surface":2,"best":{"time":12.25,"surface":1},)"
    R"("splits":[{"time":1.5,"surface":2}],"podium":[1,2,3],"owned":[true,false],"distanceMm":1250250})";

// Has no operator==, since == cannot tell -0 from 0 and never matches NaN; the tests inspect its
// members one by one.
struct FloatHolder {
    float value = 0.0f;
    double wide = 0.0;

    template <class V>
    void Visit(V& v) {
        v("value", value);
        v("wide", wide);
    }
};

struct TextHolder {
    std::string text;

    template <class V>
    void Visit(V& v) {
        v("text", text);
    }
};

TEST(RecordJson, DefaultGameRecordWritesItsEightMembersInDeclarationOrder) {
    EXPECT_EQ(engine::ToJson(GameRecord{}),
              R"({"levelCount":20,"level":1,"levelLoop":1,"playGameCount":0,"requestReview":false,)"
              R"("randomLevelIndex":0,"randomLevelList":[5,9,12],"coin":0})");
}

TEST(RecordJson, OverwriteSetsOnlyPresentMembersAndReplacesArraysWhole) {
    GameRecord record;
    record.level = 14;
    record.designerNote = "kept";
    ASSERT_TRUE(engine::OverwriteFromJson(record, R"({"coin":7,"randomLevelList":[1]})").Ok());

    // Built up by hand as the merge should leave it: level stays 14 because the text doesn't
    // mention it, and the list becomes {1} rather than {1,9,12}. The later steps reuse this
    // object, so it must follow each successful read.
    GameRecord expected;
    expected.level = 14;
    expected.designerNote = "kept";
    expected.coin = 7;
    expected.randomLevelList = {1};
    EXPECT_EQ(record, expected);

    // Members that name no field are skipped, however deep they go; the empty object changes nothing.
    ASSERT_TRUE(engine::OverwriteFromJson(record, R"({"unknown":{"deep":[1,{"x":null}]},"levelLoop":9})").Ok());
    expected.levelLoop = 9;
    EXPECT_EQ(record, expected);
    // Blanks before the object and a newline after it are accepted, whereas other trailing text,
    // such as the x in the malformed cases, is an error.
    ASSERT_TRUE(engine::OverwriteFromJson(record, "  {}\n").Ok());
    EXPECT_EQ(record, expected);

    // The last of two members with the same name wins, as in the stored text's reading order.
    ASSERT_TRUE(engine::OverwriteFromJson(record, R"({"coin":1,"coin":2})").Ok());
    EXPECT_EQ(record.coin, 2);
}

TEST(RecordJson, MalformedTextIsRejectedAndLeavesTheRecordUnchanged) {
    // Holds values that differ from the defaults, so a read that reset the record on failure would
    // be caught as well as one that applied part of the text.
    GameRecord before;
    before.coin = 42;
    before.level = 3;
    before.randomLevelList = {7, 8};

    const struct {
        const char* text;
        // A fragment to be found anywhere in the message. The first case pins the position:
        // {"coin": is 8 characters long, so the text ends unexpectedly at column 9. Later cases
        // pin the path to the faulty value, such as randomLevelList[1] with a zero-based index,
        // and show that numbers are quoted as written: 1e2 stays 1e2 and is refused for an integer
        // even though it equals 100.
        const char* error;
    } cases[] = {
        {R"({"coin":)", "JSON parse error at line 1, column 9: syntax error while parsing value - unexpected end"},
        {"", "JSON parse error"},
        {R"({"coin":7} x)", "JSON parse error"},
        {"{\"driver\":\"\xff\"}", "JSON parse error"},
        {"[1,2]", "expected a JSON object at the top level, found an array"},
        // Members before the faulty one (in field order) must not be applied either.
        {R"({"level":7,"coin":99999999999})", "coin: expected a 32-bit integer, found 99999999999"},
        {R"({"levelCount":1,"requestReview":true,"randomLevelList":[1],"coin":"x"})", "coin: expected a 32-bit"},
        {R"({"coin":-2147483649})", "coin: expected a 32-bit integer, found -2147483649"},
        {R"({"coin":99999999999999999999999})", "coin: expected a 32-bit integer, found 99999999999999999999999"},
        {R"({"coin":1.5})", "coin: expected a 32-bit integer, found 1.5"},
        {R"({"coin":1e2})", "coin: expected a 32-bit integer, found 1e2"},
        {R"({"coin":null})", "coin: expected a 32-bit integer, found null"},
        {R"({"level":"3"})", "level: expected a 32-bit integer, found a string"},
        {R"({"requestReview":1})", "requestReview: expected true or false, found 1"},
        {R"({"level":7,"randomLevelList":[1,"x"]})", "randomLevelList[1]: expected a 32-bit integer, found a string"},
        {R"({"randomLevelList":[1,2,99999999999]})", "randomLevelList[2]: expected a 32-bit integer"},
        {R"({"randomLevelList":{"0":1}})", "randomLevelList: expected an array, found an object"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps one failure from affecting the next.
        GameRecord record = before;
        const engine::JsonReadResult result = engine::OverwriteFromJson(record, c.text);
        EXPECT_FALSE(result.Ok()) << c.text;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.text << " gave: " << result.error;
        EXPECT_EQ(record, before) << c.text;
    }
}

// One member per integer width and signedness, plus an enum, which is checked by the range of its
// underlying type.
struct Ranges {
    int i32 = 0;
    std::uint8_t u8 = 0;
    Surface surface = Surface::Road;
    std::int64_t i64 = 0;
    std::uint64_t u64 = 0;

    template <class V>
    void Visit(V& v) {
        v("i32", i32);
        v("u8", u8);
        v("surface", surface);
        v("i64", i64);
        v("u64", u64);
    }
};

// Tries the values on either side of a limit: 2147483647 fits i32 and 2147483648 does not, 255
// fits u8 and 256 does not.
TEST(RecordJson, IntegerFieldsAcceptExactlyTheirRange) {
    const struct {
        const char* text;
        const char* error;  // empty when the text is accepted
    } cases[] = {
        {R"({"i32":2147483647})", ""},
        {R"({"i32":-2147483648})", ""},
        {R"({"i32":2147483648})", "i32: expected a 32-bit integer, found 2147483648"},
        {R"({"i32":-0})", ""},
        {R"({"u8":255})", ""},
        {R"({"u8":256})", "u8: expected an unsigned 8-bit integer, found 256"},
        {R"({"u8":-1})", "u8: expected an unsigned 8-bit integer, found -1"},
        {R"({"surface":255})", ""},  // an enum takes its underlying range, named value or not
        {R"({"surface":256})", "surface: expected an unsigned 8-bit integer, found 256"},
        {R"({"i64":-9223372036854775808})", ""},
        {R"({"i64":9223372036854775808})", "i64: expected a 64-bit integer"},
        {R"({"u64":18446744073709551615})", ""},
        {R"({"u64":18446744073709551616})", "u64: expected an unsigned 64-bit integer"},
    };
    for (const auto& c : cases) {
        Ranges record;
        const engine::JsonReadResult result = engine::OverwriteFromJson(record, c.text);
        // Compares only as much of the message as the case spells out. For an accepted text the
        // expected prefix is empty and this passes whatever the message is, so the next check is
        // the one that proves acceptance.
        EXPECT_EQ(result.error.substr(0, std::strlen(c.error)), c.error) << c.text;
        EXPECT_EQ(result.Ok(), *c.error == '\0') << c.text;
    }

    Ranges record;
    ASSERT_TRUE(engine::OverwriteFromJson(record, R"({"i32":-2147483648,"surface":255,"u64":18446744073709551615})"));
    EXPECT_EQ(record.i32, std::numeric_limits<int>::min());
    EXPECT_EQ(static_cast<int>(record.surface), 255);
    EXPECT_EQ(record.u64, std::numeric_limits<std::uint64_t>::max());
    // u8 was absent from the text and keeps its 0. It is written as a number, not as a character,
    // although std::uint8_t is normally a character type.
    EXPECT_EQ(engine::ToJson(record), R"({"i32":-2147483648,"u8":0,"surface":255,"i64":0,"u64":18446744073709551615})");
}

TEST(RecordJson, NestedRecordsEnumsFloatsAndBaseFieldsRoundTrip) {
    EXPECT_EQ(engine::ToJson(LapRecord{}), kLapRecordJson);

    // Every member gets a value other than its default. As the record read into starts from
    // defaults, a member dropped while writing or reading makes the comparison fail.
    LapRecord changed;
    changed.version = 4;
    changed.driver = "Bo \"the\" Racer";
    changed.time = 0.1f;
    changed.distance = 1.0 / 3.0;
    changed.surface = Surface::Road;
    changed.best = {99.125f, Surface::Ice};
    // The empty braces make a default Split, time 0 on Road. Three elements must replace the
    // single one that the target starts with.
    changed.splits = {{1.0f, Surface::Grass}, {2.5f, Surface::Road}, {}};
    changed.podium = {3, 1, 2};
    changed.owned = {false, false, true};
    changed.distanceMm = -5;

    LapRecord read;
    ASSERT_TRUE(engine::OverwriteFromJson(read, engine::ToJson(changed)).Ok());
    EXPECT_EQ(read, changed);
    // Goes the other way: the target now holds the changed values, and the indented text of a
    // default record must bring each one back.
    ASSERT_TRUE(engine::OverwriteFromJson(read, engine::ToPrettyJson(LapRecord{})).Ok());
    EXPECT_EQ(read, LapRecord{});
}

TEST(RecordJson, NestedRecordsMergeButArrayElementsStartFromDefaults) {
    LapRecord lap;
    // Both old elements are on Ice, so reusing one for the new element would give Ice instead of
    // the default Road. The text has one element, so the list must also shrink from two to one.
    lap.splits = {{5.0f, Surface::Ice}, {6.0f, Surface::Ice}};
    const char* text = R"({"best":{"time":3},"splits":[{"time":2}],"podium":[9],"owned":[true]})";
    ASSERT_TRUE(engine::OverwriteFromJson(lap, text).Ok());

    EXPECT_EQ(lap.best, (Split{3.0f, Surface::Grass}));           // missing nested member kept
    EXPECT_EQ(lap.splits, (std::vector<Split>{{2.0f, Surface::Road}}));  // new element from Split{}
    EXPECT_EQ(lap.podium, (std::array<int, 3>{9, 2, 3}));           // fixed size: stored prefix only
    EXPECT_EQ(lap.owned, std::vector<bool>{true});                  // shorter ownership list is kept shorter

    ASSERT_TRUE(engine::OverwriteFromJson(lap, R"({"podium":[7,8,9,10]})").Ok());
    EXPECT_EQ(lap.podium, (std::array<int, 3>{7, 8, 9}));  // stored extras ignored
}

TEST(RecordJson, FloatsUseTheShortestTextThatReadsBackExactly) {
    // Each value is written with the digits its own type needs: 0.1f gives 0.1, not the longer
    // expansion it would have as a double. For 123456792, the text 123456790 is equally long and
    // reads back to the same float, but it is further from the value.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {47.5f, "47.5"},
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-3.75f, "-3.75"},
        {1e-7f, "1e-07"},
        {123456792.0f, "123456792"},  // ties in length go to the nearer text
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {-0.0f, "-0.0"},
    };
    for (const auto& c : cases) {
        FloatHolder holder{c.value, 0.0};
        const std::string json = engine::ToJson(holder);
        EXPECT_EQ(json, std::string(R"({"value":)") + c.text + R"(,"wide":0})") << c.text;
        // Starts from values that no case uses, so a member the read skipped would not pass by
        // accident.
        FloatHolder read{123.0f, 1.0};
        ASSERT_TRUE(engine::OverwriteFromJson(read, json).Ok()) << json;
        EXPECT_EQ(std::memcmp(&read.value, &c.value, sizeof(float)), 0) << json;  // bit-exact, keeps -0
    }

    FloatHolder doubles{0.0f, 0.1};
    EXPECT_EQ(engine::ToJson(doubles), R"({"value":0,"wide":0.1})");

    // JSON has no NaN or infinity: both are written as null, and null reads back as NaN.
    FloatHolder odd{std::numeric_limits<float>::infinity(), std::nan("")};
    EXPECT_EQ(engine::ToJson(odd), R"({"value":null,"wide":null})");
    ASSERT_TRUE(engine::OverwriteFromJson(odd, R"({"value":null})").Ok());
    EXPECT_TRUE(std::isnan(odd.value));

    // Beyond a float's range is malformed; below its smallest step reads as zero.
    FloatHolder range{5.0f, 5.0};
    EXPECT_FALSE(engine::OverwriteFromJson(range, R"({"value":1e39})").Ok());
    EXPECT_EQ(range.value, 5.0f);
    ASSERT_TRUE(engine::OverwriteFromJson(range, R"({"value":1e-50,"wide":-1e-400})").Ok());
    EXPECT_EQ(range.value, 0.0f);
    EXPECT_EQ(range.wide, 0.0);
    // -1e-400 is too small for a double and becomes -0. The equality check above accepts either
    // zero, so the sign needs its own check.
    EXPECT_TRUE(std::signbit(range.wide));
}

// A locale that writes 47.5 as "47,5" and groups thousands with '.', as German does.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 asks for groups of three digits, and the last group size repeats,
    // so 1234.5 prints as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST(RecordJson, TextDoesNotDependOnTheLocale) {
    // The locale takes ownership of the facet and deletes it, so the bare new does not leak. The
    // stream below must be created after this call, because a stream picks up the global locale
    // when it is constructed.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    std::ostringstream probe;
    probe << 1234.5;
    const std::string localized = probe.str();

    const std::string written = engine::ToJson(LapRecord{});
    FloatHolder read;
    const bool readOk = engine::OverwriteFromJson(read, R"({"value":47.25,"wide":1234.5})").Ok();
    // Restored before any assertion runs: a failing ASSERT returns from the test at once and would
    // leave the comma locale in force for the tests that follow.
    std::locale::global(previous);

    ASSERT_EQ(localized, "1.234,5");  // the facet really is in force while the record is written
    EXPECT_EQ(written, kLapRecordJson);
    ASSERT_TRUE(readOk);
    EXPECT_EQ(read.value, 47.25f);
    EXPECT_EQ(read.wide, 1234.5);
}

TEST(RecordJson, PrettyFormIndentsFourSpacesPerLevel) {
    // The lines of the raw literal are part of the expected text, so they must stay at column zero
    // whatever the indentation of the code around them.
    EXPECT_EQ(engine::ToPrettyJson(LapRecord{}), R"({
    "version": 3,
    "driver": "Ann",
    "time": 47.5,
    "distance": 1250.25,
    "surface": 2,
    "best": {
        "time": 12.25,
        "surface": 1
    },
    "splits": [
        {
            "time": 1.5,
            "surface": 2
        }
    ],
    "podium": [
        1,
        2,
        3
    ],
    "owned": [
        true,
        false
    ],
    "distanceMm": 1250250
})");
    GameRecord empty;
    empty.randomLevelList.clear();
    // An empty array stays on one line as []. The comma and newline follow because coin is written
    // after it.
    EXPECT_NE(engine::ToPrettyJson(empty).find("\"randomLevelList\": [],\n"), std::string::npos);
}

TEST(RecordJson, StringsAreEscapedAndReadBackUnchanged) {
    const struct {
        // A std::string, as one case contains a NUL byte. That case passes its length, 8,
        // explicitly; building it from the bare literal would stop after "nul".
        std::string text;
        const char* json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"tab\tline\nret\r\b\f", R"("tab\tline\nret\r\b\f")"},
        {std::string("nul\0one\x1f", 8), R"("nul\u0000one\u001f")"},
        {"Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x8f\x81", "\"Zo\xc3\xab \xe2\x82\xac \xf0\x9f\x8f\x81\""},
        {"", R"("")"},
    };
    for (const auto& c : cases) {
        const std::string json = engine::ToJson(TextHolder{c.text});
        EXPECT_EQ(json, std::string(R"({"text":)") + c.json + "}") << c.json;
        // Starts non-empty so that the empty-string case proves the member was really overwritten.
        TextHolder read{"old"};
        ASSERT_TRUE(engine::OverwriteFromJson(read, json).Ok()) << json;
        EXPECT_EQ(read.text, c.text) << c.json;
    }

    // Bytes that are not UTF-8 (a truncated sequence, a lone continuation byte, an encoded
    // surrogate) would make the stored text unreadable; each bad byte becomes U+FFFD instead.
    const std::string json = engine::ToJson(TextHolder{"a\xc3" "b\x80" "c\xed\xa0\x80"});
    TextHolder read;
    ASSERT_TRUE(engine::OverwriteFromJson(read, json).Ok()) << json;
    // EF BF BD is U+FFFD in UTF-8. The cut-off C3 and the lone 80 give one each, and the three
    // bytes of the encoded surrogate give three. The literals are split because b and c are hex
    // digits and would otherwise be absorbed into the escape before them.
    EXPECT_EQ(read.text, "a\xef\xbf\xbd" "b\xef\xbf\xbd" "c\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");

    // Escapes written by others decode too, surrogate pairs included.
    ASSERT_TRUE(engine::OverwriteFromJson(read, R"({"text":"\u00e9\ud83c\udfc1\/"})").Ok());
    // The pair d83c dfc1 combines to U+1F3C1, which takes the four bytes F0 9F 8F 81, and the
    // escaped slash becomes a plain one.
    EXPECT_EQ(read.text, "\xc3\xa9\xf0\x9f\x8f\x81/");
}

// The nesting sits under a name that matches no field, so the limit has to hold for skipped values
// too.
TEST(RecordJson, DeeplyNestedTextIsRefusedWithoutExhaustingTheStack) {
    std::string text = R"({"unknown":)";
    text += std::string(100000, '[') + std::string(100000, ']') + "}";
    GameRecord record;
    const engine::JsonReadResult result = engine::OverwriteFromJson(record, text);
    EXPECT_NE(result.error.find("nested deeper than 64 levels"), std::string::npos) << result.error;

    // The outer object counts as one level, so 63 arrays inside it reach exactly the permitted 64.
    // The coin that follows shows that reading carries on normally after the skipped value.
    std::string allowed = R"({"unknown":)" + std::string(63, '[') + std::string(63, ']') + R"(,"coin":5})";
    ASSERT_TRUE(engine::OverwriteFromJson(record, allowed).Ok());
    EXPECT_EQ(record.coin, 5);
}

}  // namespace
