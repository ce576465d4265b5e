#pragma once

class QMdiArea;

// The arrangements of the document windows that the Window menu offers.
enum class ArrangeCode { Cascade = 0, TileHorizontal = 1, TileVertical = 2, ArrangeIcons = 3 };

class WindowArrangement {
public:
    // Cascade and the tiles place the windows that are not minimized (a
    // maximized one is restored first); Arrange Icons lines up the minimized
    // ones along the bottom of the area, in rows from left to right.
    static void Arrange(QMdiArea& area, ArrangeCode code);
};
