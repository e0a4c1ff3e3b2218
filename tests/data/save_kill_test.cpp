// A child process writes the save file in a loop and is killed at random moments: the file left
// behind always parses to one of the states that were written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "data/KivPlayerPrefs.h"
#include "support/TestWorld.h"

namespace {

std::string Payload(int i) {
    return std::string(20000 + i % 7, static_cast<char>('a' + i % 26));
}

[[noreturn]] void WriteForever(const std::filesystem::path& dataDir) {
    // Only this process's own stores from here on; no test framework calls.
    eng::Storage storage(dataDir);
    eng::Prefs prefs(&storage);
    eng::Resources resources(TWISTY_RESOURCES_DIR);
    eng::WorldServices s;
    s.resources = &resources;
    s.storage = &storage;
    s.prefs = &prefs;
    eng::World world(s);
    // Go on from what the last killed run left behind.
    const int first = KivPlayerPrefs::GetInt("n", 0) + 1;
    if (first > 1) KivPlayerPrefs::SetString("s", Payload(first - 1));  // it may have died between the two
    for (int i = first; i < first + 1000000; ++i) {
        // Two writes per step: "n" ahead of "s" by one is a written state too.
        KivPlayerPrefs::SetInt("n", i);
        KivPlayerPrefs::SetString("s", Payload(i));
    }
    _exit(0);
}

TEST(SaveKill, FileAlwaysHoldsAWrittenStateAfterAKill) {
    testsupport::TempDir tmp;
    const auto& dir = tmp.path();
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(200, 30000);
    int killedMidRun = 0;
    for (int round = 0; round < 12; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) WriteForever(dir);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        killedMidRun += WIFSIGNALED(status);

        auto path = dir / KivPlayerPrefs::_DatasSaveFile;
        if (!std::filesystem::exists(path)) continue;  // killed before its first write
        auto data = KivPlayerPrefs::DecodeFile(testsupport::ReadFile(path));
        ASSERT_TRUE(data.has_value()) << "round " << round;
        const int32_t* n = data->AllIntDatas.Find("n");
        const std::string* s = data->AllStringDatas.Find("s");
        if (!n) {
            EXPECT_TRUE(data->AllStringDatas.empty());  // the empty first record
            continue;
        }
        ASSERT_GE(*n, 1);
        if (s)
            EXPECT_TRUE(*s == Payload(*n) || *s == Payload(*n - 1)) << "n=" << *n;
        else
            EXPECT_EQ(*n, 1);
    }
    EXPECT_GT(killedMidRun, 0);
}

}  // namespace
