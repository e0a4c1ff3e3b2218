// Resources by safe path, decoders and caches; templates with references and nesting.
#include <fmt/format.h>
#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "support/LogCapture.h"
#include "support/TestWorld.h"

namespace {
using namespace eng;
using testsupport::LogCapture;
using testsupport::TempDir;

// Every byte is 255 except the red of the first pixel. A test can therefore recognise a decoded
// file by rgba[0] alone. The encoder takes a plain function pointer, so the lambda captures
// nothing and reaches the output string through ctx.
std::string Png(int w, int h, uint8_t r) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    px[0] = r;
    std::string out;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &out, w, h, 4, px.data(), w * 4);
    return out;
}

// Lowest byte first, as WAV and Ogg headers store numbers: Le(8000, 2) gives the bytes 40 1f.
std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// Builds a 44-byte PCM header followed by silence. With truncate the header still announces
// dataBytes but only a quarter of them follow, like a file cut off while copying.
std::string Wav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes, bool truncate = false) {
    std::string s = "RIFF" + Le(36 + dataBytes, 4) + "WAVE";
    // After the chunk size come format 1 (PCM), channels, sample rate, bytes per second and bytes
    // per sample frame. For 8000 Hz mono 16-bit the last two are 16000 and 2.
    s += "fmt " + Le(16, 4) + Le(1, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * channels * bits / 8, 4) +
         Le(channels * bits / 8, 2) + Le(bits, 2);
    s += "data" + Le(dataBytes, 4);
    s += std::string(truncate ? dataBytes / 4 : dataBytes, '\0');
    return s;
}

