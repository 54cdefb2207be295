#pragma once

#include <QStyledItemDelegate>

#include <memory>
#include <vector>

class GridShapedTexts;
class GridTextMetrics;
class GridDataController;
class GridModel;
class GridPaintContext;
class QTreeView;

// Paints the cells of a banded view in the styles GridCellStyle resolves (by
// the row's position among the data rows shown, with the focused row's layer
// over it), the text in the column's format and alignment, wrapped over at
// most the view's line cap where the column wraps (the rest cut with an
// ellipsis), the matched beginning of an incremental search in its own
// colour, and the grid lines. Row heights come from the wrapped text; the
// view asks for them only as rows come on screen.
class GridItemDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    // Paints for `view`, whose model is `model` over `controller`; `context`
    // is what the view tells of its styles, focus and search.
    GridItemDelegate(QTreeView& view, const GridModel& model, const GridDataController& controller,
                     const GridPaintContext& context);
    ~GridItemDelegate() override;
    Q_DISABLE_COPY_MOVE(GridItemDelegate)

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Never an editor: the grid is read-only.
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

    // Whether the cell's text does not show whole in its cell.
    bool textCut(const QModelIndex& index) const;
    // Lines the text of a cell takes at the column's current width, up to
    // the view's line cap + 1 (more than can show).
    int lineCount(const QModelIndex& index) const;
    // Forgets the fonts measured: after a change of styles or columns.
    void invalidate();

    // The height of a cell's row as this cell needs it.
    int cellHeight(const QModelIndex& index) const;
    // The same for a data row's cell (see lineCount), showing `text`.
    int cellHeight(int displayRow, int section, const QString& text) const;
    // The height of a row whose cell in `section` takes one line.
    int oneLineHeight(int section) const;
    // The height of a group row or a group footer: one line in the group style.
    int groupRowHeight() const;
    // The cell width that shows `text` on one line in a section's rows' font.
    int oneLineWidth(int section, QStringView text) const;

private:
    struct Cell;
    Cell cellOf(const QModelIndex& index) const;
    // A group row or a group footer: one line in the group style.
    bool isGroupRow(const QModelIndex& index) const;
    struct Font;
    const Font& fontFor(const QFont& font) const;
    const GridTextMetrics& metricsFor(const QFont& font) const;
    const GridTextMetrics& measureMetrics(int column) const;
    // Lines `text` takes in a section's cell of `cellWidth`; measuring rows is
    // hot, and this needs no model index.
    int lineCount(int section, const QString& text, int cellWidth) const;
    // The height of a row whose cell in `section` takes `lines` (up to the cap).
    int linesHeight(int section, int lines) const;
    void drawText(QPainter* painter, const Cell& cell, const QRect& rect, const QString& text, int highlight) const;
    static void drawLine(QPainter* painter, const Font& font, const QPointF& baseline, const QString& text);

    QTreeView& m_view;
    const GridModel& m_model;
    const GridDataController& m_controller;
    const GridPaintContext& m_context;
    mutable std::vector<std::unique_ptr<Font>> m_fonts;             // one per font in use
    mutable std::vector<const GridTextMetrics*> m_measureOfColumn;  // the font a column is measured in
};
