// The data folder, the preference store, the system clock and random numbers, and audio sources.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace {
using namespace eng;
using testsupport::LogCapture;
using testsupport::TempDir;
namespace fs = std::filesystem;

TEST(Storage, WritesReadsListsAndDeletes) {
    TempDir dir;
    Storage s(dir.path());
    EXPECT_TRUE(s.Write("PlayerDatas.data", "one"));
    EXPECT_TRUE(s.Write("shots/a.png", "x"));
    EXPECT_TRUE(s.Write("shots/b.png", "y"));
    EXPECT_TRUE(s.Write("PlayerDatas.data", "two"));
    EXPECT_EQ(s.Read("PlayerDatas.data").text, "two");
    EXPECT_TRUE(s.Exists("shots/a.png"));
    EXPECT_EQ(s.List("shots/*.png"), (std::vector<std::string>{"shots/a.png", "shots/b.png"}));
    EXPECT_EQ(s.List("*.png"), std::vector<std::string>{});  // * does not cross folders
    EXPECT_EQ(s.List("Player?atas.*"), std::vector<std::string>{"PlayerDatas.data"});
    EXPECT_TRUE(s.Delete("shots/a.png"));
    EXPECT_FALSE(s.Delete("shots/a.png"));
    EXPECT_FALSE(s.Exists("shots/a.png"));
    // No temp files are left behind.
    int files = 0;
    for (auto& e : fs::recursive_directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 2);
}

TEST(Storage, ReadTellsMissingFromBroken) {
    TempDir dir;
    Storage s(dir.path());
    fs::create_directories(dir.path() / "folder");
    EXPECT_EQ(s.Read("none").status, ReadResult::Status::NotFound);
    EXPECT_EQ(s.Read("none/deeper").status, ReadResult::Status::NotFound);
    ReadResult r = s.Read("folder");
    EXPECT_EQ(r.status, ReadResult::Status::Error);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(s.Exists("folder"));
    EXPECT_FALSE(s.Write("folder", "x"));  // cannot replace a folder; nothing lost
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
}

TEST(Storage, NamesNeverLeaveTheFolder) {
    TempDir outer;
    fs::create_directories(outer.path() / "data");
    Storage s(outer.path() / "data");
    LogCapture log;
    for (const char* bad : {"../escape", "/tmp/escape", "a/../../escape", "a\\b", "C:x", "", "a//b", "."}) {
        EXPECT_FALSE(s.Write(bad, "x")) << bad;
        EXPECT_EQ(s.Read(bad).status, ReadResult::Status::Error) << bad;
        EXPECT_FALSE(s.Delete(bad)) << bad;
        EXPECT_TRUE(s.PathOf(bad).empty()) << bad;
    }
    EXPECT_FALSE(fs::exists(outer.path() / "escape"));
    EXPECT_TRUE(s.List("../*").empty());
}

// A writer killed at any moment leaves the previous file whole: each version is one repeated
// letter with its length in front, and whatever is read back must be exactly one such version.
TEST(Storage, AKilledWriterLeavesOneWholeVersion) {
    TempDir dir;
    for (int round = 0; round < 3; ++round) {
        {
            Storage s(dir.path());
            ASSERT_TRUE(s.Write("save.data", "1:a"));
        }
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Storage s(dir.path());
            for (int i = 0;; ++i) {
                const size_t len = 200000 + (i % 7) * 50000;
                s.Write("save.data", std::to_string(len) + ":" + std::string(len, char('a' + i % 26)));
            }
        }
        usleep(20000 + round * 15000);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        Storage s(dir.path());
        ReadResult r = s.Read("save.data");
        ASSERT_TRUE(r.ok());
        const size_t colon = r.text.find(':');
        ASSERT_NE(colon, std::string::npos);
        const std::string body = r.text.substr(colon + 1);
        EXPECT_EQ(std::to_string(body.size()), r.text.substr(0, colon));
        EXPECT_EQ(body.find_first_not_of(body[0]), std::string::npos);
        EXPECT_EQ(s.List("*"), std::vector<std::string>{"save.data"});  // a torn temp file is not listed
    }
}

TEST(Storage, APipeOrDeviceIsUnreadableAndNeverWaitedOn) {
    TempDir dir;
    Storage s(dir.path());
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0644), 0);  // no writer: a blocking open hangs
    for (const char* name : {"pipe"}) {
        ReadResult r = s.Read(name);
        EXPECT_EQ(r.status, ReadResult::Status::Error) << name;
        EXPECT_EQ(r.error, "not a regular file") << name;
    }
    fs::create_symlink("/dev/zero", dir.path() / "device");
    EXPECT_EQ(s.Read("device").status, ReadResult::Status::Error);  // endless bytes are not read either
}

