// The file store: file format, first launch, corrupt and unreadable files, name spaces, migration
// from the engine store, deletes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "data/KivPlayerPrefs.h"
#include "data/KivUtility.h"
#include "support/TestWorld.h"

using testsupport::LogCapture;
using testsupport::TestWorld;

namespace {

// Compared byte for byte with decrypted text, so the order of the three members and the absence of
// spaces are part of the expected format.
const char* kEmptyRecord = R"({"AllIntDatas":{},"AllFloatDatas":{},"AllStringDatas":{}})";

// Spells the file name out instead of taking KivPlayerPrefs::_DatasSaveFile, so renaming the save
// file makes these tests fail. The path is built anew from the world passed in, so a test looks
// only into its own data folder.
std::filesystem::path SavePath(const TestWorld& w) {
    return w.dataDir() / "PlayerDatas.data";
}

// Reads the bytes on disk rather than asking the store, so it shows what was really written. No
// key is passed to Decrypt; a world whose settings name another key needs the form with two
// arguments, as in ScramblingKeyComesFromTheSettings.
std::string PlainOnDisk(TestWorld& w) {
    return KivPlayerPrefs::Decrypt(testsupport::ReadFile(SavePath(w)));
}

TEST(SaveStore, FirstLaunchWritesTheEmptyRecordAndReturnsTheDefault) {
    TestWorld w(TestWorld::OwnResources());
    // Has to come before the first store call: building the world leaves no file, and the GetInt
    // below creates it although it only reads.
    EXPECT_FALSE(std::filesystem::exists(SavePath(w)));
    EXPECT_EQ(KivPlayerPrefs::GetInt("Anything", 42), 42);
    ASSERT_TRUE(std::filesystem::exists(SavePath(w)));
    std::string raw = testsupport::ReadFile(SavePath(w));
    EXPECT_NE(raw, kEmptyRecord);  // scrambled on disk
    EXPECT_EQ(KivPlayerPrefs::Decrypt(raw), kEmptyRecord);
    // Scrambled text stays printable single-byte text.
    for (unsigned char c : raw) EXPECT_TRUE(c >= 32 && c < 128) << int(c);
}

// Pins the exact bytes of the file: entry order, float text, string escapes and scrambling all go
// into the golden file, so a change to one of them fails here.
TEST(SaveStore, GoldenFileOfAKnownSequenceOfSets) {
    TestWorld w(TestWorld::OwnResources());
    KivPlayerPrefs::SetInt("A", 5);
    KivPlayerPrefs::SetFloat("F", 150);
    // The float is widened to double before it is printed, so 0.1f appears in the file as
    // 0.10000000149011612 and not as 0.1.
    KivPlayerPrefs::SetFloat("G", 0.1f);
    KivPlayerPrefs::SetString("S", "h\xC3\xA9llo \"q\"\n");
    KivPlayerPrefs::SetInt("B", -7);
    KivPlayerPrefs::SetInt("A", 6);  // replacing keeps the entry's place
    KivPlayerPrefs::SetString("Z", "\xE4\xB8\xAD\xE6\x96\x87");
    // The nearest 32-bit value to 1e20 is slightly larger, which is why the file says
    // 1.0000000200408773E+20.
    KivPlayerPrefs::SetFloat("E", 1e20f);
    // Removes an entry from the middle of the sequence; the int member must end up holding A
    // alone, with the value 6 of its second set.
    KivPlayerPrefs::DeleteKey("B");
    const std::string golden = testsupport::ReadFile(std::filesystem::path(TWISTY_SOURCE_DIR) /
                                                     "tests/data/golden/PlayerDatas.data");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(testsupport::ReadFile(SavePath(w)), golden);
    // Checks the golden file itself in readable form. When the byte comparison above fails but
    // this passes, the golden file is intact and the store's output has changed.
    EXPECT_EQ(
        KivPlayerPrefs::Decrypt(golden),
        R"({"AllIntDatas":{"A":6},"AllFloatDatas":{"F":150.0,"G":0.10000000149011612,"E":1.0000000200408773E+20},)"
        R"("AllStringDatas":{"S":"h\u00e9llo \"q\"\n","Z":"\u4e2d\u6587"}})");
}

