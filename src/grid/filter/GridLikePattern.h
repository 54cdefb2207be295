#pragma once

#include <QString>
#include <QStringView>

// A "like" pattern: `_` stands for any one character, `%` for any run of
// characters (none included), every other character for itself, letter
// case ignored. The pattern covers the whole text.
class GridLikePattern final
{
public:
    explicit GridLikePattern(QStringView pattern);

    bool matches(QStringView text) const;

private:
    QString m_folded;  // the pattern, case folded
};
