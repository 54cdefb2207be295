#pragma once

#include <QSplitter>

// The splitter beside the territory tree: the tree keeps at least its
// minimum width while dragged, and the handle's hot zone collapses it to
// nothing and brings it back at its former width.
class TreeSplitter final : public QSplitter
{
    Q_OBJECT

public:
    static constexpr int kHandleWidth = 8;
    static constexpr int kTreeMinimum = 30;

    explicit TreeSplitter(QWidget* parent = nullptr);

    bool isTreeCollapsed() const { return m_collapsed; }
    void toggleTree();

signals:
    void treeCollapsedChanged(bool collapsed);

protected:
    QSplitterHandle* createHandle() override;

private:
    void onMoved();
    void updateGripNames();

    bool m_collapsed = false;
    int m_restoreWidth = 0;
};
