#pragma once

// Registers the images of the main window and the connection windows (they
// live in this static library, whose resource object nothing else
// references). Safe to call more than once.
void initShellResources();
