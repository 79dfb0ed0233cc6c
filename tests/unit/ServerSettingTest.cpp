// The server setting: every secret is dropped and never shown; timeouts, keepalives and encoding are set.
#include "data/ServerSetting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// One row of the table below. The test builds a setting from text and compares validity, dropped
// keywords and display with the other fields.
struct SettingCase
{
    // Becomes the suffix of the generated test's name, so each row needs its own, made of letters
    // and digits as gtest asks.
    const char* name;
    const char* text;
    bool valid;
    // Keywords, not values, in the exact order expected: BothSecrets lists password first although
    // its text starts with sslpassword.
    std::vector<std::string> secrets;
    const char* display;
};

class ServerSettingCases : public testing::TestWithParam<SettingCase>
{
};

// Compares whole keywords, so "password" does not match "sslpassword" and the test has to ask for
// both.
bool HasKeyword(const ServerSetting::Parameters& parameters, const std::string& keyword)
{
    return std::any_of(parameters.begin(), parameters.end(), [&](const auto& entry) { return entry.first == keyword; });
}
} // namespace

TEST_P(ServerSettingCases, DropsAnyPasswordAndShowsTheRest)
{
    const SettingCase& c = GetParam();
    const ServerSetting setting(wxString::FromUTF8(c.text));
    EXPECT_EQ(setting.IsValid(), c.valid);
    EXPECT_EQ(setting.DroppedSecrets(), c.secrets);
    EXPECT_EQ(setting.Display(), wxString::FromUTF8(c.display));
    // Every non-empty secret in the table contains this word, and no expected display does, so one
    // search covers valid and invalid rows alike.
    EXPECT_FALSE(setting.Display().Contains("secret"));
    // Looks for the keyword itself, which also catches a password passed on with an empty value,
    // as the EmptyPassword row could do.
    EXPECT_FALSE(HasKeyword(setting.ConnectParameters(), "password"));
    EXPECT_FALSE(HasKeyword(setting.ConnectParameters(), "sslpassword"));
    // Catches a secret that ended up under some other keyword; a failure prints only the keyword.
    for (const auto& [keyword, value] : setting.ConnectParameters())
        EXPECT_EQ(value.find("secret"), std::string::npos) << keyword;
}

// Invalid rows still expect a dropped secret but show a fixed message instead of any part of the
// text. For text that cannot be parsed the expected keyword is password, even where sslpassword
// was written.
INSTANTIATE_TEST_SUITE_P(
    ServerSetting, ServerSettingCases,
    // libpq lists the keywords in an order of its own.
    testing::Values(
        SettingCase{"Plain",
                    "host=office-pc dbname=tessaly user=quotes",
                    true,
                    {},
                    "user=quotes dbname=tessaly host=office-pc"},
        SettingCase{"Service", "service=shop", true, {}, "service=shop"},
        SettingCase{"Password", "host=pc password=secret user=q", true, {"password"}, "user=q host=pc"},
        SettingCase{"QuotedPassword", "password='my secret' service=shop", true, {"password"}, "service=shop"},
        SettingCase{"EmptyPassword", "host=pc password=", true, {"password"}, "host=pc"},
        SettingCase{
            "SslPassword", "host=pc sslkey=/k.key sslpassword=secret", true, {"sslpassword"}, "host=pc sslkey=/k.key"},
        SettingCase{"BothSecrets",
                    "sslpassword='a secret' host=pc password=secret",
                    true,
                    {"password", "sslpassword"},
                    "host=pc"},
        SettingCase{
            "QuotedValueKept", "host=pc options='-c search_path=a'", true, {}, "host=pc options='-c search_path=a'"},
        SettingCase{"Invalid", "host=pc 'broken", false, {}, "(not a valid connection setting)"},
        SettingCase{
            "InvalidWithPassword", "host=pc password='secret", false, {"password"}, "(not a valid connection setting)"},
        SettingCase{"InvalidWithSslPassword",
                    "host=pc sslpassword='secret",
                    false,
                    {"password"},
                    "(not a valid connection setting)"}),
    [](const testing::TestParamInfo<SettingCase>& param) { return std::string(param.param.name); });

TEST(ServerSetting, EachSecretGetsAdviceThatNamesItButNotItsValue)
{
    // The advice is made from the keyword alone, so it has no value it could repeat.
    EXPECT_EQ(
        ServerSetting::SecretAdvice("password"),
        "The DatabaseServer setting in config.ini holds a password. Passwords do not belong in config.ini: put it "
        "in ~/.pgpass or in the PostgreSQL service file. Connecting without it.");
    // Only the service file is offered here, because libpq's password file holds connection
    // passwords and not the passphrase of a client key.
    EXPECT_EQ(ServerSetting::SecretAdvice("sslpassword"),
              "The DatabaseServer setting in config.ini holds sslpassword, which must stay private.\nPut it in the "
              "PostgreSQL service file (~/.pg_service.conf, readable only by you) instead. Connecting without it.");
}

TEST(ServerSetting, DeadLinksAreNoticedByKeepalivesUnlessTheSettingChoosesItsOwn)
{
    using Entry = std::pair<std::string, std::string>;
    // With these defaults an idle link is probed after 10 seconds, then every 5, and given up
    // after 3 lost probes: about 10 + 3 * 5 = 25 seconds.
    const auto defaults = ServerSetting("host=pc").ConnectParameters();
    for (const Entry& expected : {Entry{"keepalives", "1"}, Entry{"keepalives_idle", "10"},
                                  Entry{"keepalives_interval", "5"}, Entry{"keepalives_count", "3"}})
        EXPECT_NE(std::find(defaults.begin(), defaults.end(), expected), defaults.end()) << expected.first;
    // A keyword in the setting must replace the default rather than stand beside it, hence the
    // count of one as well as the search for the value 60.
    const auto own = ServerSetting("host=pc keepalives_idle=60").ConnectParameters();
    EXPECT_EQ(std::count_if(own.begin(), own.end(), [](const auto& entry) { return entry.first == "keepalives_idle"; }),
              1);
    EXPECT_NE(std::find(own.begin(), own.end(), Entry{"keepalives_idle", "60"}), own.end());
    // statement_timeout is a server parameter and no libpq keyword, so a setting can carry it only
    // inside options, and the answer depends on that value's content.
    EXPECT_FALSE(ServerSetting("host=pc").SetsStatementTimeout());
    EXPECT_TRUE(ServerSetting("host=pc options='-c statement_timeout=5min'").SetsStatementTimeout());
}

TEST(ServerSetting, ConnectsWithATimeoutAndUtf8UnlessTheSettingSaysOtherwise)
{
    // Without connect_timeout libpq waits indefinitely for a host that does not answer; the
    // default bounds that to 5 seconds.
    const auto defaults = ServerSetting("host=pc").ConnectParameters();
    EXPECT_NE(
        std::find(defaults.begin(), defaults.end(), std::make_pair(std::string("connect_timeout"), std::string("5"))),
        defaults.end());
    EXPECT_NE(std::find(defaults.begin(), defaults.end(),
                        std::make_pair(std::string("client_encoding"), std::string("UTF8"))),
              defaults.end());
    // Same rule as for the keepalives: the setting's 2 takes the place of the default 5 and
    // appears once.
    const auto own = ServerSetting("host=pc connect_timeout=2").ConnectParameters();
    EXPECT_EQ(std::count_if(own.begin(), own.end(), [](const auto& entry) { return entry.first == "connect_timeout"; }),
              1);
    EXPECT_NE(std::find(own.begin(), own.end(), std::make_pair(std::string("connect_timeout"), std::string("2"))),
              own.end());
}
