#pragma once

class QWidget;

// The main window's outer bounds, kept between runs in the per-user settings
// store as "MainLeft", "MainTop", "MainWidth" and "MainHeight": the decimal
// text of a number of twips, under the application title and "Settings".
class SavedPlacement {
public:
    // Applies the stored left, top, width and height in that order, each as
    // soon as it is read. A missing key, a text that is not a finite number,
    // or a size below the window's minimum gives the key's default
    // (1000, 1000, 6500, 6500); a size is never below the window's minimum
    // and never beyond the virtual desktop's size. Positions are used as
    // stored, on the screen or off it.
    static void Restore(QWidget& window);
    // Stores the bounds the window reports now. Throws std::runtime_error
    // when the store cannot be written.
    static void Save(const QWidget& window);
};