// The folder lock: one holder at a time (a second open of the lock file counts as another copy of
// the game), taken again once the holder is gone; taking it clears temp files of killed writes
// and nothing else.
TEST(Storage, ClaimingTheFolderLocksItAndRemovesStaleTempFiles) {
    TempDir dir;
    dir.Write(".PlayerDatas.data.tmp-a1B2c3", "{\"half");
    dir.Write(".prefs.json.tmp-Zz0099", "{");
    dir.Write("shots/.a.png.tmp-q1w2e3", "x");
    dir.Write("PlayerDatas.data", "kept");
    dir.Write(".tmp-notours", "kept too");
    {
        Storage first(dir.path());
        EXPECT_EQ(first.ClaimFolder(), Storage::Claim::Held);
        EXPECT_EQ(first.ClaimFolder(), Storage::Claim::Held);  // already ours
        std::vector<std::string> left;
        for (auto& e : fs::recursive_directory_iterator(dir.path()))
            if (e.is_regular_file()) left.push_back(e.path().lexically_relative(dir.path()).string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{".tmp-notours", Storage::kLockFile, "PlayerDatas.data"}));

        dir.Write(".prefs.json.tmp-Yy1234", "{");  // a write of the holder in progress
        Storage second(dir.path());
        EXPECT_EQ(second.ClaimFolder(), Storage::Claim::InUse);
        EXPECT_TRUE(fs::exists(dir.path() / ".prefs.json.tmp-Yy1234"));  // not touched
    }
    Storage later(dir.path());
    EXPECT_EQ(later.ClaimFolder(), Storage::Claim::Held);
}

// Whatever is in the lock file's place still locks the folder for one copy (a folder there cannot
// be opened for writing; a read-only descriptor locks as well); only a place that cannot be opened
// at all fails, and the game then refuses to start.
TEST(Storage, TheLockHoldsWhateverIsInItsPlace) {
    {
        TempDir dir;
        fs::create_directories(dir.path() / Storage::kLockFile);
        Storage first(dir.path()), second(dir.path());
        EXPECT_EQ(first.ClaimFolder(), Storage::Claim::Held);
        EXPECT_EQ(second.ClaimFolder(), Storage::Claim::InUse);
    }
    {
        TempDir dir;
        dir.Write(Storage::kLockFile, "");
        fs::permissions(dir.path() / Storage::kLockFile, fs::perms::owner_read);
        Storage first(dir.path()), second(dir.path());
        EXPECT_EQ(first.ClaimFolder(), Storage::Claim::Held);
        EXPECT_EQ(second.ClaimFolder(), Storage::Claim::InUse);
    }
    {
        TempDir dir;
        fs::create_symlink(dir.path() / "missing" / "lock", dir.path() / Storage::kLockFile);
        Storage s(dir.path());
        std::string why;
        EXPECT_EQ(s.ClaimFolder(&why), Storage::Claim::Failed);
        EXPECT_FALSE(why.empty());
    }
}

class PrefsTest : public testsupport::WorldTest {};

// An existing file that cannot be read (here a folder and a pipe; as a normal user also mode 000)
// may hold the player's daily progress and skins: it is left in place and not written all run.
TEST_F(PrefsTest, AnUnreadableFileIsLeftInPlaceForTheWholeRun) {
    for (int kind = 0; kind < 2; ++kind) {
        End();
        fs::remove_all(dataDir() / "prefs.json");
        if (kind == 0)
            fs::create_directories(dataDir() / "prefs.json");
        else
            ASSERT_EQ(::mkfifo((dataDir() / "prefs.json").c_str(), 0644), 0);
        LogCapture log;
        Restart();
        EXPECT_TRUE(world().prefs().writesSuspended());
        world().prefs().SetInt("CurLogInDay", 3);
        Step(3);
        world().prefs().Flush();
        world().prefs().SetInt("CurLogInDay", 4);
        world().prefs().Flush();
        EXPECT_EQ(world().prefs().GetInt("CurLogInDay"), 4);  // this run keeps it in memory
        EXPECT_EQ(log.Count("cannot read prefs.json"), 1) << kind;
        EXPECT_EQ(log.Count("changes of this run are kept in memory only"), 1) << kind;
        EXPECT_EQ(
            kind == 0 ? fs::is_directory(dataDir() / "prefs.json") : fs::is_fifo(dataDir() / "prefs.json"),
            true);
    }
}

