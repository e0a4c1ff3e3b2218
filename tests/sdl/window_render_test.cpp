// The backend in a real window (run under Xvfb by e2e/window_pixels.sh; skipped without a display):
// UI colours, canvas order, group alpha, masks, fills, text, batching and the GUI pass, read back
// from a capture; and real SDL events arriving as the engine's input.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/GlobalSettingData.h"
#include "framework/KivOnGUIDebug.h"
#include "platform/Engine.h"
#include "platform/backends/Backend.h"
#include "platform/backends/gl/GlHeaders.h"
#include "platform/backends/gl/GlRenderer.h"
#include "support/TestWorld.h"

namespace {

using namespace eng;

struct GuiWindow : Component {
    void OnGUI() override {
        if (!ImGui::GetCurrentContext()) return;
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(ImVec2(120, 60));
        ImGui::Begin("probe", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::TextUnformatted("GUI");
        ImGui::End();
    }
};

class WindowRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (e2e/window_pixels.sh runs this under Xvfb)";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend = MakeSdlBackend();
        BackendConfig cfg;
        cfg.resourcesRoot = TWISTY_RESOURCES_DIR;
        cfg.vsync = false;
        ASSERT_TRUE(backend->Init(cfg, sys));
        WorldServices svc = services.get();
        svc.system = &sys;
        svc.audio = backend->audio();
        world = std::make_unique<World>(svc);
        Node* cam = world->CreateNode("Camera");
        camera = cam->AddComponent<Camera>();
        camera->clearColor = Color::FromHex(0x808080ff);
    }
    void TearDown() override {
        world.reset();
        backend.reset();
    }