// Dots inside a name are fine. A segment that is empty, "." or ".." is refused even where the path
// as a whole would stay inside the root, as "a/.." does.
TEST(ResourcePaths, UnsafePathsAreRefused) {
    const std::pair<const char*, bool> cases[] = {
        {"Sounds/rotate_audio", true},
        {"skin_001_002", true},
        {"_GLD/skinConfig", true},
        {"a.b/c.d", true},
        {"../secret", false},
        {"a/../../b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"C:/x", false},
        {"a//b", false},
        {"a/", false},
        {"", false},
        {".", false},
        {"./a", false},
        {"a/..", false},
        {"a\nb", false},
    };
    for (auto& [p, ok] : cases) EXPECT_EQ(Resources::IsSafePath(p), ok) << p;
}

class ResourcesTest : public ::testing::Test {
protected:
    TempDir root;
    TempDir data;
    // Declared after data, whose path it needs, and before world, which keeps a pointer to it.
    // Members die in reverse order, so the world goes before the storage and resources it uses.
    Storage storage{data.path()};
    std::unique_ptr<Resources> own;
    std::unique_ptr<World> world;
    Resources& res() { return world->resources(); }
    void SetUp() override {
        root.Write("Text/hello.txt", "hi");
        root.Write("Data/table.csv", "a,b");
        root.Write("UI/button.png", Png(4, 2, 7));
        root.Write("UI/button.sprite.json", R"({"border": [1, 2, 3, 4]})");
        root.Write("Sounds/click.wav", Wav(8000, 1, 16, 16000));
        // Announces 16000 bytes and holds 4000.
        root.Write("Sounds/cut.wav", Wav(8000, 1, 16, 16000, true));
        root.Write("Mats/red.mat.json",
                   R"({"texture": "UI/button", "color": "#ff000080", "smoothness": 0.2})");
        root.Write("Bad/broken.png", "not a png");
        root.Write("Bad/broken.json", "{ nope");
        root.Write("Bad/list.mat.json", "[1, 2]");
        root.Write("Mats/skin.mat.json", R"({"texture": "Bad/broken"})");
        // This file exists, so a refused request for it shows the path check at work and not just
        // a missing file.
        root.Write("secret.txt", "outside");
        own = std::make_unique<Resources>(root.path());
        world = std::make_unique<World>(WorldServices{.resources = own.get(), .storage = &storage});
    }
};

// Files that come after the start (the browser's later package): a missing texture is a grey
// placeholder until they are in, then the same texture gets the file's pixels and a new version;
// one that never came is missing as before, and a texture that was there is not touched.
TEST_F(ResourcesTest, TexturesThatComeLaterAreFilledInPlace) {
    // From here until FilesArrived a missing texture gives a placeholder and not null.
    res().SetFilesComing(true);
    auto early = res().LoadTexture("UI/button");
    auto later = res().LoadTexture("Skins/skin_002_001");
    auto never = res().LoadTexture("Skins/skin_003_001");
    ASSERT_TRUE(early && later && never);
    // One pixel, hence four bytes of RGBA.
    EXPECT_EQ(later->width, 1);
    EXPECT_EQ(later->rgba.size(), 4u);
    EXPECT_EQ(res().LoadTexture("Skins/skin_002_001"), later) << "one placeholder, shared";
    // Taken before the files arrive, to tell the texture that was refilled from the one left
    // alone.
    const unsigned version = later->version, earlyVersion = early->version;
    root.Write("Skins/skin_002_001.png", Png(8, 4, 9));
    // Refills the existing object, so whoever already holds the pointer sees the new picture
    // without loading again.
    res().FilesArrived();
    EXPECT_FALSE(res().filesComing());
    EXPECT_EQ(res().LoadTexture("Skins/skin_002_001"), later);
    EXPECT_EQ(later->width, 8);
    EXPECT_EQ(later->height, 4);
    EXPECT_EQ(later->rgba[0], 9);
    EXPECT_GT(later->version, version) << "drawn again";
    EXPECT_EQ(early->version, earlyVersion);
    LogCapture logs;
    EXPECT_EQ(res().LoadTexture("Skins/skin_003_001"), nullptr) << "still missing once the files are in";
}

TEST_F(ResourcesTest, LoadsByPathWithoutExtension) {
    EXPECT_EQ(res().LoadText("Text/hello"), "hi");
    EXPECT_EQ(res().LoadText("Data/table"), "a,b");
    EXPECT_EQ(res().LoadText("Data/table.csv"), "a,b");
    auto tex = res().LoadTexture("UI/button");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width, 4);
    EXPECT_EQ(tex->height, 2);
    EXPECT_EQ(tex->rgba[0], 7);
    EXPECT_EQ(res().LoadTexture("UI/button"), tex);  // cached and shared
    auto sp = res().LoadSprite("UI/button");
    ASSERT_NE(sp, nullptr);
    // The border comes from button.sprite.json, which lies beside the picture.
    EXPECT_EQ(sp->border, Vec4(1, 2, 3, 4));
    EXPECT_EQ(sp->texture, tex);
    auto mat = res().LoadMaterial("Mats/red");
    ASSERT_NE(mat, nullptr);
    EXPECT_EQ(mat->mainTexture, tex);
    // The last two hex digits of #ff000080 are the alpha: 0x80 is 128.
    EXPECT_NEAR(mat->color.a, 128 / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(mat->smoothness, 0.2f);
}

TEST_F(ResourcesTest, AudioLengthFromHeaders) {
    auto clip = res().LoadAudioClip("Sounds/click");
    ASSERT_NE(clip, nullptr);
    // 16000 bytes at 16000 bytes per second.
    EXPECT_FLOAT_EQ(clip->length, 1.f);
    // The length follows the 4000 bytes present, not the size in the header: 4000 / 16000.
    EXPECT_FLOAT_EQ(res().LoadAudioClip("Sounds/cut")->length, 0.25f);  // truncated: what is there
    // Broken headers give 0, never a read past the end.
    const std::string broken[] = {"", "RIFF", "RIFF\xff\xff\xff\xffWAVEfmt \xff\xff\xff\xff", "OggS",
                                  "OggS\x01vorbis"};
    for (auto& b : broken) EXPECT_EQ(Resources::AudioLength(b), 0.f);
    // An Ogg stream: rate from the identification header, length from the last page's granule.
    std::string ogg = "OggS" + std::string(24, '\0') + "\x01vorbis" + Le(0, 4) + Le(1, 1) + Le(22050, 4) +
                      std::string(8, '\0');
    // The granule position is 64 bits wide and starts 6 bytes into the page, so it is written as a
    // low and a high half. 44100 samples at 22050 Hz make 2 seconds.
    ogg += "OggS" + std::string(2, '\0') + Le(44100, 4) + Le(0, 4) + std::string(16, '\0');
    EXPECT_FLOAT_EQ(Resources::AudioLength(ogg), 2.f);
}

TEST_F(ResourcesTest, MissingUnsafeAndBrokenAreNullWithOneWarning) {
    LogCapture log;
    EXPECT_FALSE(res().LoadText("../secret").has_value());
    // An absolute path is refused even when it points into the root itself.
    EXPECT_FALSE(res().LoadText((root.path() / "secret").string()).has_value());
    EXPECT_FALSE(res().LoadText("Text/none").has_value());
    EXPECT_FALSE(res().LoadText("Text/none").has_value());
    EXPECT_EQ(res().LoadTexture("Nope/none"), nullptr);
    EXPECT_EQ(log.Count("Text/none"), 1);  // once per path
    // The two unsafe requests at the top, one relative and one absolute.
    EXPECT_EQ(log.Count("unsafe"), 2);
    // Every load of the play screen asks again: a broken file is still reported only once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(res().LoadTexture("Bad/broken"), nullptr);
        EXPECT_EQ(res().LoadJson("Bad/broken"), nullptr);
        EXPECT_EQ(res().LoadMaterial("Bad/list"), nullptr);
        // Empties the cache so that the next round really loads again. The record of what was
        // already reported must survive this, or each round would add its warnings anew.
        res().ClearCache();
        ASSERT_NE(res().LoadMaterial("Mats/skin"), nullptr);  // a material whose texture is broken
    }
    // The texture is asked for directly and through the skin material, three rounds each, and
    // still gives a single warning.
    EXPECT_EQ(log.Count("Bad/broken"), 2);  // the PNG and the JSON, each once
    EXPECT_EQ(log.Count("Bad/list"), 1);
}

// A component with references for the template tests.
class Linker : public Component {
public:
    Node* target = nullptr;
    BoxCollider* box = nullptr;
    std::vector<Node*> list;
    int number = 0;
    Color tint;
    // Records what Awake saw, since looking at box after the build could not tell when it was set.
    bool boxSeenInAwake = false;
    const char* typeName() const override { return "TestLinker"; }

protected:
    void Awake() override { boxSeenInAwake = box != nullptr; }
};

class TemplateTest : public testsupport::WorldTest {
protected:
    TempDir files;
    void SetUp() override {
        // The reader runs for each TestLinker entry in a template. References go through the
        // context because they may name nodes further down the tree, as "A/Deep" does.
        RegisterComponent<Linker>("TestLinker", [](Linker& l, const Json& j, TemplateContext& ctx) {
            ctx.NodeRef(j, "target", l.target);
            ctx.ComponentRef(j, "box", l.box);
            ctx.NodeRefList(j, "list", l.list);
            ctx.Field(j, "number", l.number);
            ctx.Field(j, "tint", l.tint);
        });
        files.Write("Prefabs/Cubie.json", R"({"name": "Cubie", "layer": 8,
            "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
                           {"type": "MeshRenderer", "mesh": "roundedBox", "size": [1, 1, 1], "radius": 0.1}],
            "children": [{"name": "Face", "pos": [0, 0, -0.5],
                          "components": [{"type": "MeshRenderer", "mesh": "quad", "color": "#ff0000"}]}]})");
        // Names itself as its own child, for the cycle test.
        files.Write("Prefabs/Loop.json", R"({"name": "Loop", "children": [{"template": "Prefabs/Loop"}]})");
        UseResources(files.path());
        Restart();
    }
};

