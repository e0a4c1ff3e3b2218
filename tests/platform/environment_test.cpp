// The player's languages and data folder from the environment, as gettext and the XDG rules read them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/system/Environment.h"

namespace {

using Env = std::map<std::string, std::string>;

eng::GetEnv From(const Env& env) {
    return [&env](const char* name) -> const char* {
        auto it = env.find(name);
        return it == env.end() ? nullptr : it->second.c_str();
    };
}

TEST(Environment, LanguagesInGettextOrder) {
    struct Case {
        Env env;
        std::vector<std::string> langs;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "ru_RU.UTF-8"}}, {"ru-ru"}},
        // LC_ALL and LC_MESSAGES rank above LANG; only the first that is set counts.
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"ru-ru"}},
        {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, {"ja-jp"}},
        {{{"LC_ALL", "de_DE@euro"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, {"de-de"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "ko_KR.UTF-8"}}, {"ko-kr"}},  // set but empty: not set
        // LANGUAGE is a list and ranks first; empty entries are skipped.
        {{{"LANGUAGE", "pt_BR:fr::de"}, {"LANG", "ru_RU.UTF-8"}}, {"pt-br", "fr", "de", "ru-ru"}},
        {{{"LANGUAGE", "zh_TW"}, {"LC_ALL", "C"}}, {"zh-tw", "en"}},
        {{{"LANG", "POSIX"}}, {"en"}},
        {{{"LANG", "C.UTF-8"}}, {"en"}},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const auto& [k, v] : c.env) name += k + "=" + v + " ";
        SCOPED_TRACE(name);
        EXPECT_EQ(eng::EnvironmentLanguages(From(c.env)), c.langs);
    }
}

TEST(Environment, XdgDataHomeOnlyWhenAbsolute) {
    std::filesystem::path home = std::filesystem::temp_directory_path() / "twisty-env-test";
    std::filesystem::remove_all(home);
    const std::string h = home.string();
    struct Case {
        Env env;
        std::string dir;
    } cases[] = {
        {{{"HOME", h}}, h + "/.local/share/twisty"},
        {{{"HOME", h}, {"XDG_DATA_HOME", h + "/xdg"}}, h + "/xdg/twisty"},
        // The XDG rules: a relative path is invalid and ignored.
        {{{"HOME", h}, {"XDG_DATA_HOME", "relative/data"}}, h + "/.local/share/twisty"},
        {{{"HOME", h}, {"XDG_DATA_HOME", ""}}, h + "/.local/share/twisty"},
        {{{"XDG_DATA_HOME", "relative"}}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        EXPECT_EQ(eng::XdgDataPath("twisty", From(c.env)), c.dir);
        if (!c.dir.empty()) EXPECT_TRUE(std::filesystem::is_directory(c.dir));
    }
    EXPECT_FALSE(std::filesystem::exists("relative"));
    std::filesystem::remove_all(home);
}

}  // namespace
