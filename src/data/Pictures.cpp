#include "Pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace Pictures {

namespace {

// A transparent canvas whose painter works in units of 1/16 of the side.
template <typename Draw>
QImage render(int size, Draw draw)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A QImage created from a size alone has uninitialised pixels, so the parts no shape covers
    // must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale along with coordinates: at size 32 the factor is 2, so a 0.8 pen paints 1.6
    // pixels wide. Dividing by 16.0 keeps fractions, giving 1.5 for size 24.
    p.scale(size / 16.0, size / 16.0);
    draw(p);
    // Painting ends before the return, which may move the image while the painter object still
    // exists.
    p.end();
    return image;
}

QPen pen(const QColor& colour, double width)
{
    QPen result(colour, width);
    // Qt's default join is bevelled and would cut off the corners of frames and polygons.
    result.setJoinStyle(Qt::MiterJoin);
    return result;
}

// A picture at the two sizes a toolbar and a window ask for.
QIcon iconSet(QImage (*draw)(int size))
{
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(draw(size)));
    return icon;
}

}  // namespace

QImage exitDoor(int size)
{
    return render(size, [](QPainter& p) {
        const QRectF opening(5.5, 1.5, 8.0, 13.0);
        // The landscape seen through the doorway: sky, a sun, two hills.
        QLinearGradient sky(0, 1.5, 0, 10);
        sky.setColorAt(0, QColor(0x6F, 0xB8, 0xF0));
        sky.setColorAt(1, QColor(0xD8, 0xEE, 0xFF));
        p.fillRect(opening, sky);
        // The sun and hills are filled without outlines; the sky needs no pen because fillRect
        // ignores it.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xFF, 0xD2, 0x3F));
        p.drawEllipse(QPointF(11.2, 4.2), 1.3, 1.3);
        QPainterPath far;
        far.moveTo(5.5, 10.5);
        far.cubicTo(8, 8.0, 10, 8.5, 13.5, 9.5);
        far.lineTo(13.5, 14.5);
        far.lineTo(5.5, 14.5);
        far.closeSubpath();
        p.setBrush(QColor(0x7C, 0xC1, 0x4E));
        p.drawPath(far);
        // Painted after the far hill so that it overlaps it. Both reach down to 14.5, the bottom
        // of the opening (1.5 + 13).
        QPainterPath near;
        near.moveTo(5.5, 12.5);
        near.cubicTo(8.5, 10.8, 11, 11.2, 13.5, 12.0);
        near.lineTo(13.5, 14.5);
        near.lineTo(5.5, 14.5);
        near.closeSubpath();
        p.setBrush(QColor(0x3E, 0x8E, 0x2F));
        p.drawPath(near);
        // The blue frame around the opening.
        p.setBrush(Qt::NoBrush);
        // The stroke is centred on the rectangle, 0.6 units to each side, so it covers the outer
        // edges of the sky and hills.
        p.setPen(pen(QColor(0x1C, 0x4F, 0xA8), 1.2));
        p.drawRect(opening);
        // The door leaf, swung open towards the viewer on its left hinge.
        QPolygonF leaf;
        // The hinge side runs from 1.5 to 14.5 at x = 5.5, exactly the left edge of the opening,
        // so the two must be changed together.
        leaf << QPointF(5.5, 1.5) << QPointF(1.2, 3.2) << QPointF(1.2, 15.4) << QPointF(5.5, 14.5);
        QLinearGradient wood(1.2, 0, 5.5, 0);
        wood.setColorAt(0, QColor(0x2E, 0x62, 0xC0));
        wood.setColorAt(1, QColor(0x8D, 0xB4, 0xEC));
        p.setBrush(wood);
        p.setPen(pen(QColor(0x17, 0x3F, 0x8A), 0.8));
        p.drawPolygon(leaf);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF2, 0xC1, 0x2E));
        p.drawEllipse(QPointF(2.4, 9.3), 0.65, 0.65);
    });
}

