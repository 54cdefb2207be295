#pragma once

#include <QLabel>

// A word-wrapped plain-text label whose lines stand a fixed number of pixels
// apart, whatever the font's own line spacing. Its height follows from the
// number of lines the text wraps into at the label's width: a message box
// laid out for one font keeps its proportions when another font stands in.
// Carriage returns, line feeds and CR LF pairs each start a new line; an
// empty text still takes one line.
class LinePitchLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinePitchLabel)

public:
    explicit LinePitchLabel(QWidget* parent = nullptr);

    int linePitch() const { return m_linePitch; }
    void setLinePitch(int pixels);

    // Lines of the current text at the current width and font.
    int lineCount() const;
    // Lines that `text` wraps into at `width` pixels in `font`.
    static int lineCount(const QString& text, const QFont& font, int width);

    // Resizes the label to lineCount() × linePitch() and returns that height.
    int fitHeightToText();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_linePitch = 13;
};
