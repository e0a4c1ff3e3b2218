#pragma once
// The persistent data folder and the engine's key/value preference store.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

struct ReadResult {
    enum class Status { Ok, NotFound, Error } status = Status::NotFound;
    std::string text;
    std::string error;  // for Error: why (errno text)
    bool ok() const { return status == Status::Ok; }
};

// Files under one folder, by name (subfolders allowed, never outside the folder): a name follows the
// rules of Resources::IsSafePath; an unsafe one is refused (Read gives Error, Write/Delete false).
class Storage {
public:
    explicit Storage(std::filesystem::path root);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
    const std::filesystem::path& root() const { return root_; }
    // Anything but a regular file (a folder, a pipe, a device) is an Error, and is never waited on.
    ReadResult Read(const std::string& name) const;
    // Whole-file write: temp file, flush, fsync, rename. The previous file stays whole on failure.
    // A failure is not logged here (the caller knows what the file is for): see lastError().
    bool Write(const std::string& name, const std::string& text);
    // Appends text to the end of the file (created when absent); for logs such as analytics lines.
    bool Append(const std::string& name, const std::string& text);
    // Why the last failed Write or Append failed.
    const std::string& lastError() const { return lastError_; }

    // Takes the folder for this process: an exclusive lock on kLockFile held until the storage goes
    // away, so that a second copy of the game cannot write over the first one's progress. Once held,
    // temp files that an interrupted write of an earlier run left behind are removed. InUse when
    // another process holds the lock. Whatever is in the lock file's place is locked (opened read
    // only when it cannot be written); Failed only when nothing there can be opened or locked.
    enum class Claim { Held, InUse, Failed };
    Claim ClaimFolder(std::string* why = nullptr);
    static constexpr const char* kLockFile = ".twisty.lock";
    // Removes the temp files of unfinished writes; the number removed.
    int RemoveStaleTemps();
    bool Exists(const std::string& name) const;
    bool Delete(const std::string& name);
    // Names (relative to the folder, '/' between folders) of regular files matching a pattern with *
    // and ? (neither matches '/'), sorted. Temp files of unfinished writes are never listed.
    std::vector<std::string> List(const std::string& pattern) const;
    std::filesystem::path PathOf(const std::string& name) const;  // empty when the name is unsafe
    static bool IsSafeName(const std::string& name);
    // Called after every successful Write, Append and Delete (the web build syncs the folder then).
    std::function<void()> onChange;

private:
    std::filesystem::path root_;
    std::string lastError_;
    int lockFd_ = -1;
};

// Writes a whole file at any path (a screenshot, a dump): every write, the flush and the close are
// checked, so a full disk or a device that takes nothing fails with the reason in `why`. A cut
// regular file is removed.
bool WriteWholeFile(const std::filesystem::path& path, const std::string& bytes, std::string& why);

// The engine preference store: typed values by key, kept in one JSON file in the data folder
// ("prefs.json"), written at the end of a frame after a change and on Flush(). A getter of another
// type than the stored one gives the default. A corrupt file is logged and the store starts empty
// (and is replaced at the next write). A file that exists but cannot be read (no permission, not a
// regular file) is left in place: the store starts empty and is not written for the rest of the run,
// as the save file does. Without a storage it keeps values in memory only.
class Prefs {
public:
    // The game's rule for stored numbers by key (their ranges): applied to every value read and
    // written, so the store never hands out or keeps a number outside its range. Process-wide.
    struct ValueRule {
        std::function<int(const std::string& key, long long value)> intRule;
        std::function<float(const std::string& key, double value)> floatRule;
    };
    static void SetValueRule(ValueRule rule);

    explicit Prefs(Storage* storage, std::string fileName = "prefs.json");
    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    void SetString(const std::string& key, const std::string& v);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    void Flush();  // writes the file when something changed (and retries a failed write)
    // A write is due: something changed and no write has failed since (the end of the frame then
    // waits for the next change or an explicit Flush, rather than failing every frame).
    bool dirty() const { return dirty_ && !writeFailed_ && !writesSuspended_; }
    void Reload();  // drops unsaved changes and reads the file again
    // True when the file could not be read this run and is being left alone.
    bool writesSuspended() const { return writesSuspended_; }

private:
    using Value = std::variant<int, float, std::string>;
    Storage* storage_;
    std::string file_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool writeFailed_ = false;  // no retry at the end of a frame until the next change
    bool failLogged_ = false;   // a failure is logged once until a write succeeds again
    bool writesSuspended_ = false;
    bool warnedSuspended_ = false;
    void Load();
    void Changed();
    static ValueRule& Rule();
    static int RuleInt(const std::string& key, long long v);
    static float RuleFloat(const std::string& key, double v);
};

}  // namespace eng