// An unwritable folder is one failure, reported once however many changes follow.
TEST_F(PrefsTest, AFailingWriteIsReportedOnce) {
    fs::remove_all(dataDir());
    { std::ofstream(dataDir().string()) << "a file where the folder was"; }
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        world().prefs().SetInt("k", i);
        Step();
        world().prefs().Flush();
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count("could not write prefs.json (cannot make a temp file"), 1);
    fs::remove(dataDir());
    fs::create_directories(dataDir());
}

TEST_F(PrefsTest, RoundTripThroughTheEndOfAFrame) {
    world().prefs().SetInt("curSkinSaveKey", 3);
    world().prefs().SetFloat("volume", 0.25f);
    world().prefs().SetFloat("whole", 2.f);
    world().prefs().SetString("name", "Zoë 魔方");
    EXPECT_FALSE(storage().Exists("prefs.json"));
    Step();
    EXPECT_TRUE(storage().Exists("prefs.json"));
    EXPECT_FALSE(world().prefs().dirty());
    Restart();
    Prefs& p = world().prefs();
    EXPECT_EQ(p.GetInt("curSkinSaveKey"), 3);
    EXPECT_EQ(p.GetFloat("volume"), 0.25f);
    EXPECT_EQ(p.GetFloat("whole"), 2.f);  // stays a float
    EXPECT_EQ(p.GetString("name"), "Zoë 魔方");
    EXPECT_EQ(p.GetInt("volume", -1), -1);  // another type gives the default
    EXPECT_EQ(p.GetInt("missing", -1), -1);
    p.DeleteKey("name");
    p.Flush();
    Restart();
    EXPECT_FALSE(world().prefs().HasKey("name"));
    EXPECT_TRUE(world().prefs().HasKey("volume"));
}

TEST_F(PrefsTest, ACorruptFileIsLoggedAndStartsEmpty) {
    End();
    ASSERT_TRUE(storage().Write("prefs.json", "{\"a\": 1,"));
    LogCapture log;
    Restart();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_FALSE(world().prefs().HasKey("a"));
    world().prefs().SetInt("a", 2);
    Step();
    Restart();
    EXPECT_EQ(world().prefs().GetInt("a"), 2);
}

TEST(System, RandomRangesAndSeeds) {
    System s;
    s.Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = s.RandomRange(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
        float f = s.RandomValue();
        ASSERT_GE(f, 0.f);
        ASSERT_LT(f, 1.f);
        float g = s.RandomRange(1.5f, 2.5f);
        ASSERT_GE(g, 1.5f);
        ASSERT_LE(g, 2.5f);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(s.RandomRange(4, 4), 4);
    EXPECT_EQ(s.RandomRange(5, 1), 5);
    EXPECT_EQ(s.RandomRange(INT32_MIN, INT32_MAX) < INT32_MAX, true);
    System a, b;
    a.Seed(99);
    b.Seed(99);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.RandomRange(0, 1000), b.RandomRange(0, 1000));
}