    Canvas* AddCanvas(int order) {
        Node* n = world->CreateNode(fmt::format("Canvas{}", order));
        auto* c = n->AddComponent<Canvas>();
        c->sortOrder = order;
        return c;
    }
    // An image of a colour at a rect (canvas units, centred anchors).
    template <class T = Image>
    T* Add(Node* parent, Vec2 pos, Vec2 size, uint32_t rgba) {
        Node* n = world->CreateNode("G", parent);
        auto* rt = n->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        auto* g = n->AddComponent<T>();
        g->color = Color::FromHex(rgba);
        return g;
    }
    // Renders one frame and reads it back (top row first).
    void Frame() {
        world->Frame(1.f / 60);
        backend->Present(*world);
        shot = Capture();
        ASSERT_TRUE(shot);
    }
    // The last drawn frame, read back (null if the capture failed).
    TexturePtr Capture() {
        testsupport::TempDir dir;
        std::string png = (dir.path() / "shot.png").string();
        if (!backend->renderer()->Capture(png)) return nullptr;
        std::ifstream f(png, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return Resources::DecodePng(ss.str(), "shot");
    }
    // Pixel at a screen point (origin bottom-left).
    Color At(Vec2 p) const {
        int x = static_cast<int>(p.x), y = shot->height - 1 - static_cast<int>(p.y);
        const uint8_t* px = &shot->rgba[(static_cast<size_t>(y) * shot->width + x) * 4];
        return {px[0] / 255.f, px[1] / 255.f, px[2] / 255.f, 1};
    }
    static Vec2 Centre(Graphic* g) { return g->rect()->screenRect().center(); }
    friend int Ink(const WindowRender& w, Graphic* g);

    System sys;
    testsupport::TestServices services;
    std::unique_ptr<Backend> backend;
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
    TexturePtr shot;
};

void ExpectColor(Color got, uint32_t want, const char* what, float tol = 0.03f) {
    Color w = Color::FromHex(want);
    EXPECT_NEAR(got.r, w.r, tol) << what;
    EXPECT_NEAR(got.g, w.g, tol) << what;
    EXPECT_NEAR(got.b, w.b, tol) << what;
}

TEST_F(WindowRender, CanvasesLayerByOrderWithGroupAlphaMasksAndFills) {
    Canvas* low = AddCanvas(0);
    Canvas* high = AddCanvas(5);
    // Drawn first but on the higher canvas: stays on top of the red square below it.
    Image* top = Add(high->node(), {-200, 300}, {200, 200}, 0x00ff00ff);
    Image* under = Add(low->node(), {-200, 300}, {300, 300}, 0xff0000ff);
    // Half-transparent group over the grey clear colour.
    Image* faded = Add(low->node(), {200, 300}, {200, 200}, 0x0000ffff);
    faded->node()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // A mask whose child reaches past it on the right.
    Image* maskImg = Add(low->node(), {-200, -200}, {200, 200}, 0xffffffff);
    maskImg->node()->AddComponent<RectMask>();
    Image* child = Add(maskImg->node(), {100, 0}, {200, 100}, 0x000000ff);
    // Left half filled.
    Image* fill = Add(low->node(), {200, -200}, {200, 200}, 0xffff00ff);
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.5f;
    Frame();

    ExpectColor(At(Centre(top)), 0x00ff00ff, "higher canvas on top");
    Rect ur = under->rect()->screenRect();
    ExpectColor(At({ur.x + 5, ur.y + 5}), 0xff0000ff, "lower canvas around it");
    ExpectColor(At(Centre(faded)), 0x4040bfff, "group alpha 0.5 over grey", 0.04f);
    Rect cr = child->rect()->screenRect(), mr = maskImg->rect()->screenRect();
    ExpectColor(At({(cr.x + mr.x + mr.width) * 0.5f, cr.center().y}), 0x000000ff, "child inside the mask");
    ExpectColor(At({mr.x + mr.width + 10, cr.center().y}), 0x808080ff, "child clipped outside the mask");
    Rect fr = fill->rect()->screenRect();
    ExpectColor(At({fr.x + fr.width * 0.25f, fr.center().y}), 0xffff00ff, "filled part");
    ExpectColor(At({fr.x + fr.width * 0.75f, fr.center().y}), 0x808080ff, "unfilled part");
}

int Ink(const WindowRender& w, Graphic* g);

TEST_F(WindowRender, ImagesSpritesAndTextsShareOneDraw) {
    Canvas* c = AddCanvas(0);
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>();
    sprite->texture->width = sprite->texture->height = 64;
    sprite->texture->rgba.assign(64 * 64 * 4, 255);
    for (int i = 0; i < 5; ++i) Add(c->node(), {-300.f + i * 120, 400}, {100, 100}, 0xffffffff);
    Image* sp = Add(c->node(), {0, 200}, {100, 100}, 0x00ff00ff);
    sp->sprite = sprite;
    Text* t = Add<Text>(c->node(), {0, 0}, {700, 200}, 0x000000ff);
    t->text = "Twisty 魔方 큐브";
    t->fontSize = 80;
    Add(c->node(), {0, -400}, {100, 100}, 0xffffffff);
    Frame();
    EXPECT_EQ(backend->renderer()->stats().batchesUi, 1);
    ExpectColor(At(Centre(sp)), 0x00ff00ff, "sprite from the atlas");
    EXPECT_GT(Ink(*this, t), 200);
}

TEST_F(WindowRender, TextStaysRightWhileTheAtlasFillsAndClears) {
    Canvas* c = AddCanvas(0);
    std::vector<Text*> texts;
    for (int i = 0; i < 16; ++i) {
        Text* t = Add<Text>(c->node(), {0, 600.f - i * 80}, {760, 80}, 0x000000ff);
        t->fontSize = 100;  // big images (about 450 x 85 pixels), so pages fill within a few frames
        t->wrap = false;
        texts.push_back(t);
    }
    // A dense probe text, then thin filler texts until the atlas has cleared; drawn again, the probe
    // must come back as itself, not as whatever took its old place.
    const std::string probe = "魔魔魔魔魔";
    texts[0]->text = probe;
    for (int i = 1; i < 16; ++i) texts[i]->text = fmt::format("i{}", i);
    Frame();
    const int probeInk = Ink(*this, texts[0]);
    ASSERT_GT(probeInk, 300);
    for (int f = 0; f < 10; ++f) {
        for (int i = 0; i < 16; ++i) texts[i]->text = fmt::format("l{}.{} ; ,", f, i);
        Frame();
    }
    texts[0]->text = probe;
    Frame();
    EXPECT_NEAR(Ink(*this, texts[0]), probeInk, probeInk * 0.05);
}

// Dark pixels inside a graphic's rect (text on the grey clear colour).
int Ink(const WindowRender& w, Graphic* g) {
    Rect r = g->rect()->screenRect();
    int ink = 0;
    for (float y = std::max(0.f, r.y); y < std::min<float>(w.shot->height, r.y + r.height); y += 2)
        for (float x = std::max(0.f, r.x); x < std::min<float>(w.shot->width, r.x + r.width); x += 2)
            ink += w.At({x, y}).r < 0.2f;
    return ink;
}

// The GL renderer and the null renderer draw from one list: they count the same batches, and what is
// under a disabled nested canvas is neither drawn nor hit.
TEST_F(WindowRender, NullRendererCountsTheSameBatchesAndDisabledNestedCanvasesHide) {
    Canvas* c = AddCanvas(0);
    for (int i = 0; i < 3; ++i) Add(c->node(), {-300.f + i * 120, 400}, {100, 100}, 0xffffffff);
    Add<Text>(c->node(), {0, 250}, {700, 100}, 0x000000ff)->text = "batch";
    auto tiled = std::make_shared<Texture>();
    tiled->width = tiled->height = 4;
    tiled->rgba.assign(4 * 4 * 4, 255);
    tiled->wrapRepeat = true;
    Add<RawImage>(c->node(), {0, 100}, {100, 100}, 0xffffffff)->texture = tiled;
    Image* mask = Add(c->node(), {-200, -100}, {200, 200}, 0xffffffff);
    mask->node()->AddComponent<RectMask>();
    Add(mask->node(), {50, 0}, {200, 100}, 0x000000ff);
    Add(c->node(), {200, -100}, {100, 100}, 0x00ff00ff);
    // An enabled nested canvas sorted on top, and a disabled one.
    Node* onTop = world->CreateNode("OnTop", c->node());
    onTop->AddComponent<RectTransform>();
    Canvas* top = onTop->AddComponent<Canvas>();
    top->overrideSorting = true;
    top->sortOrder = 3;
    Add(onTop, {-200, 300}, {100, 100}, 0x0000ffff);
    Node* nestedNode = world->CreateNode("Nested", c->node());
    nestedNode->AddComponent<RectTransform>();
    Canvas* nested = nestedNode->AddComponent<Canvas>();
    Image* hidden = Add(nestedNode, {200, -350}, {150, 150}, 0xff0000ff);
    nested->SetEnabled(false);

    auto headless = MakeHeadlessBackend();
    System nullSys;
    BackendConfig cfg;
    ASSERT_TRUE(headless->Init(cfg, nullSys));
    auto expectSameBatches = [&](const char* what) {
        const FrameStats gl = backend->renderer()->stats();
        headless->renderer()->Render(*world);
        const FrameStats& null = headless->renderer()->stats();
        EXPECT_EQ(null.batchesUi, gl.batchesUi) << what;
        EXPECT_EQ(null.batches3d, gl.batches3d) << what;
    };
    Frame();
    EXPECT_GE(backend->renderer()->stats().batchesUi, 5);
    expectSameBatches("nested canvas disabled");
    ExpectColor(At(Centre(hidden)), 0x808080ff, "under a disabled nested canvas: not drawn");
    EXPECT_EQ(world->events().HitTest(Centre(hidden)), nullptr);

    nested->SetEnabled(true);
    Frame();
    expectSameBatches("nested canvas enabled");
    ExpectColor(At(Centre(hidden)), 0xff0000ff, "enabled again: drawn");
    EXPECT_EQ(world->events().HitTest(Centre(hidden)), hidden->node());
}

// A still picture is drawn once: frames that would look the same are neither drawn nor swapped, and
// each kind of visible change draws exactly one more.
TEST_F(WindowRender, NothingIsRedrawnWhileNothingChanges) {
    Canvas* c = AddCanvas(0);
    Image* img = Add(c->node(), {0, 0}, {100, 100}, 0xff0000ff);
    Text* label = Add<Text>(c->node(), {0, 200}, {400, 100}, 0x000000ff);
    label->text = "still";
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>();
    sprite->texture->width = sprite->texture->height = 4;
    sprite->texture->rgba.assign(4 * 4 * 4, 255);
    Image* icon = Add(c->node(), {0, -200}, {100, 100}, 0xffffffff);
    icon->sprite = sprite;
    auto* box = world->CreateNode("Box")->AddComponent<MeshRenderer>();
    box->mesh = Mesh::Box();
    box->node()->localPosition = {0, 0, 5};
    auto present = [&] {
        ASSERT_TRUE(backend->PumpEvents(world->input(), sys, *world));
        world->Frame(1.f / 60);
        backend->Present(*world);
    };
    for (int i = 0; i < 5; ++i) present();  // the window's first expose events settle
    const long still = backend->framesDrawn();
    for (int i = 0; i < 10; ++i) present();
    EXPECT_EQ(backend->framesDrawn(), still) << "an unchanged frame was drawn again";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"image colour", [&] { img->color = Color::FromHex(0x00ff00ff); }},
        {"image moved", [&] { img->node()->localPosition.x += 3; }},
        {"text", [&] { label->text = "moved"; }},
        {"texture pixels", [&] { sprite->texture->rgba[0] = 0, ++sprite->texture->version; }},
        {"mesh turned",
         [&] {
             box->node()->SetLocalEulerAngles({0, 30, 0});
         }},
        {"camera moved", [&] { camera->node()->localPosition.y += 0.5f; }},
        {"graphic hidden", [&] { icon->node()->SetActive(false); }},
    };
    long drawn = still;
    for (const Change& ch : changes) {
        ch.apply();
        present();
        EXPECT_EQ(backend->framesDrawn(), drawn + 1) << ch.what;
        present();
        EXPECT_EQ(backend->framesDrawn(), drawn + 1) << ch.what << ": drawn again without a change";
        drawn = backend->framesDrawn();
    }
}

