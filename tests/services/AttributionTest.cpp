/*
 * Checks two kinds of reporting: the list of bundled SDKs sent as design events, and ad revenue
 * passed on to attribution and to the event service. The SDK list is read from a text resource,
 * split at semicolons and sent once per application version, with the reported version kept in the
 * preferences. Revenue enters as an event of the ad SDK and is read back from the recorded calls,
 * where numbers are compared as text. A locale helper switches the decimal sign to a comma to show
 * that this text does not depend on the device's language.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "PublisherFixture.h"
#include "platform/sdk/LocalAdMediationSdk.h"
#include "platform/sdk/LocalAttributionSdk.h"
#include "platform/sdk/LocalProgressionAnalyticsSdk.h"
#include "services/attribution/SdkReporter.h"

namespace {

using Velmoran::AppsFlyerAnalytics;
using Velmoran::SdkReporter;

struct ReportTest : test::PublisherFixture {
    std::vector<std::string> DesignEvents() const {
        std::vector<std::string> out;
        for (const auto* c : Calls("progression", "AddDesignEvent")) out.push_back(c->ArgText("eventId"));
        return out;
    }
    void SetUp() override {
        PublisherFixture::SetUp();
        // Reports are sent within a progression session; without one nothing is sent and the
        // version is not marked as reported.
        services->progression->Initialize();
    }
};

TEST_F(ReportTest, EachNonEmptyPieceIsSentOncePerVersion) {
    // The double semicolon and the trailing one each produce an empty piece, which must be
    // dropped: four pieces, two events.
    WriteResource("SdkReport-Android", R"({"sdkDetails":"SDK:a;;SDK:b;"})");
    SdkReporter::ReportSdksToGA();
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"SDK:a", "SDK:b"}));
    EXPECT_EQ(engine::Preferences::Current().GetString("GASDKDetailsEntry"), engine::Application::Version());

    SdkReporter::ReportSdksToGA();
    EXPECT_EQ(DesignEvents().size(), 2u) << "this version has reported";

    // Any stored version other than the running one counts as not yet reported, so both pieces go
    // out again and the total becomes 4.
    engine::Preferences::Current().SetString("GASDKDetailsEntry", "0.0.1");  // an update since
    SdkReporter::ReportSdksToGA();
    EXPECT_EQ(DesignEvents().size(), 4u);
}

TEST_F(ReportTest, AReportPreparedAtStartUpSendsWhatWasReadThen) {
    WriteResource("SdkReport-Android", R"({"sdkDetails":"SDK:a;SDK:b"})");
    std::optional<SdkReporter::Report> prepared = SdkReporter::PrepareReport();
    // Overwriting the resource between preparing and sending proves that sending uses the prepared
    // text and does not read again.
    WriteResource("SdkReport-Android", R"({"sdkDetails":"SDK:c"})");
    SdkReporter::ReportSdksToGA(std::move(prepared));
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"SDK:a", "SDK:b"}));
    EXPECT_EQ(engine::Preferences::Current().GetString("GASDKDetailsEntry"), engine::Application::Version());
    EXPECT_FALSE(SdkReporter::PrepareReport()) << "this version has reported";

    // A malformed resource is prepared as such, and its report sends and stores nothing.
    engine::Preferences::Current().SetString("GASDKDetailsEntry", "0.0.1");
    WriteResource("SdkReport-Android", R"({"sdkDetails":7})");
    prepared = SdkReporter::PrepareReport();
    // Malformed input yields a report with a flag, whereas an empty result means that this version
    // has already reported.
    ASSERT_TRUE(prepared && prepared->malformed);
    SdkReporter::ReportSdksToGA(std::move(prepared));
    EXPECT_EQ(DesignEvents().size(), 2u);
    // The old version stays stored, so a later start can still report once the resource is
    // readable.
    EXPECT_EQ(engine::Preferences::Current().GetString("GASDKDetailsEntry"), "0.0.1");
}

TEST_F(ReportTest, AMissingOrMalformedResourceOrNoSessionSendsAndStoresNothing) {
    SdkReporter::ReportSdksToGA();  // no resource
    WriteResource("SdkReport-Android", R"({"sdkDetails":7})");
    SdkReporter::ReportSdksToGA();
    WriteResource("SdkReport-Android", R"({"sdkDetails":"SDK:a"})");
    // The resource is valid by now, so the ended session is the sole reason left for sending
    // nothing.
    services->progression->EndSession();
    SdkReporter::ReportSdksToGA();
    EXPECT_TRUE(DesignEvents().empty());
    EXPECT_FALSE(engine::Preferences::Current().HasKey("GASDKDetailsEntry"));
}

TEST(SdkReporter, WrapsAndUnwrapsAValue) {
    EXPECT_EQ(SdkReporter::ToJson(std::string("a;b")), "{\n    \"sdkDetails\": \"a;b\"\n}");
    EXPECT_EQ(SdkReporter::FromJson<std::string>(R"({"sdkDetails":"x"})"), "x");
}

TEST(SdkReportResource, TheShippedReportIsAListOfValidDesignEvents) {
    const char* content = std::getenv("RACER_CONTENT_DIR");
    if (!content) GTEST_SKIP() << "RACER_CONTENT_DIR is set by the test run";
    engine::Application::SetResourcesFolder(std::filesystem::path(content) / "resources");
    const std::optional<std::string> text = engine::Application::LoadTextResource(SdkReporter::kResourceName);
    // The folder is a process-wide setting. It is cleared before the first assertion, which could
    // leave the test early and hand the folder on to later tests.
    engine::Application::SetResourcesFolder({});
    ASSERT_TRUE(text);
    const std::optional<std::string> details = SdkReporter::FromJson<std::string>(*text);
    ASSERT_TRUE(details);
    EXPECT_NE(details->find("SDK:"), std::string::npos);
}

// Decimal commas, in the C library and in the standard streams, as on a phone set to German.
struct CommaLocale {
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    std::locale previous;
    std::string previousC;
    // The new locale takes ownership of the facet, so nothing here deletes it. A locale built from
    // a facet has no name, and installing it leaves the C library's locale alone, which is why
    // that one is switched separately below.
    CommaLocale() : previous(std::locale::global(std::locale(std::locale::classic(), new Comma))) {
        // The name is copied into a string because a later setlocale call may overwrite the buffer
        // it returns.
        previousC = std::setlocale(LC_NUMERIC, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8"})
            if (std::setlocale(LC_NUMERIC, name)) break;
    }
    ~CommaLocale() {
        std::locale::global(previous);
        // This comes last because installing a named C++ locale also sets the C locale, numeric
        // category included.
        std::setlocale(LC_NUMERIC, previousC.c_str());
    }
};

struct RevenueTest : test::PublisherFixture {
    test::PublisherScene scene;
    void SetUp() override {
        PublisherFixture::SetUp();
        scene = test::PublisherScene::Build();
        // Both services must be ready first: until the remote side is initialized, a revenue
        // report does not reach the event service.
        ASSERT_TRUE(RunUntil([&] { return scene.remote->SDKInitialized && engine::Services::Ads().IsInitialized(); }));
    }
    void Pay(double revenue) {
        engine::AdInfo ad{scene.ads->rewardedAdUnitId, engine::AdFormat::Rewarded, "SomeNetwork", "", revenue};
        // Raising the SDK's own event takes the route of a real paid impression, and the listeners
        // have run by the time this returns.
        engine::Services::Ads().RevenuePaid(engine::AdFormat::Rewarded).Raise(ad.adUnitId, ad);
    }
};

TEST_F(RevenueTest, ARevenueReportReachesAttributionAndTheEventServiceWithItsFields) {
    Pay(0.0021);
    const auto revenue = Calls("attribution", "LogAdRevenue");
    ASSERT_EQ(revenue.size(), 1u);
    // Comparing the text, not a parsed number, also catches a change of notation or added digits.
    EXPECT_EQ(revenue[0]->Arg("revenue")->text, "0.0021");
    EXPECT_EQ(revenue[0]->ArgText("monetizationNetwork"), "SomeNetwork");
    EXPECT_EQ(revenue[0]->ArgText("mediationNetwork"), "local");
    EXPECT_EQ(revenue[0]->ArgText("currency"), "USD");
    EXPECT_TRUE(revenue[0]->Arg("accepted")->boolean);
    const engine::JsonValue* extra = revenue[0]->Arg("extra");
    ASSERT_EQ(extra->members.size(), 2u);
    EXPECT_EQ(extra->members[0].name, "adUnitIdentifier");
    EXPECT_EQ(extra->members[1].name, "location");
    EXPECT_EQ(extra->members[1].value.text, "US");

    const auto purchase = Calls("analytics", "LogEvent");
    ASSERT_EQ(purchase.size(), 1u);
    EXPECT_EQ(purchase[0]->ArgText("name"), "purchase");
    std::vector<std::string> names;
    for (const auto& m : purchase[0]->Arg("parameters")->members) names.push_back(m.name);
    // The names are compared in order, so moving a parameter fails here as well as dropping one.
    EXPECT_EQ(names, (std::vector<std::string>{"value", "currency", "location", "networkName", "adUnitIdentifier"}));
    EXPECT_EQ(purchase[0]->Arg("parameters")->Find("value")->text, "0.0021");
}

TEST_F(RevenueTest, ANegativeRevenueOrAnEventServiceNotReadyReachesOnlyAttribution) {
    Pay(-1);
    // With the event service marked as not ready, a valid 0.5 stops at attribution just as the
    // negative amount did.
    scene.remote->SDKInitialized = false;
    Pay(0.5);
    EXPECT_EQ(Count("attribution", "LogAdRevenue"), 2u);
    EXPECT_EQ(Count("analytics", "LogEvent"), 0u);
}

TEST_F(RevenueTest, ARevenueSurvivesADecimalCommaLocale) {
    CommaLocale comma;
    std::ostringstream probe;
    probe << 0.5;
    ASSERT_EQ(probe.str(), "0,5") << "the streams now write commas";
    // The values cover distinct risks: 1e-7 may be written with an exponent, and 123456.789 has
    // more than the six digits a stream prints by default, which would give 123457.
    for (double value : {0.0021, 1.5, 1e-7, 123456.789}) {
        Pay(value);
        double read = 0;
        ASSERT_TRUE(AppsFlyerAnalytics::RevenueFromText(AppsFlyerAnalytics::RevenueToText(value), read));
        // Equality is exact on purpose: the text must hold enough digits to restore the same
        // double.
        EXPECT_EQ(read, value);
    }
    const auto revenue = Calls("attribution", "LogAdRevenue");
    ASSERT_EQ(revenue.size(), 4u);
    EXPECT_EQ(revenue[0]->Arg("revenue")->text, "0.0021");
    EXPECT_EQ(revenue[3]->Arg("revenue")->text, "123456.789");
}

TEST_F(RevenueTest, StartingTheAttributionSdkTwiceStartsItOnce) {
    scene.attribution->Initialize();
    scene.attribution->Initialize();
    EXPECT_EQ(services->attribution->InitCount(), 1);
    EXPECT_TRUE(scene.attribution->HasInitialized);
}

}  // namespace
