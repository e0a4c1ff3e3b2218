/*
 * Maps resource paths to files under the root, decodes them and keeps the results in one cache per
 * kind. A load tries its cache first, then reads through LoadBytes, where Locate vets the path and
 * picks the file. Texture, material and JSON loads also remember content they could not use and
 * return null for it without another read, while an absent file is looked for again at each call.
 * A texture may start as a placeholder that FilesArrived overwrites in place, so sprites and
 * materials already holding it change with it.
 */
#include "platform/resources/Resources.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

bool ReadFile(const fs::path& p, std::string& out) {
    // Binary mode keeps the bytes exact; text mode on Windows would translate line ends and damage
    // images and sound.
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    // An empty file counts as read: copying nothing sets the fail flag on `ss`, not on `in`.
    return !in.bad();
}

bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    // An empty suffix never matches, so in Locate the "" extension takes effect only in the second
    // loop.
    return n > 0 && s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// The caller must make sure that four bytes exist at `at`. The uint8_t casts stop a signed char
// from spreading its sign bit: 44 AC 00 00 (hex) gives 68 + 172 * 256 = 44100.
uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

// Needs three or more numbers, with alpha 1 when there is no fourth. Elements past the fourth are
// ignored but must still be numbers, and a refused array leaves `out` as it was.
bool ReadColor(const nlohmann::ordered_json& v, Color& out) {
    if (v.is_array() && v.size() >= 3) {
        for (auto& x : v)
            if (!x.is_number()) return false;
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
               v.size() > 3 ? v[3].get<float>() : 1.f};
        return true;
    }
    return v.is_string() && Color::FromHexText(v.get<std::string>(), out);
}

}  // namespace

Resources::Resources(fs::path root) : root_(std::move(root)) {}

bool Resources::IsSafePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    for (unsigned char c : path)
        if (c == '\\' || c == ':' || c < 0x20 || c == 0x7f) return false;
    size_t start = 0;
    // `<=` gives a trailing slash its own empty last segment: for "a/" the second pass starts at
    // 2, the size, and refuses the path. For "a" the start moves to 2, past the size of 1, and the
    // loop ends.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        std::string_view seg(path.data() + start, slash - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        start = slash + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Locate(const std::string& path,
                                          std::initializer_list<const char*> exts) const {
    if (!IsSafePath(path)) return std::nullopt;
    // With an error code, is_regular_file returns false on a file system error instead of
    // throwing.
    std::error_code ec;
    auto tryOne = [&](const std::string& name) -> std::optional<fs::path> {
        fs::path p = root_ / name;
        if (fs::is_regular_file(p, ec)) return p;
        return std::nullopt;
    };
    // With {".png"}, "a.png" is tried as a.png and then as a.png.png, while "a" is tried only as
    // a.png.
    for (const char* e : exts)
        if (EndsWith(path, e))
            if (auto p = tryOne(path)) return p;
    for (const char* e : exts)
        if (auto p = tryOne(path + e)) return p;
    return std::nullopt;
}

void Resources::WarnMissing(const std::string& path) {
    if (warned_[path]) return;
    warned_[path] = true;
    if (!IsSafePath(path))
        log::Warning("Resources -> refused unsafe resource path \"{}\"", path);
    else
        log::Warning("Resources -> missing resource \"{}\"", path);
}

bool Resources::IsBroken(const char* kind, const std::string& path) const {
    // The kind is part of the key, so a path that failed as a texture can still load as JSON.
    return broken_.count(std::string(kind) + '\n' + path) > 0;
}

bool Resources::MarkBroken(const char* kind, const std::string& path) {
    return broken_.insert(std::string(kind) + '\n' + path).second;
}