// Under a still view, a label that changes (a countdown at rest) or a mesh that turns (a layer of
// the cube): only the pixels of the items that changed are drawn again, where they were and where
// they are, and the picture is the one a whole redraw makes. A moving camera draws the whole frame.
// The 3D pass at a lower resolution (the quality's step down) as well: its own target is drawn
// again only under the changed pixels (and two of its own pixels around them), and stretched there.
class WindowRedraw : public WindowRender, public ::testing::WithParamInterface<float> {};

TEST_P(WindowRedraw, OnlyWhatChangedIsRedrawnAndMatchesAWholeRedraw) {
    auto* gl0 = dynamic_cast<gl::GlRenderer*>(backend->renderer());
    ASSERT_NE(gl0, nullptr);
    if (GetParam() < 1.f) {
        gl::QualityProfile q = gl0->quality();
        q.msaaSamples = 0;
        q.renderScale = GetParam();
        gl0->SetQuality(q);
    }
    auto* box = world->CreateNode("Box")->AddComponent<MeshRenderer>();
    box->mesh = Mesh::Box();
    box->node()->localPosition = {0, 0, 5};
    Canvas* c = AddCanvas(0);
    Add(c->node(), {0, 0}, {300, 300}, 0x2040a080);  // translucent, over the box and under the label
    Text* label = Add<Text>(c->node(), {0, 100}, {200, 60}, 0xffffffff);
    label->text = "10:00";
    label->outlineColor = Color::FromHex(0x000000ff);
    Image* dot = Add(c->node(), {120, 100}, {20, 20}, 0xff0000ff);
    Add(c->node(), {0, 130}, {260, 30}, 0xffff0060);  // over the label's top
    auto* gl = dynamic_cast<gl::GlRenderer*>(backend->renderer());
    ASSERT_NE(gl, nullptr);
    for (int i = 0; i < 5; ++i) Frame();  // the window's first expose events settle
    const long screen = static_cast<long>(sys.screenWidth) * sys.screenHeight;
    auto area = [](const PixelBox& b) {
        return Empty(b) ? 0L : static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
    };
    auto wholeRedraw = [&] {
        gl->Prepare(*world);
        gl->Draw(false);
        gl->Finish();
        TexturePtr partial = shot, whole = Capture();
        ASSERT_TRUE(whole && partial);
        EXPECT_TRUE(whole->rgba == partial->rgba) << "a partial redraw differs from a whole one";
    };

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool small;  // only a small part of the screen is drawn again
    };
    const Change changes[] = {
        {"label ticks", [&] { label->text = "9:59"; }, true},
        {"label grows", [&] { label->text = "1 day 23:59:59"; }, true},
        {"dot moves", [&] { dot->node()->localPosition.y -= 40; }, true},
        {"dot removed (later items shift)", [&] { world->Destroy(dot->node()); }, true},
        {"box turns",
         [&] {
             box->node()->SetLocalEulerAngles({0, 30, 0});
         },
         true},
        {"box moves under the label", [&] { box->node()->localPosition.y += 0.3f; }, true},
        {"camera moves", [&] { camera->node()->localPosition.x += 0.2f; }, false},
    };
    for (const Change& ch : changes) {
        const long drawn = backend->framesDrawn();
        ch.apply();
        Frame();
        EXPECT_EQ(backend->framesDrawn(), drawn + 1) << ch.what;
        const PixelBox r = gl->redrawn();
        if (ch.small) {
            EXPECT_GT(area(r), 0) << ch.what;
            EXPECT_LT(area(r), screen / 8)
                << ch.what << ": drew " << r.x0 << "," << r.y0 << " to " << r.x1 << "," << r.y1;
        } else {
            EXPECT_EQ(area(r), screen) << ch.what;
        }
        wholeRedraw();
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_EQ(gl->renderScale(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scales, WindowRedraw, ::testing::Values(1.f, 0.75f, 0.5f));

// Without multisampling a frame of a moving view (the camera orbiting) is drawn straight into the
// window (no copy from the frame target); a capture draws it again into the target, and must read
// the same picture. The first change under the then still view draws the whole frame into the
// target once, and only later ones are partial, a turning mesh's as well as a label's.
TEST_F(WindowRender, AMovingViewGoesStraightToTheWindowAndCapturesTheSame) {
    auto* gl = dynamic_cast<gl::GlRenderer*>(backend->renderer());
    ASSERT_NE(gl, nullptr);
    if (gl->quality().msaaSamples > 0) GTEST_SKIP() << "multisampled frames are resolved through the target";
    auto* box = world->CreateNode("Box")->AddComponent<MeshRenderer>();
    box->mesh = Mesh::Box();
    box->node()->localPosition = {0, 0, 5};
    Canvas* c = AddCanvas(0);
    Add(c->node(), {0, 0}, {300, 300}, 0x2040a080);
    Text* label = Add<Text>(c->node(), {0, 100}, {200, 60}, 0xffffffff);
    label->text = "10:00";
    for (int i = 0; i < 5; ++i) Frame();
    const int w = sys.screenWidth, h = sys.screenHeight;
    const long screen = static_cast<long>(w) * h;
    auto area = [](const PixelBox& b) {
        return Empty(b) ? 0L : static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0);
    };

    auto orbitDirect = [&](float angle) {
        camera->node()->SetLocalEulerAngles({0, angle, 0});
        world->Frame(1.f / 60);
        ASSERT_TRUE(gl->Prepare(*world));
        gl->Draw(true, true, 0);
        EXPECT_TRUE(gl->drewDirect()) << angle;
        EXPECT_EQ(area(gl->redrawn()), screen);
    };
    orbitDirect(2);
    std::vector<uint8_t> window(static_cast<size_t>(screen) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    gl->Finish();
    TexturePtr capture = Capture();
    ASSERT_TRUE(capture);
    long differ = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 3; ++k)
                differ += window[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + k] !=
                          capture->rgba[(static_cast<size_t>(y) * w + x) * 4 + k];
    EXPECT_EQ(differ, 0) << "the window and the capture differ";
    orbitDirect(4);  // not captured: the target still holds the frame at 2 degrees
    gl->Finish();

    label->text = "9:59";
    Frame();
    EXPECT_FALSE(gl->drewDirect());
    EXPECT_EQ(area(gl->redrawn()), screen) << "the target did not hold the frame: drawn whole once";
    label->text = "9:58";
    Frame();
    EXPECT_FALSE(gl->drewDirect());
    EXPECT_GT(area(gl->redrawn()), 0);
    EXPECT_LT(area(gl->redrawn()), screen / 8);
    box->node()->SetLocalEulerAngles({0, 20, 0});
    Frame();
    EXPECT_FALSE(gl->drewDirect()) << "a turn under a still view goes into the target";
    EXPECT_GT(area(gl->redrawn()), 0);
    EXPECT_LT(area(gl->redrawn()), screen / 8);
}

TEST_F(WindowRender, GuiPassDrawsOverTheFrame) {
    Frame();
    ExpectColor(At({30, static_cast<float>(sys.screenHeight) - 30}), 0x808080ff, "no GUI yet");
    world->CreateNode("Gui")->AddComponent<GuiWindow>();
    Frame();
    Color c = At({30, static_cast<float>(sys.screenHeight) - 30});
    EXPECT_GT(std::abs(c.r - 0.5f) + std::abs(c.b - 0.5f), 0.1f)
        << "the GUI window is drawn into the capture";
}

// The on-screen log of test builds: any glyph it is given (not only the common Chinese ones) and a
// dark panel behind its white text, over the light play screen.
TEST_F(WindowRender, TheOnScreenLogShowsEveryGlyphOnADarkPanel) {
    world.reset();
    Resources res(TWISTY_RESOURCES_DIR);
    WorldServices svc = services.get();
    svc.system = &sys;
    svc.audio = backend->audio();
    svc.resources = &res;
    svc.storage = services.storage.get();
    world = std::make_unique<World>(svc);
    world->CreateNode("Camera")->AddComponent<Camera>()->clearColor = Color::FromHex(0xf2f0faff);
    ASSERT_NE(GlobalSettingData::Instance(), nullptr);
    GlobalSettingData::Instance()->EnableGUIDebug = true;
    KivFramework::KivOnGUIDebug::Log("\xE6\xBF\x80\xE5\x8A\xB1\xE8\xA7\x86\xE9\xA2\x91 ready");  // 激励视频
    Frame();
    Frame();
    ImFont* font = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts[0];
    ASSERT_NE(font, nullptr);
    for (ImWchar c : {0x6FC0, 0x52B1, 0x89C6, 0x9891}) EXPECT_NE(font->FindGlyphNoFallback(c), nullptr) << c;
    // Just inside the panel's top-left corner (100 px down, 8 px in): dark, where the screen is light.
    const float top = static_cast<float>(sys.screenHeight) - 100.f;
    const Color panel = At({14, top - 4});
    EXPECT_LT(panel.r + panel.g + panel.b, 0.9f) << "a dark backing behind the log";
    const Color screen = At({static_cast<float>(sys.screenWidth) - 10, 10});
    EXPECT_GT(screen.r + screen.g + screen.b, 2.5f) << "the screen itself stays light";
    world.reset();  // before the resources go
}

}  // namespace