TEST_F(TemplateTest, BuildsNodesComponentsAndResolvesReferences) {
    LogCapture log;
    // Holds on purpose one reference to a missing node and one unknown component type. Both must
    // be logged without stopping the build.
    auto tree = Json::parse(R"({"name": "Root", "pos": [1, 2, 3], "euler": [0, 90, 0], "scale": [2, 2, 2],
        "components": [{"type": "TestLinker", "target": {"ref": "A/Deep"}, "box": {"ref": "A"},
                        "list": [{"ref": "."}, {"ref": "A"}, {"ref": "Missing"}], "number": 7, "tint": [0, 1, 0, 1]},
                       {"type": "NoSuchThing"}],
        "children": [{"name": "A", "active": false, "components": [{"type": "BoxCollider", "size": [3, 1, 1]}],
                      "children": [{"name": "Deep"}]},
                     {"name": "Inst", "template": "Prefabs/Cubie", "pos": [0, 5, 0]},
                     {"template": "Prefabs/Cubie"}]})");
    Node* root = Instantiate(world(), tree, nullptr, "inline");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->localPosition, Vec3(1, 2, 3));
    EXPECT_NEAR(root->localEulerAngles().y, 90.f, 1e-3f);
    auto* l = root->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->target, root->Find("A/Deep"));
    EXPECT_EQ(l->box, root->Find("A")->GetComponent<BoxCollider>());
    EXPECT_TRUE(l->boxSeenInAwake);  // references are set before Awake
    // "." is the node that carries the component. The missing entry is dropped, so this list is
    // shorter than the one in the template.
    EXPECT_EQ(l->list, (std::vector<Node*>{root, root->Find("A")}));
    EXPECT_EQ(l->number, 7);
    EXPECT_EQ(l->tint, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(root->Find("A")->activeSelf());
    EXPECT_EQ(log.Count("NoSuchThing"), 1);
    EXPECT_EQ(log.Count("Missing"), 1);

    Node* inst = root->Find("Inst");
    ASSERT_NE(inst, nullptr);
    // The position given beside "template" wins over the template's own, while the layer, not
    // given there, still comes from it.
    EXPECT_EQ(inst->localPosition, Vec3(0, 5, 0));  // overrides on a nested template
    EXPECT_EQ(inst->layer, 8);
    // The second copy has no name of its own and keeps the template's, which is how it is found
    // here.
    Node* second = root->Find("Cubie");
    ASSERT_NE(second, nullptr);
    // Built-in meshes are shared; a colour makes the face's material its own.
    EXPECT_EQ(inst->GetComponent<MeshRenderer>()->mesh, second->GetComponent<MeshRenderer>()->mesh);
    auto* face = inst->Find("Face")->GetComponent<MeshRenderer>();
    EXPECT_EQ(face->mesh, second->Find("Face")->GetComponent<MeshRenderer>()->mesh);
    EXPECT_EQ(face->material()->color, Color::FromHex(0xff0000ff));
}

