// The server setting: passwords are dropped and never shown; the connect timeout and encoding are set.
#include "data/ServerSetting.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
struct SettingCase
{
    const char* name;
    const char* text;
    bool valid;
    bool hadPassword;
    const char* display;
};

class ServerSettingCases : public testing::TestWithParam<SettingCase>
{
};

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
    EXPECT_EQ(setting.HadPassword(), c.hadPassword);
    EXPECT_EQ(setting.Display(), wxString::FromUTF8(c.display));
    EXPECT_FALSE(setting.Display().Contains("secret"));
    EXPECT_FALSE(HasKeyword(setting.ConnectParameters(), "password"));
    for (const auto& [keyword, value] : setting.ConnectParameters())
        EXPECT_EQ(value.find("secret"), std::string::npos) << keyword;
}

INSTANTIATE_TEST_SUITE_P(
    ServerSetting, ServerSettingCases,
    // libpq lists the keywords in an order of its own.
    testing::Values(SettingCase{"Plain", "host=office-pc dbname=tessaly user=quotes", true, false,
                                "user=quotes dbname=tessaly host=office-pc"},
                    SettingCase{"Service", "service=shop", true, false, "service=shop"},
                    SettingCase{"Password", "host=pc password=secret user=q", true, true, "user=q host=pc"},
                    SettingCase{"QuotedPassword", "password='my secret' service=shop", true, true, "service=shop"},
                    SettingCase{"EmptyPassword", "host=pc password=", true, true, "host=pc"},
                    SettingCase{"QuotedValueKept", "host=pc options='-c search_path=a'", true, false,
                                "host=pc options='-c search_path=a'"},
                    SettingCase{"Invalid", "host=pc 'broken", false, false, "(not a valid connection setting)"},
                    SettingCase{"InvalidWithPassword", "host=pc password='secret", false, true,
                                "(not a valid connection setting)"}),
    [](const testing::TestParamInfo<SettingCase>& param) { return std::string(param.param.name); });

TEST(ServerSetting, ConnectsWithATimeoutAndUtf8UnlessTheSettingSaysOtherwise)
{
    const auto defaults = ServerSetting("host=pc").ConnectParameters();
    EXPECT_NE(
        std::find(defaults.begin(), defaults.end(), std::make_pair(std::string("connect_timeout"), std::string("5"))),
        defaults.end());
    EXPECT_NE(std::find(defaults.begin(), defaults.end(),
                        std::make_pair(std::string("client_encoding"), std::string("UTF8"))),
              defaults.end());
    const auto own = ServerSetting("host=pc connect_timeout=2").ConnectParameters();
    EXPECT_EQ(std::count_if(own.begin(), own.end(), [](const auto& entry) { return entry.first == "connect_timeout"; }),
              1);
    EXPECT_NE(std::find(own.begin(), own.end(), std::make_pair(std::string("connect_timeout"), std::string("2"))),
              own.end());
}