// ---- real SDL events into the engine's input ----

namespace {

using namespace eng;

class WindowInput : public WindowRender {
protected:
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
    // Delivers the queued events, then runs a frame so they show in the input state.
    bool Pump() {
        bool open = backend->PumpEvents(world->input(), sys, *world);
        world->Frame(1.f / 60);
        return open;
    }
    SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x, e.button.y = y;
        e.button.which = which;
        return e;
    }
    SDL_Event KeyEvent(Uint32 type, SDL_Scancode sc, SDL_Keycode sym, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
};

TEST_F(WindowInput, MouseButtonsArriveAsPointersFromTheBottomLeft) {
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID));  // a touch's echo
    ASSERT_TRUE(Pump());
    const auto& ev = world->input().pointerEvents();
    ASSERT_EQ(ev.size(), 2u);
    int winW = 0, winH = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &winW, &winH);
    const float s = winW > 0 ? static_cast<float>(sys.screenWidth) / winW : 1.f;
    EXPECT_EQ(ev[0].id, -1);
    EXPECT_EQ(ev[0].type, RawPointerEvent::Type::Down);
    EXPECT_NEAR(ev[0].position.x, 10 * s, 0.01f);
    EXPECT_NEAR(ev[0].position.y, sys.screenHeight - 20 * s, 0.01f);
    EXPECT_EQ(ev[1].id, -2);
}

