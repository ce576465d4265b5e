/*
 * Places the area's visible sub-windows for the Window menu's arrangements. Cascade is left to
 * QMdiArea, the two tiles split one side of the viewport into bands, and Arrange Icons stacks the
 * minimized windows in rows upward from the bottom. Windows are taken in creation order, and
 * hidden ones are skipped.
 */
#include "app/WindowArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <functional>

namespace {

// `minimized` chooses between the icons and the windows that the tiles place.
QList<QMdiSubWindow*> windows(const QMdiArea& area, bool minimized) {
    QList<QMdiSubWindow*> found;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isHidden() && window->isMinimized() == minimized) found.append(window);
    }
    return found;
}

// Splits one side of the area into equal bands, the last taking what the
// division leaves; `place` puts window i into the band [from, to).
void tile(const QMdiArea& area, int side,
          const std::function<void(QMdiSubWindow*, int from, int to)>& place) {
    const QList<QMdiSubWindow*> tiled = windows(area, false);
    const auto count = static_cast<int>(tiled.size());
    for (int i = 0; i < count; ++i) {
        if (tiled[i]->isMaximized()) tiled[i]->showNormal();
        // Integer division puts the remainder in the last band: with side 100 and 3 windows the
        // bands are [0,33), [33,66) and [66,100). With no windows the loop never runs, so there is
        // no division by zero.
        place(tiled[i], side * i / count, side * (i + 1) / count);
    }
}

void arrangeIcons(const QMdiArea& area, const QRect& bounds) {
    int x = 0;
    // bottom() is one less than the height, so an icon of height h lands at y = height - h.
    int rowBottom = bounds.bottom() + 1;
    int rowHeight = 0;
    for (QMdiSubWindow* icon : windows(area, true)) {
        const QSize size = icon->size();
        // The x > 0 test puts an icon wider than the area alone on its own row, rather than
        // wrapping forever. With width 300 and icons 160 wide, the second icon would reach 320 and
        // starts a new row.
        if (x > 0 && x + size.width() > bounds.width()) {
            x = 0;
            // The next row sits above the tallest icon of the row just filled.
            rowBottom -= rowHeight;
            rowHeight = 0;
        }
        icon->move(x, rowBottom - size.height());
        x += size.width();
        rowHeight = std::max(rowHeight, size.height());
    }
}

}  // namespace

void WindowArrangement::Arrange(QMdiArea& area, ArrangeCode code) {
    const QRect bounds = area.viewport()->rect();
    switch (code) {
        case ArrangeCode::Cascade: area.cascadeSubWindows(); break;
        case ArrangeCode::TileHorizontal:
            tile(area, bounds.height(), [&](QMdiSubWindow* window, int from, int to) {
                window->setGeometry(0, from, bounds.width(), to - from);
            });
            break;
        case ArrangeCode::TileVertical:
            tile(area, bounds.width(), [&](QMdiSubWindow* window, int from, int to) {
                window->setGeometry(from, 0, to - from, bounds.height());
            });
            break;
        case ArrangeCode::ArrangeIcons: arrangeIcons(area, bounds); break;
    }
}