TEST(System, OpenUrlOnlyForWebAndMail) {
    System s;
    std::vector<std::string> opened;
    s.openUrlHandler = [&](const std::string& u) {
        opened.push_back(u);
        return true;
    };
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/policy", true},
        {"http://example.org", true},
        {"mailto:help@example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://a b", false},
        {"https://", false},
        {"", false},
        {"-oProxyCommand=x", false},
        {"https://x\n--arg", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(s.OpenURL(url), ok) << url;
    EXPECT_EQ(opened.size(), 4u);
    System bare;
    LogCapture log;
    EXPECT_FALSE(bare.OpenURL("https://example.org"));  // nothing opened: not reported as done
    EXPECT_EQ(log.Count("https://example.org"), 1);
}

TEST(System, ClockAndCalendar) {
    LocalDateTime epoch = System::FromEpoch(0);
    EXPECT_EQ(epoch.year, 1970);
    EXPECT_EQ(epoch.month, 1);
    EXPECT_EQ(epoch.day, 1);
    EXPECT_EQ(epoch.dayOfWeek, 4);
    LocalDateTime leap = System::FromEpoch(951782400);  // 2000-02-29 00:00
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    System s;
    LocalDateTime now = s.Now();
    s.AdvanceClock(86400 * 3);
    LocalDateTime later = s.Now();
    EXPECT_NEAR(static_cast<double>(later.epochSeconds - now.epochSeconds), 86400.0 * 3,
                3700.0);  // DST aside
    EXPECT_EQ((now.dayOfWeek + 3) % 7, later.dayOfWeek);
    EXPECT_EQ(System::FromEpoch(now.epochSeconds).hour, now.hour);
}

// A fixed clock reads its start, then only what the frames and AdvanceClock added: whole seconds,
// so a countdown turns over on the same frame in every run.
TEST(System, AFixedClockMovesOnlyByItsTicks) {
    System s;
    const int64_t start = 1767607200;  // 2026-01-05 10:00:00
    s.FixClock(start);
    EXPECT_TRUE(s.clockFixed());
    EXPECT_EQ(s.Now().epochSeconds, start);
    for (int i = 0; i < 59; ++i) s.TickFixedClock(1.f / 60.f);
    EXPECT_EQ(s.Now().epochSeconds, start);
    s.TickFixedClock(1.f / 60.f);
    EXPECT_EQ(s.Now().epochSeconds, start + 1);
    s.TickFixedClock(-5);  // a bad frame time moves nothing back
    s.TickFixedClock(std::nan(""));
    EXPECT_EQ(s.Now().epochSeconds, start + 1);
    s.AdvanceClock(86400);
    LocalDateTime t = s.Now();
    EXPECT_EQ(t.epochSeconds, start + 86401);
    EXPECT_EQ(t.day, 6);
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.second, 1);
    System free;
    free.TickFixedClock(3600);  // without FixClock the device clock rules and ticks do nothing
    EXPECT_FALSE(free.clockFixed());
    EXPECT_NEAR(static_cast<double>(free.Now().epochSeconds),
                static_cast<double>(System().Now().epochSeconds), 5);
}

class AudioTest : public testsupport::WorldTest {
protected:
    AudioClipPtr Clip(float seconds) {
        auto c = std::make_shared<AudioClip>();
        c->length = seconds;
        return c;
    }
};

TEST_F(AudioTest, SourcesPlayPauseDelayAndMute) {
    auto* src = world().CreateNode("S")->AddComponent<AudioSource>();
    src->clip = Clip(1.f);
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    Step(30);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    Step(60);  // paused time does not count
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    Step(31);
    EXPECT_FALSE(src->isPlaying());

    src->PlayDelayed(0.5f);
    EXPECT_TRUE(src->isPlaying());
    const int before = audio().playCount();
    Step(29);
    EXPECT_EQ(audio().playCount(), before);
    Step(2);
    EXPECT_EQ(audio().playCount(), before + 1);
    src->mute = true;
    Step();
    src->loop = true;
    src->Play();
    Step(200);
    EXPECT_TRUE(src->isPlaying());
    src->node()->SetActive(false);  // a switched-off source falls silent
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, AFinishedVoiceNeverStopsSomeoneElsesSound) {
    auto* a = world().CreateNode("A")->AddComponent<AudioSource>();
    auto* b = world().CreateNode("B")->AddComponent<AudioSource>();
    a->clip = Clip(0.05f);
    b->clip = Clip(5.f);
    a->Play();
    Step(10);  // a's sound is over
    b->Play();
    a->Stop();
    EXPECT_TRUE(b->isPlaying());
    b->PlayOneShot(Clip(0.1f), 0.5f);
    b->Stop();
    EXPECT_FALSE(b->isPlaying());
}

}  // namespace

namespace {

TEST(Log, ListenersSeeEveryLevelAndMayLogOrLeaveFromTheirCallback) {
    std::vector<std::string> seen;
    int id = 0;
    id = eng::log::AddListener([&](eng::LogLevel level, const std::string& text) {
        seen.push_back(std::to_string(static_cast<int>(level)) + text);
        if (text == "leave") {
            eng::log::RemoveListener(id);  // no deadlock, no further lines
            eng::log::Debug("after {}", "leaving");
        }
    });
    eng::log::SetConsoleLevel(eng::LogLevel::Error);
    eng::log::Debug("d{}", 1);
    eng::log::Warning("w");
    eng::log::Info("leave");
    eng::log::Error("gone");
    eng::log::SetConsoleLevel(eng::LogLevel::Info);
    EXPECT_EQ(seen, (std::vector<std::string>{"0d1", "2w", "1leave"}));
}

}  // namespace
