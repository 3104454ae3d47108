#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    bool Near(Rgb o, int tolerance = 14) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

// A screenshot read back from its PNG, for tests that look at what the game drew.
class Shot {
public:
    explicit Shot(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded == nullptr) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Shot() { SDL_FreeSurface(surface_); }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;

    bool IsLoaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The share of pixels of a box (left, top, width, height) near a colour.
    template <class Test>
    float ShareOf(int left, int top, int width, int height, Test test) const {
        int hits = 0;
        for (int y = top; y < top + height; ++y) {
            for (int x = left; x < left + width; ++x) hits += test(At(x, y)) ? 1 : 0;
        }
        return static_cast<float>(hits) / static_cast<float>(width * height);
    }

private:
    SDL_Surface* surface_ = nullptr;
};