TEST_F(WindowInput, KeysMapIncludingBothBackKeysAndIgnoreRepeats) {
    struct Case {
        SDL_Scancode sc;
        SDL_Keycode sym;
        Key key;
    };
    const Case cases[] = {{SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, Key::Back},
                          {SDL_SCANCODE_AC_BACK, SDLK_AC_BACK, Key::Back},
                          {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, Key::Plus},
                          {SDL_SCANCODE_EQUALS, SDLK_EQUALS, Key::Plus},
                          {SDL_SCANCODE_Z, SDLK_z, Key::Z},
                          {SDL_SCANCODE_7, SDLK_7, Key::Num7},
                          {SDL_SCANCODE_KP_0, SDLK_KP_0, Key::Num0},
                          {SDL_SCANCODE_F12, SDLK_F12, Key::F12}};
    for (const Case& c : cases) {
        Push(KeyEvent(SDL_KEYDOWN, c.sc, c.sym));
        ASSERT_TRUE(Pump());
        EXPECT_TRUE(world->input().GetKeyDown(c.key)) << SDL_GetScancodeName(c.sc);
        Push(KeyEvent(SDL_KEYUP, c.sc, c.sym));
        Pump();
        EXPECT_FALSE(world->input().GetKey(c.key));
    }
    Push(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 1));  // auto-repeat
    Pump();
    EXPECT_FALSE(world->input().GetKeyDown(Key::Back));
}

