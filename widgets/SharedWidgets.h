#pragma once

#include <QString>

class QWidget;

// The family of a default-constructed font, used by tile texts and style sheets.
QString defaultFontFamily();

// The point size of small texts (channel-tracking bars).
constexpr int kSmallFontPointSize = 8;
int smallFontPointSize();

// The application's main window, registered by the application object once it
// exists (null before and after). Lets widgets below the shell, such as the
// size grip, ask for it without linking the shell. GUI thread only.
void setApplicationMainWindow(QWidget* window);
QWidget* applicationMainWindow();

// Registers the compiled-in images (and the embedded font when built with it).
// Static libraries drop resource objects nothing references, so every
// executable calls this once at start.
void initWidgetResources();

// Whether the application font was embedded at build time.
bool hasEmbeddedFonts();