// Fields declared beside the class: each is read by its type, a subclass reads its base's first,
// and ReadTemplate adds what the table cannot say.
class DeclaredBase : public Component {
    // The names listed here are both the C++ fields and the template keys. A field whose key
    // differs has to be read in ReadTemplate.
    ENG_COMPONENT(DeclaredBase, speed, ease)
    float speed = 1.f;
    Ease ease = Ease::Linear;
};

class Declared : public DeclaredBase {
    // Lists only the fields this class adds. Naming the base brings in speed and ease.
    ENG_COMPONENT_OF(Declared, DeclaredBase, target, box, boxes, names, tints)
    Node* target = nullptr;
    BoxCollider* box = nullptr;
    std::vector<BoxCollider*> boxes;
    std::vector<std::string> names;
    std::vector<Color> tints;
    std::string alias;
    // The key "otherName" differs from the field alias, which the list above cannot express.
    void ReadTemplate(const Json& j, TemplateContext& ctx) { ctx.Field(j, "otherName", alias); }
};

TEST_F(TemplateTest, DeclaredFieldsAreReadByTheirType) {
    RegisterComponents<Declared>();
    LogCapture log;
    // The 3 among the names and the missing node among the boxes are deliberate: a bad value and a
    // dangling reference are handled differently in lists.
    auto tree = Json::parse(R"({"name": "Root", "components": [{"type": "BoxCollider"},
        {"type": "Declared", "speed": 2.5, "ease": "ease-out-back", "target": {"ref": "A"}, "box": {"ref": "A"},
         "boxes": [{"ref": "A"}, {"ref": "Missing"}, {"ref": "."}], "names": ["a", 3, "b"],
         "tints": ["#ff0000", [0, 1, 0]], "otherName": "x"}],
        "children": [{"name": "A", "components": [{"type": "BoxCollider"}]}]})");
    Node* root = Instantiate(world(), tree, nullptr, "inline");
    ASSERT_NE(root, nullptr);
    auto* d = root->GetComponent<Declared>();
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->typeName(), "Declared");
    EXPECT_EQ(d->speed, 2.5f);
    // The template spells the curve in lower case with hyphens.
    EXPECT_EQ(d->ease, Ease::OutBack);
    Node* a = root->Find("A");
    EXPECT_EQ(d->target, a);
    EXPECT_EQ(d->box, a->GetComponent<BoxCollider>());
    // A missing node keeps its slot, so slot k stays slot k.
    EXPECT_EQ(d->boxes, (std::vector<BoxCollider*>{a->GetComponent<BoxCollider>(), nullptr,
                                                   root->GetComponent<BoxCollider>()}));
    EXPECT_EQ(d->names, (std::vector<std::string>{"a", "b"}));  // the bad entry is skipped and logged
    EXPECT_TRUE(log.Contains("bad value for \"names\""));
    // A colour may be hex text or an array of numbers. Without a fourth number the alpha is 1.
    EXPECT_EQ(d->tints, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}}));
    EXPECT_EQ(d->alias, "x");
}