QImage exportPage(int size)
{
    return render(size, [](QPainter& p) {
        // The page with its top right corner folded.
        QPolygonF page;
        page << QPointF(4.5, 0.5) << QPointF(12.0, 0.5) << QPointF(15.5, 4.0) << QPointF(15.5, 15.5)
             << QPointF(4.5, 15.5);
        p.setPen(pen(QColor(0x7A, 0x7A, 0x7A), 0.9));
        p.setBrush(Qt::white);
        p.drawPolygon(page);
        QPolygonF fold;
        // The long side of this triangle is the page's cut corner, from (12, 0.5) to (15.5, 4), so
        // fold and page meet without a gap.
        fold << QPointF(12.0, 0.5) << QPointF(12.0, 4.0) << QPointF(15.5, 4.0);
        p.setBrush(QColor(0xDD, 0xDD, 0xDD));
        p.drawPolygon(fold);
        // Rows of a sheet on the page.
        p.setPen(pen(QColor(0x9C, 0xC7, 0xA4), 0.8));
        for (double y : {6.0, 8.5, 11.0, 13.5})
            p.drawLine(QPointF(10.0, y), QPointF(14.0, y));
        // The green badge with the white X.
        const QRectF badge(0.5, 4.5, 9.0, 9.0);
        QLinearGradient green(0, badge.top(), 0, badge.bottom());
        green.setColorAt(0, QColor(0x2F, 0xA0, 0x4E));
        green.setColorAt(1, QColor(0x16, 0x6B, 0x2E));
        p.setPen(pen(QColor(0x0F, 0x52, 0x22), 0.8));
        p.setBrush(green);
        p.drawRoundedRect(badge, 1.0, 1.0);
        // Built without the pen helper to get flat caps: Qt's default square cap would lengthen
        // each stroke by 0.85 at both ends. The strokes cross at (5, 9), the centre of the badge.
        QPen cross(Qt::white, 1.7, Qt::SolidLine, Qt::FlatCap);
        p.setPen(cross);
        p.drawLine(QPointF(2.9, 6.9), QPointF(7.1, 11.1));
        p.drawLine(QPointF(7.1, 6.9), QPointF(2.9, 11.1));
    });
}

QImage infoDiamond(int size)
{
    return render(size, [](QPainter& p) {
        QPolygonF diamond;
        diamond << QPointF(8.0, 0.5) << QPointF(15.5, 8.0) << QPointF(8.0, 15.5) << QPointF(0.5, 8.0);
        QLinearGradient blue(0, 0.5, 0, 15.5);
        blue.setColorAt(0, QColor(0x4A, 0x92, 0xF0));
        blue.setColorAt(1, QColor(0x12, 0x45, 0xB0));
        p.setPen(pen(QColor(0x0E, 0x35, 0x8A), 0.8));
        p.setBrush(blue);
        p.drawPolygon(diamond);
        // The letter i: a dot over a stem.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8.0, 4.6), 1.15, 1.15);
        // The dot ends at 4.6 + 1.15 = 5.75 and the stem starts at 6.6, which leaves a gap of 0.85
        // units.
        p.drawRoundedRect(QRectF(7.0, 6.6, 2.0, 5.6), 0.4, 0.4);
    });
}

QImage windowIcon(int size)
{
    return render(size, [](QPainter& p) {
        p.setPen(pen(QColor(0x80, 0x80, 0x80), 0.9));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 0.5, 13.0, 15.0));
        struct Bar
        {
            double left;
            double top;
            QColor colour;
        };
        const Bar bars[] = {
            {3.5, 8.0, QColor(0x1F, 0x5F, 0xD0)},   // blue
            {6.75, 3.5, QColor(0xE8, 0xB0, 0x10)},  // gold
            {10.0, 6.0, QColor(0xD0, 0x20, 0x20)},  // red
        };
        const double baseline = 13.5;
        p.setPen(pen(QColor(0x40, 0x40, 0x40), 0.5));
        for (const Bar& b : bars) {
            p.setBrush(b.colour);
            p.drawRect(QRectF(b.left, b.top, 2.5, baseline - b.top));
        }
        p.setPen(pen(QColor(0x50, 0x50, 0x50), 0.8));
        p.drawLine(QPointF(2.8, baseline + 0.4), QPointF(13.2, baseline + 0.4));
    });
}