std::optional<std::string> Resources::LoadBytes(const std::string& path,
                                                std::initializer_list<const char*> exts) {
    auto file = Locate(path, exts);
    if (!file) {
        WarnMissing(path);
        return std::nullopt;
    }
    std::string bytes;
    if (!ReadFile(*file, bytes)) {
        // This mark only keeps the log to one line; the next call tries the file again.
        if (MarkBroken("read", path)) log::Error("Resources -> cannot read \"{}\"", file->string());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return LoadBytes(path, {".txt", ".csv", ".json", ".bytes", ""});
}

TexturePtr Resources::LoadTexture(const std::string& path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    if (IsBroken("texture", path)) return nullptr;
    // Checked before LoadBytes so that a file still on its way logs no warning. An unsafe path
    // skips this branch and is refused and logged below.
    if (filesComing_ && IsSafePath(path) && !Locate(path, {".png"})) {
        auto t = std::make_shared<Texture>();
        t->name = path;
        t->width = t->height = 1;
        t->rgba = {150, 150, 150, 255};
        textures_[path] = placeholders_[path] = t;
        return t;
    }
    auto bytes = LoadBytes(path, {".png"});
    if (!bytes) return nullptr;
    TexturePtr t = DecodePng(*bytes, path);  // logs why it fails
    if (t)
        textures_[path] = t;
    else
        MarkBroken("texture", path);
    return t;
}

void Resources::FilesArrived() {
    filesComing_ = false;
    for (auto& [path, t] : placeholders_) {
        auto bytes = LoadBytes(path, {".png"});
        TexturePtr loaded = bytes ? DecodePng(*bytes, path) : nullptr;
        if (!loaded) {
            textures_.erase(path);  // still missing or unusable (logged): later loads say so again
            continue;
        }
        // The move replaces the whole struct, version and handle included, so both are taken from
        // the placeholder first. A placeholder still at version 1 becomes 2, whatever version the
        // decoded texture carries.
        const unsigned version = t->version + 1;
        const uint64_t gpu = t->gpu;  // the renderer's copy is made again for the new version
        *t = std::move(*loaded);
        t->gpu = gpu;
        t->version = version;
    }
    placeholders_.clear();
}

SpritePtr Resources::LoadSprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    TexturePtr tex = LoadTexture(path);
    if (!tex) return nullptr;
    auto sp = std::make_shared<Sprite>();
    sp->name = path;
    sp->texture = tex;
    // The sidecar is optional, so Locate is called directly: LoadBytes would warn for each sprite
    // without one. A bad sidecar costs only a warning and the sprite keeps its default border and
    // scale.
    if (auto side = Locate(path + ".sprite.json", {""})) {
        std::string text;
        // With exceptions off, a parse error yields a discarded value, which is not an object and
        // so ends in the warning below.
        auto j = ReadFile(*side, text) ? nlohmann::ordered_json::parse(text, nullptr, false)
                                       : nlohmann::ordered_json();
        if (!j.is_object()) {
            log::Warning("Resources -> bad sprite sidecar \"{}.sprite.json\"", path);
        } else {
            if (auto b = j.find("border"); b != j.end() && b->is_array() && b->size() == 4) {
                for (int i = 0; i < 4; ++i)
                    if ((*b)[i].is_number()) sp->border[i] = (*b)[i].get<float>();
            }
            if (auto p = j.find("pixelsPerUnit"); p != j.end() && p->is_number() && p->get<float>() > 0)
                sp->pixelsPerUnit = p->get<float>();
        }
    }
    sprites_[path] = sp;
    return sp;
}

