// Where the 640 x 480 picture lies in a window of any size, and which picture
// pixel a window position points at.
#pragma once

namespace sdl {

// The picture's rectangle in window pixels; the rest of the window is border.
struct PicturePlacement {
    int x = 0;
    int y = 0;
    int width = 640;
    int height = 480;
};

// In a window of at least 640 x 480: the picture enlarged by the largest whole
// factor that fits. In a smaller window: reduced to the largest 4 : 3
// rectangle that fits, so that it stays whole. Centred either way.
PicturePlacement placePicture(int windowWidth, int windowHeight);

// The whole factor of a placement; 0 for a reduced picture.
int wholeFactorOf(const PicturePlacement& placement);

// One axis: the surface coordinate (0 .. surfaceLength - 1) that the window
// pixel at windowCoordinate shows, the picture spanning pictureLength window
// pixels from pictureStart. Enlarged, that is the surface pixel it is part of;
// reduced, one of the pixels it averages, the first and last window pixel
// showing the first and last surface pixel, so that both edges can be
// pointed at. A border position counts as the nearest edge of the picture.
int surfaceCoordinate(int windowCoordinate, int pictureStart, int pictureLength, int surfaceLength);

struct SurfacePoint {
    int x = 0;
    int y = 0;
};

// The surface pixel that a window position points at.
SurfacePoint surfacePointOf(const PicturePlacement& placement, int windowX, int windowY);

} // namespace sdl