TEST_F(WindowInput, FingersGetSmallIdsThatAreReusedWhenLifted) {
    Push(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 77, 0.75f, 0.5f));
    Pump();
    auto ev = world->input().pointerEvents();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_EQ(ev[1].id, 1);
    EXPECT_NEAR(ev[0].position.x, 0.25f * sys.screenWidth, 0.01f);
    EXPECT_NEAR(ev[0].position.y, 0.5f * sys.screenHeight, 0.01f);
    Push(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.9f));
    Pump();
    ev = world->input().pointerEvents();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[1].id, 0);  // the lifted finger's id
    EXPECT_NEAR(ev[1].position.y, 0.1f * sys.screenHeight, 0.01f);
}

TEST_F(WindowInput, WheelPauseAndQuit) {
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.y = 1, w.wheel.preciseY = 1;
    Push(w);
    Pump();
    EXPECT_FLOAT_EQ(world->input().wheelDelta(), 1);
    w.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Push(w);
    Pump();
    EXPECT_FLOAT_EQ(world->input().wheelDelta(), -1);

    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    Push(bg);
    Pump();
    EXPECT_TRUE(world->applicationPaused());
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    Push(bg);
    Pump();
    EXPECT_FALSE(world->applicationPaused());

    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    EXPECT_FALSE(Pump());
}

}  // namespace

namespace {

using namespace eng;

struct PauseProbe : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// A minimised or hidden window is the application paused (and nothing drawn); it comes back with
// the window. A pause asked for by someone else (the script) is not undone by the window.
TEST_F(WindowInput, AMinimisedOrHiddenWindowPausesTheGameUntilItIsBack) {
    auto* probe = world->CreateNode("Probe")->AddComponent<PauseProbe>();
    world->Frame(1.f / 60);
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        return e;
    };
    struct Case {
        Uint8 away, back;
    } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                 {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
    for (const Case& c : cases) {
        probe->calls.clear();
        Push(windowEvent(c.away));
        ASSERT_TRUE(Pump());
        EXPECT_TRUE(world->applicationPaused());
        EXPECT_TRUE(backend->suspended());
        Push(windowEvent(c.back));
        ASSERT_TRUE(Pump());
        EXPECT_FALSE(world->applicationPaused());
        EXPECT_FALSE(backend->suspended());
        EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    }
    world->SetApplicationPaused(true);
    Push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(world->applicationPaused()) << "the script's pause stands";
    world->SetApplicationPaused(false);
}

}  // namespace