QImage openFolder(int size)
{
    return render(size, [](QPainter& p) {
        // The back of the folder with its tab.
        QPolygonF back;
        back << QPointF(0.5, 3.0) << QPointF(5.0, 3.0) << QPointF(6.5, 4.5) << QPointF(13.5, 4.5) << QPointF(13.5, 14.5)
             << QPointF(0.5, 14.5);
        p.setPen(pen(QColor(0x9A, 0x6A, 0x12), 0.8));
        p.setBrush(QColor(0xE8, 0xB0, 0x3A));
        p.drawPolygon(back);
        // A sheet of results standing in it, its rows in the export's green.
        p.setPen(pen(QColor(0x7A, 0x7A, 0x7A), 0.7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 1.5, 8.5, 9.0));
        p.setPen(pen(QColor(0x2F, 0xA0, 0x4E), 0.8));
        for (double y : {4.0, 6.0, 8.0})
            p.drawLine(QPointF(5.0, y), QPointF(10.5, y));
        // The front flap, swung open towards the viewer.
        QPolygonF flap;
        flap << QPointF(2.8, 7.5) << QPointF(15.5, 7.5) << QPointF(13.5, 14.5) << QPointF(0.5, 14.5);
        QLinearGradient gold(0, 7.5, 0, 14.5);
        gold.setColorAt(0, QColor(0xFF, 0xDC, 0x6E));
        gold.setColorAt(1, QColor(0xF0, 0xB4, 0x30));
        p.setPen(pen(QColor(0x9A, 0x6A, 0x12), 0.8));
        p.setBrush(gold);
        p.drawPolygon(flap);
    });
}

QImage printer(int size)
{
    return render(size, [](QPainter& p) {
        // The sheet going in at the back.
        p.setPen(pen(QColor(0x7A, 0x7A, 0x7A), 0.7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.0, 0.5, 8.0, 6.0));
        // The printer's grey body, lit from above.
        QLinearGradient grey(0, 5.0, 0, 12.0);
        grey.setColorAt(0, QColor(0xD8, 0xDC, 0xE2));
        grey.setColorAt(1, QColor(0x8C, 0x94, 0xA0));
        p.setPen(pen(QColor(0x4A, 0x52, 0x5E), 0.8));
        p.setBrush(grey);
        p.drawRoundedRect(QRectF(0.5, 5.5, 15.0, 6.5), 1.2, 1.2);
        // Its green ready light.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2F, 0xA0, 0x4E));
        p.drawEllipse(QPointF(13.0, 7.6), 0.9, 0.9);
        // The printed sheet coming out at the front, its rows in the export's blue.
        p.setPen(pen(QColor(0x7A, 0x7A, 0x7A), 0.7));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 9.5, 9.0, 6.0));
        p.setPen(pen(QColor(0x1F, 0x5F, 0xD0), 0.8));
        for (double y : {11.5, 13.5})
            p.drawLine(QPointF(5.0, y), QPointF(11.0, y));
    });
}

QIcon printerSet()
{
    return iconSet(printer);
}

QIcon openFolderSet()
{
    return iconSet(openFolder);
}

QImage comparisonBars(int size)
{
    return render(size, [](QPainter& p) {
        // Pairs of a pale bar (one row) beside a dark one (what it is compared with).
        const double baseline = 14.5;
        const double pale[] = {7.0, 3.0, 9.0};
        const double dark[] = {9.5, 5.5, 6.5};
        p.setPen(pen(QColor(0x0E, 0x35, 0x8A), 0.6));
        for (int i = 0; i < 3; ++i) {
            const double left = 1.0 + i * 5.0;
            p.setBrush(QColor(0xAB, 0xC5, 0xD8));
            p.drawRect(QRectF(left, pale[i], 2.0, baseline - pale[i]));
            p.setBrush(QColor(0x1F, 0x5F, 0xD0));
            p.drawRect(QRectF(left + 2.0, dark[i], 2.0, baseline - dark[i]));
        }
        p.setPen(pen(QColor(0x50, 0x50, 0x50), 0.8));
        p.drawLine(QPointF(0.5, baseline + 0.4), QPointF(15.5, baseline + 0.4));
    });
}

QIcon comparisonIconSet()
{
    return iconSet(comparisonBars);
}

QIcon windowIconSet()
{
    return iconSet(windowIcon);
}

}  // namespace Pictures