// Counts the roots and everything below them. The walk keeps its own stack, so its depth does not
// depend on the call stack.
size_t CountNodes(const World& w) {
    std::vector<const Node*> todo;
    for (auto& r : w.roots()) todo.push_back(r.get());
    size_t n = 0;
    while (!todo.empty()) {
        const Node* at = todo.back();
        todo.pop_back();
        ++n;
        for (auto& ch : at->children()) todo.push_back(ch.get());
    }
    return n;
}

// Limits of one instantiation: a chain of children too deep for the stack, and nested templates
// that multiply (16 levels of four copies each would be 4^16 nodes). Both stop at once with an error
// naming the template, and build nothing.
TEST_F(TemplateTest, TooDeepOrTooManyNodesIsRefusedNamingTheTemplate) {
    // 20000 nested objects with no names, far past the limit of 256 levels. The closing brackets
    // must match the opening ones in number, or the text would fail as JSON before the depth check
    // is reached.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 20000; ++i) deep += "]}";
    files.Write("Prefabs/Deep.json", deep);
    // Each file holds four copies of the next, and the last holds four leaves. No file nests
    // itself, so the cycle check does not catch this chain and only the node limit can.
    for (int level = 0; level < 16; ++level) {
        const std::string next = level == 15 ? R"({"name": "leaf"})"
                                             : fmt::format(R"({{"template": "Prefabs/Fan{}"}})", level + 1);
        files.Write(fmt::format("Prefabs/Fan{}.json", level),
                    fmt::format(R"({{"children": [{0}, {0}, {0}, {0}]}})", next));
    }
    // Enters the chain halfway, at Fan8, to get a tree that stays under the limit.
    files.Write("Prefabs/Wide.json", R"({"name": "Wide", "children": [{"template": "Prefabs/Fan8"}]})");
    Restart();
    LogCapture log;
    // The world may already hold nodes, so all checks compare with this count.
    const size_t before = CountNodes(world());
    EXPECT_EQ(InstantiateTemplate(world(), "Prefabs/Deep", nullptr), nullptr);
    EXPECT_EQ(log.Count("\"Prefabs/Deep\": not instantiated: children nest more than 256 levels"), 1);
    EXPECT_EQ(InstantiateTemplate(world(), "Prefabs/Fan0", nullptr), nullptr);
    EXPECT_EQ(log.Count("\"Prefabs/Fan0\": not instantiated: more than 100000 nodes"), 1);
    // Lets a frame pass before counting, so that the check covers the state the world settles
    // into.
    Step();
    EXPECT_EQ(CountNodes(world()), before);  // nothing of either is left
    // Below the limits the same templates build in full: 4^8 leaves and their parents.
    Node* wide = InstantiateTemplate(world(), "Prefabs/Wide", nullptr);
    ASSERT_NE(wide, nullptr);
    // The sum 4^0 + ... + 4^8 is (4^9 - 1) / 3 = 87381. 4^9 is 1 << 18, and the integer division
    // drops the remainder. With Wide itself that makes 87382 nodes, below the limit of 100000.
    EXPECT_EQ(CountNodes(world()) - before, 1u + (1u << 18) / 3);  // Wide, and 4^0 + ... + 4^8
}

TEST_F(TemplateTest, MissingCyclicAndMalformedTemplatesGiveNull) {
    LogCapture log;
    EXPECT_EQ(InstantiateTemplate(world(), "Prefabs/Nothing", nullptr), nullptr);
    // The file exists under its proper name, but the leading ".." makes the path unsafe.
    EXPECT_EQ(InstantiateTemplate(world(), "../Prefabs/Cubie", nullptr), nullptr);
    Node* loop = InstantiateTemplate(world(), "Prefabs/Loop", nullptr);
    ASSERT_NE(loop, nullptr);  // the outer one is built, the nested copy of itself is refused
    EXPECT_EQ(loop->childCount(), 0);
    EXPECT_EQ(log.Count("nests itself"), 1);
    // A template must be a JSON object. An array builds nothing.
    EXPECT_EQ(Instantiate(world(), Json::array(), nullptr, "x"), nullptr);
    // The name and the position have the wrong type, and the first child is a number. Each is
    // passed over, and the node and its good child are still built.
    Node* odd = Instantiate(
        world(), Json::parse(R"({"name": 5, "pos": "up", "children": [3, {"name": "ok"}]})"), nullptr, "odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_NE(odd->Find("ok"), nullptr);
    EXPECT_GE(log.Count("bad value"), 2);
    EXPECT_EQ(LoadTemplateJson(world(), "Prefabs/Cubie"),
              LoadTemplateJson(world(), "Prefabs/Cubie"));  // cached
}

}  // namespace