TEST(SaveStore, ScramblingKeyComesFromTheSettings) {
    const std::string golden = testsupport::ReadFile(std::filesystem::path(TWISTY_SOURCE_DIR) /
                                                     "tests/data/golden/PlayerDatas.data");
    const std::string plain = KivPlayerPrefs::Decrypt(golden);
    {
        // The shipped settings hold the build's key: the same bytes as without settings.
        TestWorld w(TWISTY_RESOURCES_DIR);
        EXPECT_EQ(KivPlayerPrefs::Instance()._SecretKey(), KivPlayerPrefs::kBuildSecretKey);
    }
    {
        TestWorld w(TestWorld::OwnResources());
        // Added before the first store call, so that the key is there when the store needs it to
        // write the file.
        w.AddResource("GlobalSettingData.json", R"({"SaveFileKey": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,127]})");
        KivPlayerPrefs::SetInt("A", 1);
        KivPlayerPrefs::Key key{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 127};
        std::string raw = testsupport::ReadFile(SavePath(w));
        // Decrypting with the key spelled out shows that the file was scrambled with the settings'
        // numbers and not with the built-in key.
        EXPECT_EQ(KivPlayerPrefs::Decrypt(raw, key),
                  R"({"AllIntDatas":{"A":1},"AllFloatDatas":{},"AllStringDatas":{}})");
        // After the restart the value has to come from the file, so the read path must use the
        // settings' key as well.
        w.Restart();
        EXPECT_EQ(KivPlayerPrefs::GetInt("A"), 1);
    }
    // One list is too short, the other two have the right length but a last number out of range.
    // The case above accepts 127, so 128 is the first value too large.
    for (const char* bad : {R"([1,2,3])", R"([1,2,3,4,5,6,7,8,9,10,11,12,13,14,128])",
                            R"([1,2,3,4,5,6,7,8,9,10,11,12,13,14,-1])"}) {
        SCOPED_TRACE(bad);
        TestWorld w(TestWorld::OwnResources());
        w.AddResource("GlobalSettingData.json", std::string(R"({"SaveFileKey": )") + bad + "}");
        // Must exist before Instance() is called, or the message about the key would be missed.
        LogCapture log;
        EXPECT_EQ(KivPlayerPrefs::Instance()._SecretKey(), KivPlayerPrefs::kBuildSecretKey);
        EXPECT_EQ(log.Count("SaveFileKey of the settings must be 15 numbers"), 1);
        EXPECT_EQ(log.Count("128"), 0);  // the value is not logged
    }
    EXPECT_FALSE(plain.empty());
}

