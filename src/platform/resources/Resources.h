#pragma once
// Resources by path without extension, relative to the resources folder: "Sounds/rotate_audio",
// "_GLD/skinConfig", "skin_001_002". A path with "..", a backslash, a drive or a leading "/" is
// refused; a missing resource is nullptr / nullopt, logged once as a warning, never a crash. A file
// that is there but cannot be used (unreadable, not a PNG, bad JSON) is logged once per path too.
// Loaded resources are cached by path; textures, materials and clips are shared.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/Audio.h"
#include "platform/render/Render.h"

namespace eng {

class Resources {
public:
    explicit Resources(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // True when `path` is a safe relative resource path: not empty, no "..", "." or empty segment,
    // no leading "/", no backslash, no ':' (drives, URLs), no control characters.
    static bool IsSafePath(const std::string& path);
    // The file for a path, trying the extensions in order ("" = as given; a path that already ends
    // in one of them is tried as is first); nullopt when unsafe or absent. Only regular files.
    std::optional<std::filesystem::path> Locate(const std::string& path,
                                                std::initializer_list<const char*> exts) const;

    // .txt, .csv, .json, .bytes, or no extension
    std::optional<std::string> LoadText(const std::string& path);
    // .png
    TexturePtr LoadTexture(const std::string& path);
    // A texture as a sprite; a sidecar "<path>.sprite.json" may give {"border": [l, b, r, t]}.
    SpritePtr LoadSprite(const std::string& path);
    // .wav, .ogg
    AudioClipPtr LoadAudioClip(const std::string& path);
    // .mat.json: {"texture": "...", "color": [r, g, b, a] or "#rrggbbaa", "smoothness": s, "unlit": false}
    MaterialPtr LoadMaterial(const std::string& path);
    // .json parsed (ordered), cached and shared; nullptr when missing or not valid JSON (logged once).
    std::shared_ptr<const nlohmann::ordered_json> LoadJson(const std::string& path);
    // Whole file bytes, not cached (for tools and tests).
    std::optional<std::string> LoadBytes(const std::string& path, std::initializer_list<const char*> exts);
    // Seconds of sound in a WAV (from its header) or an Ogg Vorbis file (last page's granule); 0 when
    // unknown. Never reads outside the bytes.
    static float AudioLength(const std::string& bytes);
    // Decodes PNG bytes (for tools and tests).
    static TexturePtr DecodePng(const std::string& bytes, const std::string& name);
    void ClearCache();

    // Files still coming after the start (the browser fetches the art the first screen does not
    // need after it shows): while they come, a texture whose file is missing is a grey 1x1
    // placeholder, kept in the cache, and FilesArrived fills each one in place from its file
    // (version bumped, so everything that shows it is drawn again).
    void SetFilesComing(bool coming) { filesComing_ = coming; }
    bool filesComing() const { return filesComing_; }
    void FilesArrived();

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, TexturePtr> textures_;
    std::unordered_map<std::string, SpritePtr> sprites_;
    std::unordered_map<std::string, AudioClipPtr> clips_;
    std::unordered_map<std::string, MaterialPtr> materials_;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::ordered_json>> json_;
    std::unordered_map<std::string, bool> warned_;
    // Resources whose file is there but unusable (kind and path): reported once, not read again.
    std::unordered_set<std::string> broken_;
    bool filesComing_ = false;
    std::unordered_map<std::string, TexturePtr> placeholders_;
    void WarnMissing(const std::string& path);
    bool IsBroken(const char* kind, const std::string& path) const;
    // True the first time for this kind and path (the caller then logs why).
    bool MarkBroken(const char* kind, const std::string& path);
};

}  // namespace eng
