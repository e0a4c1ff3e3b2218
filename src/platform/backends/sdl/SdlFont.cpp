// The desktop's font rasteriser for the text engine: SDL_ttf with light hinting.
#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/backends/sdl/TextEngine.h"

namespace eng::sdl::font {

struct Face {
    TTF_Font* ttf = nullptr;
};

bool Startup() {
    return TTF_Init() == 0;
}

void Shutdown() {
    TTF_Quit();
}

const char* Error() {
    return TTF_GetError();
}

// The face keeps reading glyphs out of bytes, which SDL_RWFromConstMem does not copy, so that
// memory must outlive the returned face.
FacePtr Open(std::string_view bytes, int px, int outline, bool synthBold) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 passes ownership of rw to SDL_ttf, which closes it with the font or when opening
    // fails, so no path here frees it.
    TTF_Font* f = TTF_OpenFontRW(rw, 1, px);
    if (!f) return nullptr;
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (synthBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    FacePtr face(new Face);
    face->ttf = f;
    return face;
}

void Closer::operator()(Face* f) const {
    // The SDL_ttf handle is closed while the wrapper holding it still exists; this must happen
    // before Shutdown.
    if (f) TTF_CloseFont(f->ttf);
    std::default_delete<Face>()(f);
}

bool HasGlyph(Face* f, uint32_t cp) {
    return TTF_GlyphIsProvided32(f->ttf, cp);
}

int Width(Face* f, const std::string& utf8) {
    int w = 0, h = 0;
    return TTF_SizeUTF8(f->ttf, utf8.c_str(), &w, &h) == 0 ? w : 0;
}

int LineSkip(Face* f) {
    return TTF_FontLineSkip(f->ttf);
}

int Ascent(Face* f) {
    return TTF_FontAscent(f->ttf);
}

void Draw(Face* f, const std::string& utf8, int x0, int y0, std::vector<uint8_t>& mask, int W, int H) {
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(f->ttf, utf8.c_str(), white);
    if (!s) return;
    // A fixed byte order puts alpha in byte 3 of each pixel on any platform, which the read below
    // depends on.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!c) return;
    SDL_LockSurface(c);
    for (int y = 0; y < c->h; ++y) {
        int dy = y0 + y;
        if (dy < 0 || dy >= H) continue;
        const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + y * c->pitch;
        for (int x = 0; x < c->w; ++x) {
            int dx = x0 + x;
            if (dx < 0 || dx >= W) continue;
            uint8_t& d = mask[dy * W + dx];
            // Taking the larger value keeps overlapping edges from erasing each other: 120 drawn
            // over 200 leaves 200.
            d = std::max(d, row[x * 4 + 3]);
        }
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
}

}  // namespace eng::sdl::font
