#pragma once

#include <QPalette>
#include <QString>

class QApplication;

// The palettes the gallery can show its widgets in, next to any style sheet.
namespace GalleryLook {

// "light" or "dark" (case-insensitive); false, and nothing written, for any other name.
bool paletteByName(const QString &name, QPalette *palette);
// A dark palette for the Fusion style, as applications that go dark build it.
QPalette darkPalette();
// Fusion with the palette: every style draws a light palette, only Fusion a dark one too.
void applyPalette(const QPalette &palette);

} // namespace GalleryLook
