#pragma once

#include <QImage>

// The main window's background picture (IMG/hatter.jpg), drawn at build time
// so that no binary picture is kept in the repository: a calm blue-green
// ground, a whirlpool of fading arcs ("örvény") and the program's name.
namespace BackgroundPicture {

QImage draw(int width = 800, int height = 600);

}  // namespace BackgroundPicture
