#pragma once

// How the main window shares its width between the background picture and the
// banner pane: the picture takes the width less 2950 twips, but at least four
// fifths of it; the banner pane takes the rest.
struct MainAreas {
    int pictureWidth = 0;
    int bannerWidth = 0;
};

// dpi: the screen's logical dots per inch, which turns twips (1/1440 inch)
// into pixels.
MainAreas MainLayout(int windowWidth, double dpi);
