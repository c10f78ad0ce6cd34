#pragma once

#include <QPixmap>
#include <QSize>

class ProgramPaths;

// The product picture of the start-up and progress windows: the program
// folder's background picture scaled to size, or a drawn one when the file is
// missing or unreadable, so a window never shows an empty frame.
QPixmap ProductPicture(const ProgramPaths& paths, const QSize& size);