TEST(SaveStore, ValuesSurviveARestart) {
    TestWorld w(TestWorld::OwnResources());
    KivPlayerPrefs::SetInt("Level", 12);
    KivPlayerPrefs::SetFloat("Gold", 0.1f);
    // The largest and the smallest positive float are the ends of the range; their text in the
    // file needs enough digits to give back exactly the same value.
    KivPlayerPrefs::SetFloat("Big", std::numeric_limits<float>::max());
    KivPlayerPrefs::SetFloat("Tiny", std::numeric_limits<float>::denorm_min());
    KivPlayerPrefs::SetString("Name", "\xF0\x9F\x8E\xB2 d\xC3\xA9 \\ \"x\"\t");
    // Without the restart the getters could answer from memory and the file would not be tested.
    w.Restart();
    EXPECT_EQ(KivPlayerPrefs::GetInt("Level"), 12);
    EXPECT_EQ(KivPlayerPrefs::GetFloat("Gold"), 0.1f);  // the same 32-bit value
    EXPECT_EQ(KivPlayerPrefs::GetFloat("Big"), std::numeric_limits<float>::max());
    EXPECT_EQ(KivPlayerPrefs::GetFloat("Tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(KivPlayerPrefs::GetString("Name"), "\xF0\x9F\x8E\xB2 d\xC3\xA9 \\ \"x\"\t");
}

// JSON has no number for NaN or infinity, so these values need a form of their own that the loader
// takes back. The ordinary entry beside them shows that the rest of the record survives.
TEST(SaveStore, NonFiniteFloatsDoNotCorruptTheFile) {
    TestWorld w(TestWorld::OwnResources());
    KivPlayerPrefs::SetFloat("N", std::numeric_limits<float>::quiet_NaN());
    KivPlayerPrefs::SetFloat("I", -std::numeric_limits<float>::infinity());
    KivPlayerPrefs::SetInt("Kept", 3);
    // Capturing starts before the restart, so a damage message logged while the file is loaded
    // again would be counted.
    LogCapture log;
    w.Restart();
    EXPECT_EQ(KivPlayerPrefs::GetInt("Kept"), 3);
    // NaN is not equal even to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(KivPlayerPrefs::GetFloat("N")));
    EXPECT_EQ(KivPlayerPrefs::GetFloat("I"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(log.CountExact("KivPlayerPrefs -> the local file is damaged; the save is lost"), 0);
}

TEST(SaveStore, CorruptFileIsReportedOnceAndReplacedByTheEmptyRecord) {
    // The ways a file can be damaged: unscrambled text, raw bytes, no bytes, valid JSON that is no
    // object, a member that is an array instead of an object, and a cut-off record. The second
    // string gives its length because it holds a zero byte that would otherwise end it.
    const std::string cases[] = {
        "not scrambled json at all",
        std::string("\xFF\xFE\x00\x01", 4),
        "",
        KivPlayerPrefs::Encrypt("[1,2,3]"),
        KivPlayerPrefs::Encrypt(R"({"AllStringDatas":[]})"),
        KivPlayerPrefs::Encrypt(R"({"AllIntDatas":{"A":1})"),  // cut short
    };
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        TestWorld w(TestWorld::OwnResources());
        // Put into the engine store before the first read, to show that a lost file does not take
        // the engine's values with it.
        w.prefs().SetInt("EngineOnly", 9);
        testsupport::WriteFile(SavePath(w), bytes);
        LogCapture log;
        EXPECT_EQ(KivPlayerPrefs::GetInt("A", 7), 7);
        EXPECT_EQ(KivPlayerPrefs::GetString("S", "d"), "d");
        EXPECT_EQ(KivPlayerPrefs::GetInt("EngineOnly", 0), 9);  // the engine store's value
        // Three reads have run by now, but only the first one finds the damage; the count must not
        // grow with later reads.
        EXPECT_EQ(log.CountExact("KivPlayerPrefs -> the local file is damaged; the save is lost"), 1);
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
        // The replaced file is not quite empty: reading EngineOnly copied it over from the engine
        // store and saved it. The defaults 7 and "d" were handed out without being stored.
        EXPECT_EQ(PlainOnDisk(w),
                  R"({"AllIntDatas":{"EngineOnly":9},"AllFloatDatas":{},"AllStringDatas":{}})");
    }
}

TEST(SaveStore, LenientRecordsThatStillParse) {
    // The expected a is what GetInt("A", -1) returns, so -1 means that A is absent or was dropped;
    // an empty s means the same for S. The lowest int is written as -2147483647 - 1 because
    // 2147483648 does not fit an int before the minus is applied.
    struct Case {
        const char* plain;
        int a;
        const char* s;
    } cases[] = {
        {R"({"AllStringDatas":{"S":"x"},"AllIntDatas":{"A":1}})", 1, "x"},  // member order
        {R"({"AllIntDatas":null,"AllStringDatas":{"S":"y"}})", -1, "y"},    // null member: empty
        {R"({"AllIntDatas":{"A":4.0}})", 4, ""},                            // whole float as int
        {R"({"Other":1,"AllIntDatas":{"A":2}})", 2, ""},                    // unknown member
        // One entry of the wrong type is dropped alone, a number beyond an int saturates: the rest of
        // the record is kept (it used to be lost whole).
        {R"({"AllIntDatas":{"A":"five","B":1},"AllStringDatas":{"S":"z"}})", -1, "z"},
        {R"({"AllIntDatas":{"A":1.5},"AllStringDatas":{"S":"w","T":3}})", -1, "w"},
        {R"({"AllIntDatas":{"A":5000000000},"AllStringDatas":{"S":"v"}})", 2147483647, "v"},
        {R"({"AllIntDatas":{"A":-5000000000}})", -2147483647 - 1, ""},
        {R"({"AllIntDatas":{"A":true},"AllFloatDatas":{"F":"x"},"AllStringDatas":{"S":null}})", -1, ""},
        {R"({})", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        TestWorld w(TestWorld::OwnResources());
        // The file must be in place before the first store call, which loads it; a new world for
        // each case keeps the earlier record out.
        testsupport::WriteFile(SavePath(w), KivPlayerPrefs::Encrypt(c.plain));
        LogCapture log;
        EXPECT_EQ(KivPlayerPrefs::GetInt("A", -1), c.a);
        EXPECT_EQ(KivPlayerPrefs::GetString("S"), c.s);
        // Separates these records from damaged ones: a null or missing member counts as empty,
        // while an array in its place, as in the corrupt cases, loses the whole save.
        EXPECT_EQ(log.CountExact("KivPlayerPrefs -> the local file is damaged; the save is lost"), 0);
    }
}

TEST(SaveStore, UnreadableFileIsLeftInPlaceAndTheGameRunsOnAnEmptyStore) {
    TestWorld w(TestWorld::OwnResources());
    // A folder where the file should be: it exists but cannot be read as a file.
    std::filesystem::create_directories(SavePath(w));
    // Gives the folder some content whose survival can be checked at the end, after the store has
    // loaded and taken a change.
    testsupport::WriteFile(SavePath(w) / "keep", "player progress");
    LogCapture log;
    EXPECT_EQ(KivPlayerPrefs::GetInt("A", 3), 3);
    KivPlayerPrefs::SetInt("A", 5);
    EXPECT_EQ(KivPlayerPrefs::GetInt("A", 3), 5);  // kept in memory for this run
    // With writes suspended the 5 lives only in memory, and nothing is put in place of what could
    // not be read.
    EXPECT_TRUE(KivPlayerPrefs::Instance().writesSuspended());
    // Unreadable is kept apart from damaged: a damaged file is replaced by a fresh record, an
    // unreadable one may still hold progress and must stay.
    EXPECT_EQ(log.CountExact("KivPlayerPrefs -> the local file is damaged; the save is lost"), 0);
    EXPECT_EQ(log.Count("cannot read PlayerDatas.data"), 1);
    EXPECT_EQ(testsupport::ReadFile(SavePath(w) / "keep"), "player progress");
}

// A named pipe in the file's place would block a plain open for ever; like a folder it is a file
// that cannot be read, left alone for the whole run.
TEST(SaveStore, APipeInPlaceOfTheFileNeitherBlocksNorIsReplaced) {
    TestWorld w(TestWorld::OwnResources());
    // Nothing has the pipe open for writing, so an ordinary open for reading would wait and the
    // test would hang instead of failing.
    ASSERT_EQ(::mkfifo(SavePath(w).c_str(), 0644), 0);
    LogCapture log;
    EXPECT_EQ(KivPlayerPrefs::GetInt("A", 3), 3);
    KivPlayerPrefs::SetInt("A", 5);
    EXPECT_TRUE(KivPlayerPrefs::Instance().writesSuspended());
    EXPECT_EQ(log.Count("cannot read PlayerDatas.data (not a regular file)"), 1);
    // Checked after SetInt, since a write that moves a new file into place would have replaced the
    // pipe.
    EXPECT_TRUE(std::filesystem::is_fifo(SavePath(w)));
}

// An unwritable folder fails every change the same way: one message for it, not one per change.
TEST(SaveStore, AFailingWriteIsReportedOnceUntilAWriteSucceeds) {
    TestWorld w(TestWorld::OwnResources());
    // This write succeeds and gets the store loaded, so the errors below come from writing and not
    // from the first load.
    KivPlayerPrefs::SetInt("A", 1);
    // The folder becomes a plain file: no temp file can be made in it any more.
    std::filesystem::remove_all(w.dataDir());
    testsupport::WriteFile(w.dataDir(), "not a folder");
    LogCapture log;
    // Five failing changes in a row must give a single error.
    for (int i = 0; i < 5; ++i) KivPlayerPrefs::SetInt("A", i);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_EQ(log.Count("writing PlayerDatas.data failed (cannot make a temp file"), 1);
    std::filesystem::remove(w.dataDir());
    std::filesystem::create_directories(w.dataDir());
    KivPlayerPrefs::SetInt("A", 7);  // works again, and a later failure is reported again
    // Decodes the file on disk, because GetInt would return 7 from memory even if the write had
    // failed. Find gives a pointer to the value, and [0] reads it.
    EXPECT_EQ(KivPlayerPrefs::DecodeFile(testsupport::ReadFile(SavePath(w)))->AllIntDatas.Find("A")[0], 7);
    // Still the one error from before: the write that worked added none.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

TEST(SaveStore, TypedNameSpacesAreSeparate) {
    TestWorld w(TestWorld::OwnResources());
    KivPlayerPrefs::SetInt("A", 5);
    // A holds only an int at this point. The other getters neither convert it nor see it, they
    // return their defaults.
    EXPECT_EQ(KivPlayerPrefs::GetString("A", "x"), "x");
    EXPECT_EQ(KivPlayerPrefs::GetFloat("A", 2.5f), 2.5f);
    // HasKey is not tied to one type: an entry of one kind is enough.
    EXPECT_TRUE(KivPlayerPrefs::HasKey("A"));
    KivPlayerPrefs::SetString("A", "text");
    KivPlayerPrefs::SetFloat("A", 1.5f);
    EXPECT_EQ(KivPlayerPrefs::GetInt("A"), 5);
    EXPECT_EQ(KivPlayerPrefs::GetString("A"), "text");
    EXPECT_EQ(KivPlayerPrefs::GetFloat("A"), 1.5f);
    KivPlayerPrefs::DeleteKey("A");  // all three go
    EXPECT_FALSE(KivPlayerPrefs::HasKey("A"));
    EXPECT_EQ(KivPlayerPrefs::GetInt("A", 7), 7);
    EXPECT_EQ(KivPlayerPrefs::GetString("A", "gone"), "gone");
}

// A getter that misses in the file store looks in the engine store and keeps what it finds there,
// so old values move over one by one as they are read.
TEST(SaveStore, EngineStoreKeyMigratesOnFirstRead) {
    TestWorld w(TestWorld::OwnResources());
    w.prefs().SetInt("OldInt", 11);
    w.prefs().SetFloat("OldFloat", 2.25f);
    w.prefs().SetString("OldStr", "kept");
    // HasKey looks at the file store only and moves nothing, so it says no until a getter has
    // brought the value over.
    EXPECT_FALSE(KivPlayerPrefs::HasKey("OldInt"));
    EXPECT_EQ(KivPlayerPrefs::GetInt("OldInt", 9), 11);
    EXPECT_TRUE(KivPlayerPrefs::HasKey("OldInt"));
    EXPECT_EQ(KivPlayerPrefs::GetFloat("OldFloat", 9), 2.25f);
    EXPECT_EQ(KivPlayerPrefs::GetString("OldStr", "no"), "kept");
    EXPECT_TRUE(w.prefs().HasKey("OldInt"));  // the engine keeps its copy
    // From now on the file holds it, even after the engine store changes.
    w.prefs().SetInt("OldInt", 99);
    w.Restart();
    // The engine store says 99 by now, but the file's 11 wins: the engine store is asked only when
    // the file has no entry.
    EXPECT_EQ(KivPlayerPrefs::GetInt("OldInt", 0), 11);
    // A missing key stores nothing.
    EXPECT_EQ(KivPlayerPrefs::GetInt("Nowhere", 4), 4);
    EXPECT_FALSE(KivPlayerPrefs::HasKey("Nowhere"));
}

TEST(SaveStore, DeleteKeyAndDeleteAllAlsoClearTheEngineStore) {
    TestWorld w(TestWorld::OwnResources());
    KivPlayerPrefs::SetInt("Mine", 1);
    // Both stores now hold the key. If DeleteKey left the engine's copy, the next GetInt would
    // migrate it and the deleted key would be back.
    w.prefs().SetInt("Mine", 2);
    w.prefs().SetInt("SkinSaveKey_3", 4);  // written by features directly
    w.prefs().SetString("DailyRewardTime", "2024-01-01 00:00:00");
    KivPlayerPrefs::DeleteKey("Mine");
    EXPECT_FALSE(w.prefs().HasKey("Mine"));
    // DeleteKey touches only the key it is given.
    EXPECT_TRUE(w.prefs().HasKey("SkinSaveKey_3"));
    KivPlayerPrefs::SetInt("Other", 1);
    KivPlayerPrefs::DeleteAll();
    // This key was never read through the file store, so DeleteAll has to clear the engine store
    // as a whole and not just the keys it knows.
    EXPECT_FALSE(w.prefs().HasKey("SkinSaveKey_3"));
    EXPECT_FALSE(w.prefs().HasKey("DailyRewardTime"));
    EXPECT_FALSE(KivPlayerPrefs::HasKey("Other"));
    EXPECT_EQ(PlainOnDisk(w), kEmptyRecord);
    w.Restart();
    // The restart shows that the engine store's deletion lasts and was not only made in memory.
    EXPECT_FALSE(w.prefs().HasKey("SkinSaveKey_3"));
}

TEST(SaveStore, ClearSavedRecordDeletesTopLevelFilesOfTheFourKinds) {
    TestWorld w(TestWorld::OwnResources());
    KivPlayerPrefs::SetInt("A", 1);
    // The last two names must survive: one has another extension, the other a matching one but in
    // a subfolder.
    for (const char* f : {"a.rec", "b.rec", "c.gif", "d.set", "e.png", "keep.txt", "sub/f.png"})
        testsupport::WriteFile(w.dataDir() / f, "x");
    LogCapture log;
    KivUtility::ClearSavedRecord();
    EXPECT_FALSE(KivPlayerPrefs::HasKey("A"));
    for (const char* gone : {"a.rec", "b.rec", "c.gif", "d.set", "e.png"})
        EXPECT_FALSE(std::filesystem::exists(w.dataDir() / gone)) << gone;
    EXPECT_TRUE(std::filesystem::exists(w.dataDir() / "keep.txt"));
    EXPECT_TRUE(std::filesystem::exists(w.dataDir() / "sub/f.png"));
    // The save file is not of the four kinds, so it stays, although its entries are gone.
    EXPECT_TRUE(std::filesystem::exists(SavePath(w)));
    // One line is logged for each pattern with the number of files found; sub/f.png must not raise
    // the png count to 2.
    EXPECT_EQ(log.CountExact("File [*.rec] count 2"), 1);
    EXPECT_EQ(log.CountExact("File [*.gif] count 1"), 1);
    EXPECT_EQ(log.CountExact("File [*.set] count 1"), 1);
    EXPECT_EQ(log.CountExact("File [*.png] count 1"), 1);
}

TEST(SaveFormat, FloatTexts) {
    // A value without a fraction gets ".0", and negative zero keeps its sign. The exponent form
    // starts at 1E+15 and below 0.0001, with at least two exponent digits and no ".0" added:
    // 0.0001 stays plain, while 0.00001 becomes 1E-05.
    struct Case {
        double v;
        const char* text;
    } cases[] = {
        {150, "150.0"},        {0, "0.0"},        {-0.0, "-0.0"},
        {1.5, "1.5"},          {-2, "-2.0"},      {0.0001, "0.0001"},
        {0.00001, "1E-05"},    {1e15, "1E+15"},   {123456789012345, "123456789012345.0"},
        {1.25e-7, "1.25E-07"}, {1e300, "1E+300"}, {static_cast<double>(0.1f), "0.10000000149011612"},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayerSaveData::FormatFloat(c.v), c.text) << c.v;
}

TEST(SaveFormat, ScramblingIsItsOwnInverseAlsoForOtherText) {
    // The saved record itself is plain ASCII because the JSON escapes the rest, so multi-byte text
    // and the empty string are tested here directly.
    const std::string texts[] = {"", "{\"a\":1}", "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x8E\xB2 mixed"};
    for (const auto& t : texts) EXPECT_EQ(KivPlayerPrefs::Decrypt(KivPlayerPrefs::Encrypt(t)), t);
}

}  // namespace