float Resources::AudioLength(const std::string& b) {
    if (b.size() >= 12 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0) {
        uint32_t byteRate = 0;
        size_t at = 12;
        // Walks the chunks, each a 4-byte id, a 4-byte size and a body. The format chunk has to
        // come before the data chunk, since the byte rate is needed there: 176400 data bytes at
        // 88200 bytes per second last 2 seconds.
        while (at + 8 <= b.size()) {
            const std::string id = b.substr(at, 4);
            const uint32_t size = Le32(b, at + 4);
            const size_t body = at + 8;
            if (id == "fmt " && body + 16 <= b.size()) byteRate = Le32(b, body + 8);
            if (id == "data") {
                if (byteRate == 0) return 0;
                // Cannot wrap, because the loop condition keeps `body` within the size.
                const size_t have = b.size() - body;  // a truncated file plays what it has
                return static_cast<float>(std::min<size_t>(size, have)) / byteRate;
            }
            // Chunk bodies are padded to an even length, so one of 5 bytes takes 6.
            const size_t next = body + size + (size & 1);
            // Where size_t has 32 bits a huge size can wrap the sum; without this check the walk
            // could go backwards and never end.
            if (next <= at) break;
            at = next;
        }
        return 0;
    }
    if (b.size() >= 4 && b.compare(0, 4, "OggS") == 0) {
        // The identification header follows the first page's segment table: "\x01vorbis", version, channels,
        // rate.
        uint32_t rate = 0;
        // The marker takes 7 bytes, the version 4 and the channel count 1, which puts the rate at
        // offset 12.
        size_t vh = b.find("\x01vorbis", 0);
        if (vh != std::string::npos && vh + 16 <= b.size()) rate = Le32(b, vh + 12);
        if (rate == 0) return 0;
        size_t last = b.rfind("OggS");
        if (last == std::string::npos || last + 14 > b.size()) return 0;
        uint64_t granule = 0;
        // The granule position is 8 little-endian bytes at offset 6 of the page, read from the
        // highest down. For Vorbis it counts samples, so 441000 at a rate of 44100 is 10 seconds.
        for (int i = 7; i >= 0; --i) granule = granule << 8 | uint8_t(b[last + 6 + i]);
        // All bits set means that no packet ends on this page, so it gives no position.
        if (granule == ~uint64_t(0)) return 0;
        return static_cast<float>(static_cast<double>(granule) / rate);
    }
    return 0;
}

AudioClipPtr Resources::LoadAudioClip(const std::string& path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto bytes = LoadBytes(path, {".wav", ".ogg"});
    if (!bytes) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->name = path;
    // An unknown length is stored as 0 and the clip is still cached, with the file's bytes kept
    // undecoded.
    clip->length = AudioLength(*bytes);
    clip->data.assign(bytes->begin(), bytes->end());
    clips_[path] = clip;
    return clip;
}

MaterialPtr Resources::LoadMaterial(const std::string& path) {
    if (auto it = materials_.find(path); it != materials_.end()) return it->second;
    if (IsBroken("material", path)) return nullptr;
    auto text = LoadBytes(path, {".mat.json"});
    if (!text) return nullptr;
    auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
    // Only a file that is not a JSON object fails. A missing or mistyped field keeps the Material
    // default, and a texture that cannot be loaded leaves mainTexture null.
    if (!j.is_object()) {
        MarkBroken("material", path);
        log::Error("Resources -> material \"{}\" is not a JSON object", path);
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->name = path;
    if (auto t = j.find("texture"); t != j.end() && t->is_string())
        m->mainTexture = LoadTexture(t->get<std::string>());
    if (auto c = j.find("color"); c != j.end() && !ReadColor(*c, m->color))
        log::Warning("Resources -> material \"{}\": bad color", path);
    if (auto s = j.find("smoothness"); s != j.end() && s->is_number()) m->smoothness = s->get<float>();
    if (auto u = j.find("unlit"); u != j.end() && u->is_boolean()) m->unlit = u->get<bool>();
    materials_[path] = m;
    return m;
}

std::shared_ptr<const nlohmann::ordered_json> Resources::LoadJson(const std::string& path) {
    if (auto it = json_.find(path); it != json_.end()) return it->second;
    if (IsBroken("json", path)) return nullptr;
    auto text = LoadBytes(path, {".json"});
    if (!text) return nullptr;
    auto j = nlohmann::ordered_json::parse(*text, nullptr, false);
    // Any valid JSON is accepted, arrays and plain values included, so callers must check the type
    // themselves.
    if (j.is_discarded()) {
        MarkBroken("json", path);
        log::Error("Resources -> \"{}\" is not valid JSON", path);
        return nullptr;
    }
    auto p = std::make_shared<const nlohmann::ordered_json>(std::move(j));
    json_[path] = p;
    return p;
}

// Objects still held elsewhere live on, and a later load makes a separate new one. The warned and
// broken records stay, so a file that failed to decode is not read again even after this.
void Resources::ClearCache() {
    textures_.clear();
    sprites_.clear();
    clips_.clear();
    materials_.clear();
    json_.clear();
}

}  // namespace eng
